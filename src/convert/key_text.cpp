#include "convert/key_text.h"

#include "platform/key_names.h"
#include "text/byte_string.h"
#include "text/format.h"

namespace {

// The names the help uses in place of the system's, for the keys a shortcut usually names.
std::string FixedKeyName(int keyCode) {
  switch (keyCode) {
    case 8:
      return "BkSp";
    case 9:
      return "Tab";
    case 13:
      return "Enter";
    case 27:
      return "Esc";
    case 32:
      return "Space";
    case 33:
      return "PgUp";
    case 34:
      return "PgDn";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 45:
      return "Ins";
    case 46:
      return "Del";
    default:
      return {};
  }
}

bool IsHeld(char flag) {
  return flag != '_';
}

}  // namespace

std::string KeyName(int keyCode) {
  if (keyCode <= 0 || keyCode > 255) return {};
  if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) {
    return std::string(1, static_cast<char>(keyCode));
  }
  if (keyCode >= 96 && keyCode <= 105) return std::string(1, static_cast<char>('0' + keyCode - 96));
  if (keyCode >= 112 && keyCode <= 135) return Format("F%d", {keyCode - 111});
  std::string name = FixedKeyName(keyCode);
  if (name.empty()) name = platform::KeyNameOfVirtualKey(keyCode);
  return name;
}

std::string KeyTextOfShortcutCode(const std::string& code) {
  const std::string name = KeyName(StrToInt(code.substr(3, 3)));
  if (name.empty()) return {};
  std::string text;
  if (IsHeld(code[1])) text += "Shift+";
  if (IsHeld(code[0])) text += "Ctrl+";
  if (IsHeld(code[2])) text += "Alt+";
  return text + name;
}
