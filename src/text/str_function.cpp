#include "text/str_function.h"

void ReplaceChar(std::string&, char, char) {}
std::string RemoveChar(std::string& text, char) { return text; }
int FindChar(std::string_view, char, int) { return 0; }
int FindCharUnquoted(std::string_view, char, int) { return 0; }
int FindCharOutsideApostrophes(std::string_view, char, int) { return 0; }
int SplitFields(std::string_view, char, std::string*, int, bool) { return 0; }
int SplitFieldsUnquoted(std::string_view, char, std::string*, int, bool) { return 0; }
int SplitTokens(std::string_view, char, std::string*, int) { return 0; }
