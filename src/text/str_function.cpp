#include "text/str_function.h"

#include <algorithm>

#include "text/byte_string.h"
#include "text/double_byte.h"

namespace {

constexpr char kBlank = ' ';
constexpr int kNoQuote = -1;

// Moves the cursor to the first single byte equal to `a` or `b` that stands outside quotes, quoting
// starting off where the cursor stands; gives its 0-based index, or the text's length when there
// is none. A quote byte toggles quoting and never matches.
std::size_t ScanFor(ByteTypeCursor& cursor, std::string_view text, char a, char b, int quote) {
  bool quoted = false;
  // Without a quote, the byte 0xFF stops the skip too, and is then looked at as any other.
  const char quoteByte = static_cast<char>(quote);
  for (;; cursor.Advance()) {
    cursor.SkipSingles([&](char byte) { return byte == a || byte == b || byte == quoteByte; });
    if (cursor.AtEnd()) break;
    if (!cursor.IsSingle()) continue;
    const char byte = text[cursor.Index()];
    if (quote != kNoQuote && byte == static_cast<char>(quote)) {
      quoted = !quoted;
    } else if (!quoted && (byte == a || byte == b)) {
      return cursor.Index();
    }
  }
  return text.size();
}

// The search shared by the three finders. With `blankAtEnd`, a blank that is not found is taken to
// stand just behind the text, so the end of the text ends a word.
int Find(std::string_view text, char c, int start, int quote, bool blankAtEnd,
         const CodePage& codePage) {
  if (text.empty()) return 0;
  const std::size_t from = static_cast<std::size_t>(std::max(start, 1)) - 1;
  if (from >= text.size()) return 0;
  ByteTypeCursor cursor(text, codePage, from);
  const std::size_t found = ScanFor(cursor, text, c, c, quote);
  if (found < text.size()) return static_cast<int>(found) + 1;
  return blankAtEnd && c == kBlank ? static_cast<int>(text.size()) + 1 : 0;
}

// Fields end at the first separator or blank, searched as the finder with `quote` searches, so
// both searches of a field are one walk and the whole split is one walk over the text.
int SplitFieldsWith(std::string_view text, char separator, std::string_view* fields, int highest,
                    bool keepEmpty, int quote, const CodePage& codePage) {
  int count = 0;
  std::size_t from = 0;
  ByteTypeCursor cursor(text, codePage);
  while (from < text.size()) {
    const std::size_t end = ScanFor(cursor, text, separator, kBlank, quote);
    fields[count] = Trim(text.substr(from, end - from));
    if (!fields[count].empty() || keepEmpty) ++count;
    if (!cursor.AtEnd()) cursor.Advance();
    from = end + 1;
    if (count > highest) break;
  }
  return count;
}

}  // namespace

void ReplaceChar(std::string& text, char oldChar, char newChar, const CodePage& codePage) {
  for (ByteTypeCursor cursor(text, codePage); !cursor.AtEnd(); cursor.Advance()) {
    if (cursor.IsSingle() && text[cursor.Index()] == oldChar) text[cursor.Index()] = newChar;
  }
}

std::string RemoveChar(std::string& text, char c) {
  std::erase(text, c);
  return text;
}

int FindChar(std::string_view text, char c, int start, const CodePage& codePage) {
  return Find(text, c, start, kNoQuote, true, codePage);
}

int FindCharUnquoted(std::string_view text, char c, int start, const CodePage& codePage) {
  return Find(text, c, start, '"', true, codePage);
}

int FindCharOutsideApostrophes(std::string_view text, char c, int start, const CodePage& codePage) {
  return Find(text, c, start, '\'', false, codePage);
}

int SplitFields(std::string_view text, char separator, std::string_view* fields, int highest,
                bool keepEmpty, const CodePage& codePage) {
  return SplitFieldsWith(text, separator, fields, highest, keepEmpty, kNoQuote, codePage);
}

int SplitFieldsUnquoted(std::string_view text, char separator, std::string_view* fields,
                        int highest, bool keepEmpty, const CodePage& codePage) {
  return SplitFieldsWith(text, separator, fields, highest, keepEmpty, '"', codePage);
}

int SplitTokens(std::string_view text, char separator, std::string_view* tokens, int maxTokens,
                const CodePage& codePage) {
  tokens[0] = text;
  if (text.empty()) return 0;
  int n = 0;
  std::size_t from = 0;
  ByteTypeCursor cursor(text, codePage);
  while (true) {
    const std::size_t end = ScanFor(cursor, text, separator, separator, '\'');
    if (end == text.size()) {
      std::string_view last = text.substr(from);
      // Only the last token is unquoted, and its last byte goes whatever it is.
      if (!last.empty() && last.front() == '\'') {
        last = last.size() >= 2 ? last.substr(1, last.size() - 2) : std::string_view();
      }
      tokens[n++] = last;
      return n;
    }
    tokens[n++] = text.substr(from, end - from);
    cursor.Advance();
    from = end + 1;
    if (n >= maxTokens) return n;
  }
}
