#include "text/byte_string.h"

std::string Trim(std::string_view text) { return std::string(text); }
std::string AsciiLowerCase(std::string_view text) { return std::string(text); }
int StrToInt(std::string_view) { return 0; }
std::string IntToStr(int value) { return std::to_string(value); }
std::string FolderPart(std::string_view) { return {}; }
bool SameText(std::string_view a, std::string_view b) { return a == b; }
