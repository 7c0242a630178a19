#include "platform/system_code_page.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/json.h"
#include "windows/system_locale.h"

namespace {

using Ranges = std::vector<std::pair<unsigned char, unsigned char>>;

Ranges RangesOf(const json::Value& list) {
  Ranges ranges;
  for (const json::Value& range : list.items) {
    ranges.emplace_back(std::stoul(range[0].text, nullptr, 16),
                        std::stoul(range[1].text, nullptr, 16));
  }
  return ranges;
}

// The system's code page brings its lead bytes only where the system has double-byte support;
// another code page brings the lead bytes the system knows for it.
TEST(WindowsCodePage, SystemCodePageAndLeadBytesAsRecorded) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("codepages.json"));
  const json::Value& locale = RecordsOfSystemLocale(records);
  const int systemCodePage = locale["acp"].Int();
  EXPECT_EQ(platform::SystemAnsiCodePage(), systemCodePage);
  for (const json::Value& info : locale["cpinfo"].items) {
    const int codePage = info["codepage"].Int();
    if (codePage < 2) continue;  // the aliases of the current code pages
    SCOPED_TRACE(codePage);
    const bool withoutSupport = codePage == systemCodePage && locale["sm_dbcsenabled"].Int() == 0;
    EXPECT_EQ(platform::LeadByteRanges(codePage),
              withoutSupport ? Ranges{} : RangesOf(info["lead_byte_ranges"]));
  }
}

}  // namespace
