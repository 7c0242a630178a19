#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "convert/leafwright.h"
#include "text/error.h"

// A fresh folder per test, removed afterwards, in which sources and host files are written and a
// converter is run over "help.txt".
class ScanFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("leafwright-scan-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The output folder, with its trailing delimiter.
  std::string Folder() const { return folder_.string() + "/"; }
  std::string PathOf(const std::string& name) const { return Folder() + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
    std::ofstream out(PathOf(name), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << name;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Lines joined with CR LF, each line ended.
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // Writes "help.txt", scans it with the program folder set to the same folder, and keeps the
  // converter for inspection.
  TLeafwright& Scan(const std::vector<std::string>& source, const std::string& startTopic = "") {
    Write("help.txt", Crlf(source));
    ConvertSettings settings;
    settings.ProgramFolder = Folder();
    converter_ = std::make_unique<TLeafwright>(PathOf("help.txt"), settings);
    converter_->ScanSource(startTopic, Folder());
    return *converter_;
  }

  // The error that scanning the source raises, as "location|message".
  std::string ScanError(const std::vector<std::string>& source) {
    try {
      Scan(source);
    } catch (const LeafwrightError& error) {
      return error.Location() + "|" + error.what();
    }
    return "no error";
  }

  static std::vector<std::string> PageLines(const TLeafwright& converter, std::size_t page) {
    if (page >= converter.Pages.size()) return {"no page " + std::to_string(page)};
    return converter.Pages[page]->Lines.Lines();
  }

  std::filesystem::path folder_;
  std::unique_ptr<TLeafwright> converter_;
};
