#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::optional<std::string> ReadFrom(const std::string& bytes) {
  std::istringstream input(bytes);
  return ReadMessage(input);
}

TEST(MessageFraming, ReadsContentAfterItsHeader) {
  EXPECT_EQ(ReadFrom("Content-Length: 2\r\n\r\n{}rest"), "{}");
  EXPECT_EQ(ReadFrom("\r\n\r\ncontent-length:3\nContent-Type: x\n\nabc"), "abc");
  EXPECT_EQ(ReadFrom(""), std::nullopt);
  EXPECT_EQ(ReadFrom("Content-Length: 5\r\n\r\nabc"), std::nullopt);  // the input ended
}

// A header whose content cannot be found ends the session: its body would otherwise be read as
// the next header, and every later message lost.
TEST(MessageFraming, RefusesHeadersItCannotFollow) {
  const std::string cases[] = {
      "Content-Length: abc\r\n\r\n{}",
      "Content-Length: -5\r\n\r\n{}",
      "Content-Length: 12x\r\n\r\n{}",
      "Content-Length:\r\n\r\n{}",
      "Content-Type: x\r\n\r\n{}",
      "Content-Length: 1073741824\r\n\r\n{}",
      "Content-Length: 99999999999999999999999999\r\n\r\n{}",
      std::string("Content-Length: 2\0\r\n\r\n{}", 23),
      "X-Long: " + std::string(kMaxHeaderLine, 'x') + "\r\nContent-Length: 2\r\n\r\n{}",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    EXPECT_THROW(ReadFrom(bytes), FramingError);
  }
}

}  // namespace
