#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "convert/leafwright.h"
#include "text/code_page.h"

// A converter over an empty source in a fresh folder; each test fills its tables directly.
class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("leafwright-inline-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "help.txt", std::ios::binary).flush();
  }
  void TearDown() override {
    converter_.reset();
    std::filesystem::remove_all(folder_);
  }

  TLeafwright& Converter(bool fixImageNames = false) {
    if (!converter_) {
      ConvertSettings settings;
      settings.ProgramFolder = folder_.string() + "/";
      settings.FixImageNames = fixImageNames;
      converter_ = std::make_unique<TLeafwright>((folder_ / "help.txt").string(), settings);
    }
    return *converter_;
  }

  // The scan's conversion: no neighbours known yet, page number 0.
  std::string First(const std::string& line) { return Converter().ConvertLine(line, "", "", 0); }

  std::filesystem::path folder_;
  std::unique_ptr<TLeafwright> converter_;
};

// Shift_JIS for the length of a test; the default single-byte code page afterwards.
class CodePage932 {
 public:
  CodePage932() { ActivateCodePage(932, {{0x81, 0x9F}, {0xE0, 0xFC}}); }
  ~CodePage932() { ActivateCodePage(1252, {}); }
  CodePage932(const CodePage932&) = delete;
  CodePage932& operator=(const CodePage932&) = delete;
};
