/*
 * Turns raw bytes into calls of the converter, the host-file readers, the formatter and the
 * language server, with the files held in memory. An entry point decodes its input into a setup,
 * runs the code and drops the result; only what escapes from it matters. ConvertBundle fills a
 * Bundle through ReadBundle and AddBundlePart before it converts, while ConvertInline and
 * ServeLanguage start from fixtures that are built on the first call and kept. What a call changes
 * is its own local object or copy, so the kept fixtures stay as they were built.
 */
#include "entry_points.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "convert/convert_line.h"
#include "convert/convert_source.h"
#include "convert/host_files.h"
#include "lsp/language_server.h"
#include "platform/memory_file_interface.h"
#include "platform/system_code_page.h"
#include "text/byte_string.h"
#include "text/format.h"

namespace fuzz {

namespace {

constexpr std::string_view kFileHeader = "=== ";
// Ends in a slash because names are appended to it as they stand: "help.txt" becomes
// "/p/help.txt".
constexpr std::string_view kProgramFolder = "/p/";

// Entries of every kind, so that references and variables find something to resolve.
HelpTables FilledTables(const CodePage& codePage) {
  HelpTables tables(codePage);
  for (const char* line : {"open=C__079", "save=CS_083", "odd=C79"}) tables.Shortcuts.Add(line);
  // "quit" is in no other table, so "%quit%" takes its title from the caption; "open" is an index
  // entry too, which LookUp prefers.
  for (const char* line : {"open=Open_file|Tip", "quit=&Quit"}) tables.Captions.Add(line);
  // The special names act only when they have a value, so each gets one. A value is appended
  // without being scanned again: "@nested@" comes out as "@name@".
  for (const char* line : {"prev=Back", "next=Forward", "page=p", "num=n", "numrest=r",
                           "name=Leafwright", "nested=@name@"}) {
    tables.Definitions.Add(line);
  }
  // Not among the index entries, so "%other%" reaches the associations by falling through, and
  // "%+other%" goes to them directly.
  tables.Associations.Add("other=other/page.html#3;Other_title;(Ctrl+O);icon.png");
  // The field counts vary on purpose: "bare" has one, so its name serves as the title, and "many"
  // has 22 where a reference uses four.
  for (const char* line : {"intro=p.html#0;Intro;;", "open=p.html#1;Open;(Ctrl+O);open.png",
                           "bare=p.html#2", "many=a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u;v"}) {
    tables.IndexEntries.Add(line);
  }
  return tables;
}

// A help tree in memory, below the program folder, which is also the output folder.
struct Bundle {
  platform::MemoryFileInterface files;
  std::string sourcePath = std::string(kProgramFolder) + "help.txt";
  std::string startTopic;
  // Keeps this value unless a part names a number that StrToInt accepts.
  int codePage = 1252;
};

// Files one part by its name; the bytes of an option part are ignored. The code page is tested
// first because its name starts with "-" too and would otherwise become a start topic.
void AddBundlePart(Bundle& bundle, std::string_view name, std::string_view bytes) {
  if (name.starts_with("--codepage ")) {
    const std::string number(name.substr(11));
    try {
      bundle.codePage = StrToInt(number);
    } catch (const LeafwrightError&) {
    }
  } else if (name.starts_with('-')) {
    bundle.startTopic = name.substr(1);
  } else {
    bundle.files.Put(std::string(kProgramFolder) + std::string(name), std::string(bytes));
  }
}

// A part is filed only once the next header or the end of the data shows where it stops, so `name`
// and `partStart` describe the part still open. "A\n=== b.txt\nB" files "A\n" as help.txt, then
// sets `partStart` to 12 and files "B" as b.txt.
void ReadBundle(std::string_view data, Bundle& bundle) {
  std::string_view name = "help.txt";
  std::size_t partStart = 0;
  for (std::size_t lineStart = 0; lineStart < data.size();) {
    const std::size_t lineBreak = data.find('\n', lineStart);
    // The line break counts as part of its line, so `lineEnd` is also the next line's start, and a
    // last line without a break ends the loop.
    const std::size_t lineEnd = lineBreak == std::string_view::npos ? data.size() : lineBreak + 1;
    const std::string_view line = data.substr(lineStart, lineEnd - lineStart);
    if (line.starts_with(kFileHeader)) {
      AddBundlePart(bundle, name, data.substr(partStart, lineStart - partStart));
      name = line.substr(kFileHeader.size());
      // Cuts a CR before the LF as well; without any break, npos keeps the whole rest.
      name = name.substr(0, name.find_first_of("\r\n"));
      partStart = lineEnd;
    }
    lineStart = lineEnd;
  }
  // `partStart` is at most data.size(), so a header on the last line files an empty part instead
  // of throwing.
  AddBundlePart(bundle, name, data.substr(partStart));
}

}  // namespace

void ConvertInline(std::string_view data) {
  if (data.empty()) return;
  // Only the low three bits count: '5' is 0x35, which gives 5, the second conversion with image
  // names fixed in 1252.
  const int flags = data[0] & 7;
  // The code pages must come before the tables, which are built from them.
  static const CodePage kSingleByte = platform::CodePageOf(1252);
  static const CodePage kDoubleByte = platform::CodePageOf(932);
  static const HelpTables kSingleByteTables = FilledTables(kSingleByte);
  static const HelpTables kDoubleByteTables = FilledTables(kDoubleByte);
  const HelpTables& tables = (flags & 2) != 0 ? kDoubleByteTables : kSingleByteTables;
  platform::MemoryFileInterface files;
  files.Put("HelpImg/Open.PNG", "image");
  ImageNameFixer images(files, (flags & 4) != 0, tables.Code);
  InlineConverter converter(tables, images);
  const std::string line(Trim(data.substr(1)));
  try {
    if ((flags & 1) != 0) {
      // A page with a previous neighbour but no next one: "@prev@" makes a link to a.html,
      // "@next@" writes nothing and "@page@" gives "-2-".
      converter.SecondConversion(line, PagePlace{"a.html", PagePlace::kNoNeighbour, 2});
    } else {
      converter.FirstConversion(line);
    }
  } catch (const LeafwrightError&) {
  }
}

void ConvertBundle(std::string_view data) {
  Bundle bundle;
  ReadBundle(data, bundle);
  ConvertSettings settings{.ProgramFolder = std::string(kProgramFolder),
                           .AnsiCodePage = platform::CodePageOf(bundle.codePage)};
  settings.Expansion = {std::size_t{1} << 12, std::size_t{1} << 20};
  // The checks that report the help's mistakes run too: they read what the conversion builds.
  Diagnostics report;
  try {
    if (bundle.files.FileExists(bundle.sourcePath)) {
      ConvertSource(bundle.files, bundle.sourcePath, bundle.startTopic, std::string(kProgramFolder),
                    settings, report);
    }
  } catch (const LeafwrightError&) {
  }
}

// The help the language server is asked about: every kind of name that its requests look up.
const platform::MemoryFileInterface& ServedFiles() {
  static const platform::MemoryFileInterface files = [] {
    platform::MemoryFileInterface help;
    help.Put("/p/help/help.txt",
             "!shortcut host/Quoravel.ini Shortcuts\n!actionstring host/Quoravel.def\n"
             "!def product Quoravel\n!def prev Back\n!associate other.lst ../other/\n"
             "[welcome.html\n!main\n:top Welcome_to_@product@\n*save Save FileSave shot.png\n"
             "See %save%, %FileSave%, %top% and @#shot.png@ or @prev@.\n!include chapter.txt\n");
    // A hex escape swallows every hex digit after it, so the character behind each escape must not
    // be one. The bytes form double-byte characters in 932, the code page ServeLanguage sets.
    help.Put("/p/help/chapter.txt",
             "[chapter.html\n:find \x8C\x9F\x8D\xF5 EditFind\nSee %find% and %\x95\xDB\x91\xB6%.\n");
    help.Put("/p/help/other.lst", "macros=macros.html#1;Macros;;\n");
    // FileSave and EditFind tie this file to the window definition and the help sources; rename
    // them in all of them together.
    help.Put("/p/host/Quoravel.ini",
             "[Shortcuts]\nCount=2\nAct1.Name=FileSave\nAct1.Shortcut=C__083\n"
             "Act2.Name=EditFind\nAct2.Shortcut=CS_070\n");
    help.Put("/p/host/Quoravel.def",
             "object Main {\n  form {\n    action FileSave \"&Save file\"\n"
             "    action EditFind \"&Find\"\n  }\n}\n");
    help.Put("/p/HelpImg/shot.png", "image");
    return help;
  }();
  return files;
}

void ServeLanguage(std::string_view data) {
  // A copy for each run, because the served tree is shared and const.
  platform::MemoryFileInterface files = ServedFiles();
  // The braces matter: with parentheses this would declare a function.
  std::istringstream input{std::string(data)};
  std::ostringstream output;
  std::ostringstream errors;
  RunLanguageServer(
      input, output, errors, files,
      {.ProgramFolder = "/p/", .DiagnosticsPause = std::chrono::milliseconds(0), .CodePage = 932});
}

void ReadShortcutIni(std::string_view data) {
  if (data.empty()) return;
  static constexpr std::array<int, 5> kCodePages = {932, 936, 949, 950, 1252};
  // Without the cast, a byte above 0x7F could be a negative index where char is signed. '1' is 49,
  // and 49 % 5 = 4 picks 1252.
  const CodePage codePage =
      platform::CodePageOf(kCodePages[static_cast<unsigned char>(data[0]) % kCodePages.size()]);
  for (const char* section : {"Quoravel", "Keys", "S"}) {
    ReadShortcuts(data.substr(1), section, codePage);
  }
}

void ReadCaptionFile(std::string_view data) {
  const CodePage codePage;
  ReadCaptions(data, codePage);
}

void FormatTemplate(std::string_view data) {
  // Without a NUL, find gives npos and min makes it data.size(): the whole input is the format,
  // and the loop below does not run.
  const std::size_t formatEnd = std::min(data.find('\0'), data.size());
  std::vector<FormatArg> args;
  // The "<=" lets a NUL at the very end give one empty argument: for "%s" and a NUL, `start` and
  // the size are both 3.
  for (std::size_t start = formatEnd + 1; start <= data.size();) {
    const std::size_t end = std::min(data.find('\0', start), data.size());
    const std::string_view arg = data.substr(start, end - start);
    try {
      args.emplace_back(StrToInt(arg));
    } catch (const LeafwrightError&) {
      args.emplace_back(arg);
    }
    start = end + 1;
  }
  try {
    Format(data.substr(0, formatEnd), args);
  } catch (const LeafwrightError&) {
  }
}

}  // namespace fuzz
