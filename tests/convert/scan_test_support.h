#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/leafwright.h"
#include "support/temp_folder.h"
#include "text/error.h"

// A fresh folder per test, removed afterwards, in which sources and host files are written and a
// converter is run over "help.txt". The tests write and read there by name (Write, Read, PathOf),
// and the folder with its trailing delimiter is the output folder (Folder).
class ScanFolderTest : public ::testing::Test, protected testing_support::TempFolder {
 protected:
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

  std::unique_ptr<TLeafwright> converter_;
};
