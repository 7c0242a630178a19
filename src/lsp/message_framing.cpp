/*
 * Splits an input stream into messages and writes messages back in the same framing. ReadMessage
 * gathers header lines up to a blank one, takes the length from them and then reads exactly that
 * many bytes, so each call must start where the previous one stopped. The end of the input gives
 * an empty optional, while a malformed header throws.
 */
#include "lsp/message_framing.h"

#include <istream>
#include <ostream>

#include "text/byte_string.h"

namespace {

// Kept in lower case because the start of each header line is lowered before the comparison.
constexpr std::string_view kLengthField = "content-length:";
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

// One header line without its line break; none at the end of the input.
std::optional<std::string> ReadHeaderLine(std::istream& input) {
  std::string line;
  for (int byte; (byte = input.get()) != std::char_traits<char>::eof();) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (byte == '\0') throw FramingError("a message header holds a NUL byte");
    // Tested before the byte is added and with any '\r' counted, so input without line breaks
    // cannot grow the string without end.
    if (line.size() == kMaxHeaderLine) {
      throw FramingError("a message header line is longer than " + std::to_string(kMaxHeaderLine) +
                         " bytes");
    }
    line += static_cast<char>(byte);
  }
  return std::nullopt;
}

std::size_t LengthOf(std::string_view value) {
  const std::string_view digits = Trim(value);
  std::size_t length = 0;
  if (digits.empty()) throw FramingError("a Content-Length without a number");
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') {
      throw FramingError("a Content-Length that is no number: '" + std::string(digits) + "'");
    }
    length = length * 10 + static_cast<std::size_t>(digit - '0');
    // Tested after every digit: the value is at most 64 MiB before the next multiplication, so a
    // long run of digits cannot overflow it.
    if (length > kMaxContentLength) {
      throw FramingError("a Content-Length over " + std::to_string(kMaxContentLength) + " bytes");
    }
  }
  return length;
}

}  // namespace

std::optional<std::string> ReadMessage(std::istream& input) {
  std::optional<std::size_t> length;
  bool sawHeader = false;
  while (const auto line = ReadHeaderLine(input)) {
    if (line->empty()) {
      if (!sawHeader) continue;  // stray blank lines between messages
      if (!length) throw FramingError("a message header without a Content-Length");
      // Read as it arrives: a length alone reserves nothing.
      std::string content;
      while (content.size() < *length) {
        const std::size_t start = content.size();
        // A length of 100000 is read as 65536 bytes, then 34464.
        content.resize(start + std::min(kReadChunk, *length - start));
        input.read(content.data() + start, static_cast<std::streamsize>(content.size() - start));
        if (static_cast<std::size_t>(input.gcount()) != content.size() - start) {
          return std::nullopt;
        }
      }
      return content;
    }
    sawHeader = true;
    if (AsciiLowerCase(line->substr(0, kLengthField.size())) == kLengthField) {
      // A repeated field replaces the earlier length.
      length = LengthOf(std::string_view(*line).substr(kLengthField.size()));
    }
  }
  return std::nullopt;
}

void WriteMessage(std::ostream& output, const std::string& content) {
  // Header and content are separate insertions, so threads sharing a stream must take turns.
  output << "Content-Length: " << content.size() << "\r\n\r\n" << content << std::flush;
}
