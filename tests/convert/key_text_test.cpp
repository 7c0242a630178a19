#include "convert/key_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_error.h"

namespace {

TEST(KeyText, ModifiersInFixedOrderBeforeTheKeyName) {
  struct Row {
    std::string code;
    std::string keyText;
  };
  const std::vector<Row> rows = {
      {"CS_079", "Shift+Ctrl+O"},
      {"XYZ065", "Shift+Ctrl+Alt+A"},
      {"__A112", "Alt+F1"},
      {"___135", "F24"},
      {"___048", "0"},
      {"___096", "0"},
      {"___105", "9"},
      // The help's own short names win over the system's.
      {"___008", "BkSp"},
      {"_S_033", "Shift+PgUp"},
      {"___046", "Del"},
      // Other codes take the system's name, or none.
      {"___186", ";"},
      {"C__144", "Ctrl+Pause"},
      {"___106", "Num *"},
      {"___136", ""},
      {"CSA000", ""},
      {"CSA256", ""},
      {"___-01", ""},
      // The code is read as an integer: blanks ahead, a sign or a hexadecimal "$".
      {"___ 65", "A"},
      {"C__$4F", "Ctrl+O"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(KeyTextOfShortcutCode(row.code), row.keyText);
  }
}

TEST(KeyText, CodeThatIsNoIntegerNamesItsLastThreeCharacters) {
  struct Row {
    const char* code;
    const char* message;
  };
  const Row rows[] = {
      {"___abc", "'abc' is not a valid integer value"},
      {"CS_7O9", "'7O9' is not a valid integer value"},
      {"___   ", "'   ' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    testing_support::ExpectError([&] { KeyTextOfShortcutCode(row.code); }, row.message);
  }
}

}  // namespace
