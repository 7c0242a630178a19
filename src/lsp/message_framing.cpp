#include "lsp/message_framing.h"

#include <istream>
#include <ostream>

#include "text/byte_string.h"

namespace {

constexpr std::string_view kLengthField = "content-length:";
constexpr std::size_t kMaxContentLength = std::size_t{1} << 30;
// A plain sentinel, not an optional: g++ -O2 takes an optional's value read after the header loop
// for uninitialised.
constexpr std::size_t kNoLength = std::string::npos;

}  // namespace

std::optional<std::string> ReadMessage(std::istream& input) {
  std::size_t length = kNoLength;
  std::string line;
  bool sawHeader = false;
  while (std::getline(input, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!sawHeader) continue;  // stray blank lines between messages
      break;
    }
    sawHeader = true;
    if (AsciiLowerCase(line.substr(0, kLengthField.size())) == kLengthField) {
      try {
        length = std::stoul(line.substr(kLengthField.size()));
      } catch (const std::exception&) {
        length = kNoLength;
      }
    }
  }
  if (!sawHeader) return std::nullopt;
  if (length > kMaxContentLength) return std::string();
  std::string content(length, '\0');
  input.read(content.data(), static_cast<std::streamsize>(length));
  if (static_cast<std::size_t>(input.gcount()) != length) return std::nullopt;
  return content;
}

void WriteMessage(std::ostream& output, const std::string& content) {
  output << "Content-Length: " << content.size() << "\r\n\r\n" << content << std::flush;
}
