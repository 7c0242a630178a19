#pragma once

#include <string_view>

// The entry points that the fuzz targets drive, each on any bytes. An input that the program
// rejects with a LeafwrightError is handled; anything else that escapes, a crash or a sanitizer
// report is a finding. The regression tests run the kept findings through the same functions.
namespace fuzz {

// The flag byte first ('0' + bits): 1 the second conversion, 2 the double-byte code page 932,
// 4 image names fixed; then one trimmed line, converted over tables filled with every kind of
// entry.
void ConvertInline(std::string_view data);

// A help tree in one text: the source first, then each further file behind a line "=== NAME";
// "=== --codepage N" and "=== -TOPIC" set the code page and the start topic as the command line
// would. Converted whole, in memory, with the expansion limit lowered to keep runs fast.
void ConvertBundle(std::string_view data);

// The flag byte first (its value modulo 5 picks 932, 936, 949, 950 or 1252), then the bytes of a
// shortcut INI file, read for the sections "Quoravel", "Keys" and "S".
void ReadShortcutIni(std::string_view data);

// The bytes of a window-definition file.
void ReadCaptionFile(std::string_view data);

// A format up to the first NUL, then its arguments separated by NUL: one that reads as an
// integer is passed as one, any other as a string.
void FormatTemplate(std::string_view data);

// The bytes a client sends to the language server: framed JSON-RPC messages, served over a small
// help tree in memory below "/p/" (the source "/p/help/help.txt", which includes "chapter.txt" and
// names the host's files in "/p/host/"), in code page 932, with diagnostics published at once.
void ServeLanguage(std::string_view data);

}  // namespace fuzz
