/*
 * Answers key names from a fixed table, so the result does not depend on the keyboard layout in
 * use. The lookup walks the table from the start and copies out the name of the entry whose code
 * matches; a code without an entry gives an empty string.
 */
#include <string_view>

#include "platform/key_names.h"

namespace platform {

namespace {

// The name is a view of a string literal, which lives as long as the program, so the table can be
// constexpr and owns nothing.
struct KeyName {
  int VirtualKey;
  std::string_view Name;
};

// The names that MapVirtualKeyA and GetKeyNameTextA give with the US-English keyboard layout, in
// ascending order of the virtual key code; a code missing here maps to no scan code.
constexpr KeyName kUsEnglishKeyNames[] = {
    {3, "Scroll Lock"},
    {8, "Backspace"},
    {9, "Tab"},
    {12, "Num 5"},
    {13, "Enter"},
    {16, "Shift"},
    {17, "Ctrl"},
    {18, "Alt"},
    {20, "Caps Lock"},
    {27, "Esc"},
    {32, "Space"},
    {33, "Num 9"},
    {34, "Num 3"},
    {35, "Num 1"},
    {36, "Num 7"},
    {37, "Num 4"},
    {38, "Num 8"},
    {39, "Num 6"},
    {40, "Num 2"},
    {44, "Sys Req"},
    {45, "Num 0"},
    {46, "Num Del"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {96, "Num 0"},
    {97, "Num 1"},
    {98, "Num 2"},
    {99, "Num 3"},
    {100, "Num 4"},
    {101, "Num 5"},
    {102, "Num 6"},
    {103, "Num 7"},
    {104, "Num 8"},
    {105, "Num 9"},
    {106, "Num *"},
    {107, "Num +"},
    {109, "Num -"},
    {110, "Num Del"},
    {111, "/"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {144, "Pause"},
    {145, "Scroll Lock"},
    {160, "Shift"},
    {161, "Right Shift"},
    {162, "Ctrl"},
    {163, "Ctrl"},
    {164, "Alt"},
    {165, "Alt"},
    {172, "M"},
    {173, "D"},
    {174, "C"},
    {175, "B"},
    {176, "P"},
    {177, "Q"},
    {178, "J"},
    {179, "G"},
    {183, "F"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "`"},
    {194, "F15"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "'"},
    {226, "\\"},
};

}  // namespace

// Codes are unique in the table but names are not: 16 and 160 both give "Shift", and 33 and 105
// both give "Num 9". A name therefore cannot be turned back into one code.
std::string KeyNameOfVirtualKey(int virtualKey) {
  // The scan compares every entry until one matches and does not rely on the ascending order.
  for (const KeyName& key : kUsEnglishKeyNames) {
    if (key.VirtualKey == virtualKey) return std::string(key.Name);
  }
  // Reached for codes in the gaps, such as 91, and for negative or too large ones alike.
  return {};
}

}  // namespace platform
