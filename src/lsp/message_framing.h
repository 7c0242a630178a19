#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

// The base protocol's framing: a header of "Content-Length: N" (other fields ignored), an empty
// line, then N bytes of content.

// A header that cannot be read: where its content ends is unknown, so no later message can be
// found either.
struct FramingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The longest header line and the largest content taken; a larger one is a FramingError, before
// any of its content is kept.
constexpr std::size_t kMaxHeaderLine = 1024;
constexpr std::size_t kMaxContentLength = std::size_t{64} << 20;

// The next message's content, or none at the end of the input (also within a message). Throws
// FramingError for a header line that is too long or holds a NUL, and for a missing, malformed or
// too large Content-Length.
std::optional<std::string> ReadMessage(std::istream& input);

void WriteMessage(std::ostream& output, const std::string& content);
