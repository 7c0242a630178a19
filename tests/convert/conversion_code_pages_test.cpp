#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "convert/convert_source.h"
#include "platform/memory_file_interface.h"
#include "platform/system_code_page.h"

// Each conversion reads its bytes in the code page its settings give: two helps of different
// code pages converted in one process, one after the other's steps or on two threads at once,
// each leave what they leave when converted alone.

namespace {

using Files = std::map<std::string, std::string>;

// Bytes that the two code pages read differently: in Shift_JIS "\x83\x40" is one character whose
// second byte is "@", "\x95\x5C" one whose second byte is a backslash, and the full-width capital
// A ("\x82\x60") and small a ("\x82\x81") are one name ignoring case; in code page 1252 each byte
// stands alone.
const std::string kSource =
    "[page.html\r\n"
    ":top \x83\x40_Top\r\n"
    "*\x82\x60 Full_A\r\n"
    "!def v Value\r\n"
    "See %\x82\x81% and \x83@v@ here.\r\n"
    "[sub\x95\x5Cpage.html\r\n"
    ":next Next\r\n"
    "Back to %top%.\r\n";

struct Converted {
  Files files;
  std::vector<std::string> warnings;

  bool operator==(const Converted&) const = default;
};

Files HelpFiles() {
  return {{"/help/help.txt", kSource}, {"/help/Help.html", "<HTML></HTML>"}};
}

std::vector<std::string> Messages(Diagnostics& report) {
  std::vector<std::string> messages;
  for (const Diagnostic& warning : report.TakeNew()) messages.push_back(warning.Message);
  return messages;
}

Converted ConvertAlone(int codePage) {
  platform::MemoryFileInterface files;
  for (const auto& [path, bytes] : HelpFiles()) files.Put(path, bytes);
  Diagnostics report;
  ConvertSource(
      files, "/help/help.txt", "", "/help/",
      ConvertSettings{.ProgramFolder = "/help/", .AnsiCodePage = platform::CodePageOf(codePage)},
      report);
  return {files.Files(), Messages(report)};
}

TEST(ConversionCodePages, TheTwoCodePagesReadTheSourceDifferently) {
  const Converted shiftJis = ConvertAlone(932);
  const Converted western = ConvertAlone(1252);
  EXPECT_NE(shiftJis.files.at("/help/page.html"), western.files.at("/help/page.html"));
}

TEST(ConversionCodePages, InterleavedStepsGiveWhatEachGivesAlone) {
  const Converted shiftJisAlone = ConvertAlone(932);
  const Converted westernAlone = ConvertAlone(1252);
  Diagnostics reports[2];
  const int codePages[2] = {932, 1252};
  std::vector<std::unique_ptr<platform::MemoryFileInterface>> disks;
  std::vector<std::unique_ptr<TLeafwright>> converters;
  for (int i = 0; i < 2; ++i) {
    disks.push_back(std::make_unique<platform::MemoryFileInterface>());
    for (const auto& [path, bytes] : HelpFiles()) disks[i]->Put(path, bytes);
    converters.push_back(std::make_unique<TLeafwright>(
        *disks[i], "/help/help.txt",
        ConvertSettings{.ProgramFolder = "/help/",
                        .AnsiCodePage = platform::CodePageOf(codePages[i])},
        reports[i]));
  }
  for (auto& converter : converters) converter->ScanSource("", "/help/");
  for (auto& converter : converters) converter->SaveNavigationPane("/help/");
  for (auto& converter : converters) converter->LinkPages("/help/");
  for (auto& converter : converters) converter->SaveNavigationPages("/help/");
  for (auto& converter : converters) converter->CheckLinks();
  EXPECT_EQ((Converted{disks[0]->Files(), Messages(reports[0])}), shiftJisAlone);
  EXPECT_EQ((Converted{disks[1]->Files(), Messages(reports[1])}), westernAlone);
}

TEST(ConversionCodePages, TwoThreadsGiveWhatEachGivesAlone) {
  const Converted shiftJisAlone = ConvertAlone(932);
  const Converted westernAlone = ConvertAlone(1252);
  constexpr int kRounds = 20;
  std::vector<Converted> shiftJis(kRounds);
  std::vector<Converted> western(kRounds);
  std::thread first([&] {
    for (Converted& converted : shiftJis) converted = ConvertAlone(932);
  });
  std::thread second([&] {
    for (Converted& converted : western) converted = ConvertAlone(1252);
  });
  first.join();
  second.join();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(shiftJis[round], shiftJisAlone);
    EXPECT_EQ(western[round], westernAlone);
  }
}

}  // namespace
