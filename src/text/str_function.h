#pragma once

#include <string>
#include <string_view>

#include "base/ansi_code_page.h"

// The scanning and splitting routines of every line-oriented reader. Positions count from 1, 0 is
// "not found". A byte matches a sought character, a quote or an apostrophe only where the
// double-byte test of the given code page calls it single (RemoveChar excepted).

void ReplaceChar(std::string& text, char oldChar, char newChar, const CodePage& codePage);
std::string RemoveChar(std::string& text, char c);

int FindChar(std::string_view text, char c, int start, const CodePage& codePage);
int FindCharUnquoted(std::string_view text, char c, int start, const CodePage& codePage);
int FindCharOutsideApostrophes(std::string_view text, char c, int start, const CodePage& codePage);

// The splitters write views into the text to the caller's slots from slot 0 upward and return how many hold results;
// slots from that count upward keep what they held (but for the dropped empty field). The field
// splitters take the highest slot index they may write, SplitTokens the number of slots.
// The host's fixed arrays of fields and tokens hold this many slots: a line gives at most 29
// tokens, and a field splitter writes up to slot index 29.
constexpr int kFieldSlots = 30;

int SplitFields(std::string_view text, char separator, std::string_view* fields, int highest,
                bool keepEmpty, const CodePage& codePage);
int SplitFieldsUnquoted(std::string_view text, char separator, std::string_view* fields,
                        int highest, bool keepEmpty, const CodePage& codePage);
int SplitTokens(std::string_view text, char separator, std::string_view* tokens, int maxTokens,
                const CodePage& codePage);
