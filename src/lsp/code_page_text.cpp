#include "lsp/code_page_text.h"

#include <algorithm>
#include <optional>

#include "platform/text_encoding.h"

namespace {

constexpr int kUtf8CodePage = 65001;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsAscii(char byte) {
  return static_cast<unsigned char>(byte) < 0x80;
}

// The length of the UTF-8 sequence that a byte starts; 1 for a stray byte.
std::size_t Utf8SequenceLength(unsigned char byte) {
  if (byte >= 0xF0 && byte < 0xF8) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

// The bytes of the character that starts at `at`: a lead byte takes the next byte with it.
std::size_t CharacterLength(std::string_view bytes, std::size_t at, const CodePage& codePage) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 1;
  if (codePage.Number() == kUtf8CodePage) {
    length = Utf8SequenceLength(byte);
  } else if (codePage.IsLeadByte(byte)) {
    length = 2;
  }
  return std::min(length, bytes.size() - at);
}

int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (char byte : utf8) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value & 0xC0) != 0x80) ++units;  // a character starts here
    if (value >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
  }
  return units;
}

// One character of code-page bytes and what it shows as in the editor.
struct EditorCharacter {
  std::size_t byteLength;
  std::string utf8;
};

EditorCharacter DecodeAt(std::string_view bytes, std::size_t at, const CodePage& codePage) {
  if (IsAscii(bytes[at])) return {1, std::string(1, bytes[at])};
  const std::size_t length = CharacterLength(bytes, at, codePage);
  if (auto utf8 = platform::CodePageToUtf8(codePage.Number(), bytes.substr(at, length))) {
    return {length, std::move(*utf8)};
  }
  return {1, std::string(kReplacementCharacter)};
}

}  // namespace

std::string CodePageToEditorText(std::string_view bytes, const CodePage& codePage) {
  if (auto whole = platform::CodePageToUtf8(codePage.Number(), bytes)) return *whole;
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    EditorCharacter character = DecodeAt(bytes, at, codePage);
    text += character.utf8;
    at += character.byteLength;
  }
  return text;
}

std::string EditorTextToCodePage(std::string_view utf8, const CodePage& codePage) {
  if (auto whole = platform::Utf8ToCodePage(codePage.Number(), utf8)) return *whole;
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length =
        std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    const auto converted = platform::Utf8ToCodePage(codePage.Number(), utf8.substr(at, length));
    bytes += converted ? *converted : std::string("?");
    at += length;
  }
  return bytes;
}

std::optional<std::string> ExactCodePageText(std::string_view utf8, const CodePage& codePage) {
  return platform::Utf8ToCodePage(codePage.Number(), utf8);
}

int Utf16Column(std::string_view line, std::size_t byteColumn, const CodePage& codePage) {
  // Most lines convert as a whole; only one with a byte that has no character goes character by
  // character.
  const std::string_view before = line.substr(0, std::min(byteColumn, line.size()));
  if (std::all_of(before.begin(), before.end(), IsAscii)) return static_cast<int>(before.size());
  if (auto utf8 = platform::CodePageToUtf8(codePage.Number(), before)) {
    return Utf16Length(*utf8);
  }
  int column = 0;
  for (std::size_t at = 0; at < std::min(byteColumn, line.size());) {
    const EditorCharacter character = DecodeAt(line, at, codePage);
    column += Utf16Length(character.utf8);
    at += character.byteLength;
  }
  return column;
}

std::size_t ByteColumn(std::string_view line, int utf16Column, const CodePage& codePage) {
  std::size_t at = 0;
  for (int column = 0; column < utf16Column && at < line.size();) {
    const EditorCharacter character = DecodeAt(line, at, codePage);
    column += Utf16Length(character.utf8);
    at += character.byteLength;
  }
  return at;
}
