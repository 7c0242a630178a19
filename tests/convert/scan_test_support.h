#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "convert/leafwright.h"
#include "convert/link_pages.h"
#include "platform/memory_file_interface.h"

// Files in memory below "/help/", in which sources and host files are written and a converter is
// run over "help.txt". The tests write and read there by name (Write, Read, PathOf), and the
// folder with its trailing delimiter is the output folder (Folder).
class ScanFolderTest : public ::testing::Test {
 protected:
  ScanFolderTest() { files_.AddFolder(Folder()); }

  // Lines joined with CR LF, each line ended.
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  static std::string Folder() { return "/help/"; }
  static std::string PathOf(const std::string& name) { return Folder() + name; }
  void Write(const std::string& name, const std::string& bytes) { files_.Put(PathOf(name), bytes); }
  std::string Read(const std::string& name) const { return files_.Get(PathOf(name)); }

  // Writes "help.txt", scans it with the program folder set to the same folder, and keeps the
  // converter for inspection.
  TLeafwright& Scan(const std::vector<std::string>& source, const std::string& startTopic = "") {
    Write("help.txt", Crlf(source));
    converter_ = std::make_unique<TLeafwright>(
        files_, PathOf("help.txt"),
        ConvertSettings{.ProgramFolder = Folder(), .AnsiCodePage = codePage_}, diagnostics_);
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

  // The page's lines as the linking pass starts from them: a heading's table made again.
  static std::vector<std::string> PageLines(const TLeafwright& converter, std::size_t page) {
    const HelpPages& help = converter.Pages();
    if (page >= help.Pages.size()) return {"no page " + std::to_string(page)};
    std::vector<std::string> lines;
    std::size_t heading = 0;
    std::string room;
    for (int line = 0; line < help.Pages[page]->Lines.Count(); ++line) {
      lines.emplace_back(
          LineAsScanned(help, *help.Pages[page], line, heading, converter.Tables(), room));
    }
    return lines;
  }

  CodePage codePage_;  // of the help's bytes; 1252 unless a test sets another
  platform::MemoryFileInterface files_;
  Diagnostics diagnostics_;
  std::unique_ptr<TLeafwright> converter_;
};
