#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/terminal_text.h"

namespace platform {

namespace {

std::string Escaped(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// One character of the code page in the target code page; empty when it does not convert.
std::string ConvertedCharacter(std::string_view character, int codePage, UINT target) {
  wchar_t wide[2];
  const int units =
      MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, character.data(),
                          static_cast<int>(character.size()), wide, 2);
  if (units <= 0) return {};
  char narrow[8];
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(target, 0, wide, units, narrow, sizeof narrow, nullptr,
                                       target == CP_UTF8 ? nullptr : &lossy);
  if (size <= 0 || lossy) return {};
  return std::string(narrow, static_cast<std::size_t>(size));
}

std::string Converted(std::string_view bytes, int codePage, UINT target) {
  std::string shown;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++i;
      continue;
    }
    const bool pair = IsDBCSLeadByteEx(static_cast<UINT>(codePage), byte) && i + 1 < bytes.size();
    const std::string_view character = bytes.substr(i, pair ? 2 : 1);
    const std::string converted = ConvertedCharacter(character, codePage, target);
    if (converted.empty()) {
      for (const char b : character) shown += Escaped(static_cast<unsigned char>(b));
    } else {
      shown += converted;
    }
    i += character.size();
  }
  return shown;
}

}  // namespace

// A console shows its output code page; without a console the text goes to a file or a pipe,
// which gets the ANSI code page.
std::string TerminalText(std::string_view bytes, int codePage) {
  const UINT console = GetConsoleOutputCP();
  return Converted(bytes, codePage, console != 0 ? console : GetACP());
}

std::string Utf8Text(std::string_view bytes, int codePage) {
  return Converted(bytes, codePage, CP_UTF8);
}

bool StandardErrorIsTerminal() {
  return GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR;
}

// A console in a double-byte code page gives each double-byte character two columns, so a byte
// is a column; in UTF-8 a character is one column, its continuation bytes none.
std::size_t TerminalColumns(std::string_view text) {
  if (GetConsoleOutputCP() != CP_UTF8) return text.size();
  std::size_t columns = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

}  // namespace platform
