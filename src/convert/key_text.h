#pragma once

#include <string>

// The key text of a six-character shortcut code of the host: the Ctrl, Shift and Alt flags ("_" =
// not held, anything else = held), then the virtual key code in three decimal digits. Gives
// "Shift+", "Ctrl+", "Alt+" for the held modifiers, in that order, then the key's name; empty when
// the key has no name. A code whose last three characters do not read as an integer raises
// "'%s' is not a valid integer value" with those characters.
std::string KeyTextOfShortcutCode(const std::string& code);

// The name a heading shows for a virtual key code; empty for codes above 255, code 0 and keys the
// system does not name.
std::string KeyName(int keyCode);
