#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/system_code_page.h"
#include "platform/compare.h"

namespace {

// The lookup index of the string lists relies on this: whatever the comparison calls equal shares
// one key. Every pair of single bytes, and each byte beside a letter (where a byte that the
// comparison ignores would show), is tried in the system's code page and in 932.
TEST(IgnoreCaseKey, NeverSeparatesTextsTheComparisonCallsEqual) {
  for (const int codePage : {static_cast<int>(GetACP()), 932}) {
    SCOPED_TRACE(codePage);
    int failures = 0;
    for (int a = 1; a < 256 && failures < 5; ++a) {
      for (int b = a; b < 256; ++b) {
        const std::string pairs[][2] = {
            {std::string(1, static_cast<char>(a)), std::string(1, static_cast<char>(b))},
            {std::string{'x', static_cast<char>(a)}, std::string{'x', static_cast<char>(b)}},
            {std::string{'x', static_cast<char>(a)}, "x"},
        };
        for (const auto& pair : pairs) {
          if (!platform::TextEqualIgnoreCase(pair[0], pair[1], platform::CodePageOf(codePage)))
            continue;
          if (platform::IgnoreCaseKey(pair[0], platform::CodePageOf(codePage)) ==
              platform::IgnoreCaseKey(pair[1], platform::CodePageOf(codePage))) {
            continue;
          }
          ADD_FAILURE() << "bytes " << a << " and " << b;
          ++failures;
        }
      }
    }
  }
}

}  // namespace
