#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/leafwright.h"
#include "support/temp_folder.h"
#include "text/code_page.h"

// A converter over an empty source in a fresh folder; each test fills its tables directly.
class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("help.txt", ""); }
  void TearDown() override { converter_.reset(); }

  TLeafwright& Converter(bool fixImageNames = false) {
    if (!converter_) {
      ConvertSettings settings;
      settings.ProgramFolder = folder_.Folder();
      settings.FixImageNames = fixImageNames;
      converter_ = std::make_unique<TLeafwright>(folder_.PathOf("help.txt"), settings);
    }
    return *converter_;
  }

  // The scan's conversion: no neighbours known yet, page number 0.
  std::string First(const std::string& line) { return Converter().ConvertLine(line, "", "", 0); }

  testing_support::TempFolder folder_;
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
