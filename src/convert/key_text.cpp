/*
 * Builds the key text of a shortcut from its modifier flags and virtual key code. A key's name
 * comes from the code's range first, then from the fixed table, and from the system only when
 * neither has it.
 */
#include "convert/key_text.h"

#include <array>

#include "platform/key_names.h"
#include "text/byte_string.h"
#include "text/format.h"

namespace {

// The names the help uses in place of the system's, for the keys a shortcut usually names.
struct FixedKeyName {
  int KeyCode;
  const char* Name;
};
constexpr std::array<FixedKeyName, 15> kFixedKeyNames = {{
    {8, "BkSp"},
    {9, "Tab"},
    {13, "Enter"},
    {27, "Esc"},
    {32, "Space"},
    {33, "PgUp"},
    {34, "PgDn"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {45, "Ins"},
    {46, "Del"},
}};

std::string FixedKeyNameOf(int keyCode) {
  for (const FixedKeyName& fixed : kFixedKeyNames) {
    if (fixed.KeyCode == keyCode) return fixed.Name;
  }
  return {};
}

bool IsHeld(char flag) {
  return flag != '_';
}

}  // namespace

std::string KeyName(int keyCode) {
  if (keyCode <= 0 || keyCode > 255) return {};
  // For digits and capital letters the virtual key code equals the ASCII code, so 65 gives "A".
  if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) {
    return std::string(1, static_cast<char>(keyCode));
  }
  // Number pad digits read like the top row's: 101 gives "5".
  if (keyCode >= 96 && keyCode <= 105) return std::string(1, static_cast<char>('0' + keyCode - 96));
  // 112 gives "F1", 135 gives "F24".
  if (keyCode >= 112 && keyCode <= 135) return Format("F%d", {keyCode - 111});
  std::string name = FixedKeyNameOf(keyCode);
  if (name.empty()) name = platform::KeyNameOfVirtualKey(keyCode);
  return name;
}

std::string KeyTextOfShortcutCode(const std::string& code) {
  // Looked up first, so that held modifiers without a named key give no text; "X__112" gives
  // "Ctrl+F1".
  const std::string name = KeyName(StrToInt(code.substr(3, 3)));
  if (name.empty()) return {};
  std::string text;
  if (IsHeld(code[1])) text += "Shift+";
  if (IsHeld(code[0])) text += "Ctrl+";
  if (IsHeld(code[2])) text += "Alt+";
  return text + name;
}
