/*
 * Checks how an action's name and shortcut code are read from a section of an ini file into
 * name=code entries. The format cases pass the ini text straight to ReadShortcuts, and the later
 * tests scan a source with !shortcut lines, which adds the file lookup, the appending and the code
 * page of the run.
 */
#include <gtest/gtest.h>

#include "convert/host_files.h"
#include "inline_test_support.h"
#include "scan_test_support.h"

namespace {

class LoadShortcutsTest : public ScanFolderTest {
 protected:
  static std::vector<std::string> Load(const std::string& ini, const std::string& section) {
    return ReadShortcuts(ini, section, CodePage()).Lines();
  }
};

TEST_F(LoadShortcutsTest, ActionsUpToTheCount) {
  struct Row {
    const char* name;
    std::string ini;
    std::string section;
    std::vector<std::string> shortcuts;
  };
  // Ends in a line end and has no section header, so a row can set its own header and Count in
  // front.
  const std::string actions =
      "Act1.Name=open\r\nAct1.Shortcut=C__079\r\nAct2.Name=save\r\nAct2.Shortcut=C__083\r\n";
  // Actions are numbered from 1 to Count; a missing name becomes "-" and a missing code ___000.
  // With Count=3 and no Act2, the second entry is therefore -=___000. That full default is added
  // only once: in the row with gaps, Act1 yields it and Act3, Act4 and Act6 add nothing, while
  // -=C__079 from Act5 stays because its code is set. This also keeps a count of 2147483647 from
  // filling the table. A Count that is missing, negative or unreadable gives no entries.
  const std::vector<Row> rows = {
      {"two actions", "[Keys]\r\nCount=2\r\n" + actions, "Keys", {"open=C__079", "save=C__083"}},
      {"section and keys ignore case",
       "[KEYS]\r\ncount=1\r\nact1.name=open\r\nACT1.SHORTCUT=C__079\r\n",
       "keys",
       {"open=C__079"}},
      {"a count beyond the actions adds defaults",
       "[Keys]\r\nCount=3\r\nAct1.Name=open\r\nAct1.Shortcut=C__079\r\nAct3.Name=quit\r\n",
       "Keys",
       {"open=C__079", "-=___000", "quit=___000"}},
      {"count in hexadecimal",
       "[Keys]\r\nCount=0x2\r\n" + actions,
       "Keys",
       {"open=C__079", "save=C__083"}},
      {"upper-case hexadecimal prefix",
       "[Keys]\r\nCount=0X1\r\n" + actions,
       "Keys",
       {"open=C__079"}},
      {"a bare prefix is no number", "[Keys]\r\nCount=0x\r\n" + actions, "Keys", {}},
      {"a count that does not read", "[Keys]\r\nCount=2a\r\n" + actions, "Keys", {}},
      {"a negative count", "[Keys]\r\nCount=-1\r\n" + actions, "Keys", {}},
      {"a quoted count", "[Keys]\r\nCount=\" 1\"\r\n" + actions, "Keys", {"open=C__079"}},
      {"no count", "[Keys]\r\n" + actions, "Keys", {}},
      {"missing section", "[Keys]\r\nCount=2\r\n" + actions, "Other", {}},
      // One default entry answers every lookup as any number of them would.
      {"the largest count stops at the last action",
       "[Keys]\r\nCount=0x7FFFFFFF\r\n" + actions,
       "Keys",
       {"open=C__079", "save=C__083", "-=___000"}},
      {"gaps give one default",
       "[Keys]\r\nCount=2147483647\r\nAct2.Name=b\r\nAct5.Shortcut=C__079\r\n"
       "Act2000000000.Name=far\r\nAct7.Name=-\r\nAct7.Shortcut=C__083\r\n",
       "Keys",
       {"-=___000", "b=___000", "-=C__079", "-=C__083", "far=___000"}},
      {"only actions up to the count",
       "[Keys]\r\nCount=1\r\nAct1.Name=a\r\nAct3.Name=c\r\n",
       "Keys",
       {"a=___000"}},
      {"keys the reader never asks for",
       "[Keys]\r\nCount=1\r\nAct01.Name=zero\r\nAct1.Tip=tip\r\nAct.Name=none\r\n"
       "Act1x.Name=x\r\nAct99999999999.Name=big\r\n",
       "Keys",
       {"-=___000"}},
      {"values keep blanks and quotes go",
       "[K]\r\nCount=1\r\nAct1.Name = \"a b\" \r\n",
       "K",
       {"a b=___000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Load(row.ini, row.section), row.shortcuts);
  }
}

TEST_F(LoadShortcutsTest, MissingFileAddsNothingAndSectionsAppend) {
  Write("host.ini", "[A]\r\nCount=1\r\nAct1.Name=a\r\n[B]\r\nCount=1\r\nAct1.Name=b\r\n");
  // A missing ini file does not stop the scan. Scanned alone first, it shows that it adds no
  // default entry either; the next scan shows that later !shortcut lines still load.
  EXPECT_EQ(Scan({"!shortcut missing.ini A"}).Tables().Shortcuts.Count(), 0);
  const TLeafwright& converter =
      Scan({"!shortcut missing.ini A", "!shortcut host.ini A", "!shortcut host.ini B"});
  EXPECT_EQ(converter.Tables().Shortcuts.Lines(),
            (std::vector<std::string>{"a=___000", "b=___000"}));
}

// Katakana "A" (83 41) and "DI" (83 61) differ only in a trail byte that the single-byte rules
// would take for an ASCII letter and fold: the run's code page decides, whatever the locale says.
TEST_F(LoadShortcutsTest, SectionNamesFollowTheRunsCodePage) {
  Write("host.ini", "[\x83\x41]\r\nCount=1\r\nAct1.Name=a\r\n");
  // Set before the scans, which take the code page from the fixture.
  codePage_ = kShiftJis;
  EXPECT_EQ(Scan({"!shortcut host.ini \x83\x41"}).Tables().Shortcuts.Lines(),
            std::vector<std::string>{"a=___000"});
  // The same file has just given an entry for 83 41, so a count of 0 means that the section name
  // did not match, not that the file was not found. It also shows that a scan starts with empty
  // tables.
  EXPECT_EQ(Scan({"!shortcut host.ini \x83\x61"}).Tables().Shortcuts.Count(), 0);
}

}  // namespace
