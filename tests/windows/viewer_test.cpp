/*
 * Checks which viewer command is read from the registry for different kinds of stored data. Each
 * test writes the unnamed value of the htmlfile open command, or leaves it out, then asks
 * RegisteredViewerCommand for a command, the explorer.exe fallback or an error. The tests change
 * the real HKEY_CLASSES_ROOT, so they need write access to it.
 */
#include "platform/viewer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/error.h"

namespace {

constexpr const char* kCommandKey = "htmlfile\\shell\\open\\command";

// Each case sets the registration afresh; the fixture removes it again, so that the end-to-end
// run registers its own viewer on a clean key.
class RegisteredViewer : public ::testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeA(HKEY_CLASSES_ROOT, "htmlfile"); }

  static void Register(DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is exactly that of the data, with no NUL added, so each row decides whether its
    // value is stored terminated.
    RegSetValueExA(key, "", 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
};

TEST_F(RegisteredViewer, TakesAStringValueUpToItsFirstNul) {
  struct Row {
    DWORD type;
    std::string data;
    std::string command;
  };
  // Explicit lengths keep the embedded NULs, at which a plain literal would end. The "junk" row
  // stores 19 bytes, of which the 13 before the first NUL are expected back. Variables such as
  // %SystemRoot% stay unexpanded.
  const std::vector<Row> rows = {
      {REG_SZ, std::string("\"C:\\Viewer\\view.exe\" -nohome\0", 29),
       "\"C:\\Viewer\\view.exe\" -nohome"},
      {REG_SZ, std::string("C:\\v.exe \"%1\"\0junk\0", 19), "C:\\v.exe \"%1\""},
      {REG_SZ, "C:\\v.exe", "C:\\v.exe"},  // stored without its final NUL
      {REG_EXPAND_SZ, std::string("%SystemRoot%\\v.exe\0", 19), "%SystemRoot%\\v.exe"},
      {REG_SZ, std::string("\0", 1), "explorer.exe"},
      {REG_SZ, "", "explorer.exe"},
      {REG_BINARY, "", "explorer.exe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.data);
    Register(row.type, row.data);
    EXPECT_EQ(platform::RegisteredViewerCommand(), row.command);
  }
}

TEST_F(RegisteredViewer, FallsBackWithoutKeyOrValue) {
  RegDeleteTreeA(HKEY_CLASSES_ROOT, "htmlfile");
  EXPECT_EQ(platform::RegisteredViewerCommand(), "explorer.exe");
  HKEY key = nullptr;
  // Creates the key without any value, the second way to have no command.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(platform::RegisteredViewerCommand(), "explorer.exe");
}

TEST_F(RegisteredViewer, OtherTypesAreAnErrorNamingTheUnnamedValue) {
  for (const DWORD type : {static_cast<DWORD>(REG_DWORD), static_cast<DWORD>(REG_BINARY),
                           static_cast<DWORD>(REG_MULTI_SZ)}) {
    SCOPED_TRACE(type);
    // Four bytes, a valid DWORD size, since empty REG_BINARY data gives the fallback instead of an
    // error.
    Register(type, std::string("abcd", 4));
    try {
      platform::RegisteredViewerCommand();
      ADD_FAILURE() << "no error";
    } catch (const LeafwrightError& error) {
      EXPECT_STREQ(error.what(), "Invalid data type for ''");
    }
  }
}

}  // namespace
