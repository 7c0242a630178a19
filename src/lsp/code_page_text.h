#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/ansi_code_page.h"

// The help's files are bytes of its code page, which each call names; the editor speaks UTF-8 with
// columns in UTF-16 units. Each character converts alone, so that a byte without a character shows
// as one U+FFFD and never shifts the columns after it.

// The UTF-8 text of code-page bytes.
std::string CodePageToEditorText(std::string_view bytes, const CodePage& codePage);

// The code-page bytes of the editor's UTF-8 text; "?" for a character the code page lacks.
std::string EditorTextToCodePage(std::string_view utf8, const CodePage& codePage);

// The code-page bytes of the editor's UTF-8 text; none when the code page lacks a character.
std::optional<std::string> ExactCodePageText(std::string_view utf8, const CodePage& codePage);

// The UTF-16 column of a byte column in one line of code-page bytes (clamped to the line).
int Utf16Column(std::string_view line, std::size_t byteColumn, const CodePage& codePage);

// The byte column of a UTF-16 column in one line; a column inside a character or past the end
// gives the character's end or the line's end.
std::size_t ByteColumn(std::string_view line, int utf16Column, const CodePage& codePage);
