#include "platform/key_names.h"

#include <gtest/gtest.h>

#include <map>

#include "support/json.h"

namespace {

TEST(KeyNames, UsEnglishLayoutAsRecorded) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("keynames-us.json"));
  std::map<int, std::string> recorded;
  for (const json::Value& key : records["keys"].items) recorded[key["vk"].Int()] = key["name"].text;
  // Codes the record leaves out have no name; 256 and -1 lie outside every layout.
  for (int code = -1; code <= 256; ++code) {
    SCOPED_TRACE(code);
    const auto found = recorded.find(code);
    EXPECT_EQ(platform::KeyNameOfVirtualKey(code), found == recorded.end() ? "" : found->second);
  }
}

}  // namespace
