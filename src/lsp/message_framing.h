#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The base protocol's framing: a header of "Content-Length: N" (other fields ignored), an empty
// line, then N bytes of content.

// What ReadMessage found: the content, or none at the end of the input. A header without a
// length gives an empty content, which the caller answers as a parse error.
std::optional<std::string> ReadMessage(std::istream& input);

void WriteMessage(std::ostream& output, const std::string& content);
