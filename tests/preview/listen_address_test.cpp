/*
 * Checks how a listen address given as text is resolved, how it is written in a URL and which Host
 * values the server takes as its own. Resolved turns text into a ListenAddress for the tests; the
 * result then goes to UrlHostOf, or to IsOwnHost together with the port.
 */
#include "preview/listen_address.h"

#include <gtest/gtest.h>

namespace {

ListenAddress Resolved(const std::string& given) {
  // A failed lookup is recorded without ending the test, so a default address is returned in place
  // of reading an empty optional.
  std::optional<ListenAddress> address = ResolveListenAddress(given);
  EXPECT_TRUE(address) << given;
  return address.value_or(ListenAddress{});
}

TEST(ResolveListenAddress, ReadsAddressesAsTheSystemDoes) {
  const struct {
    std::string given;
    std::string numeric;
    bool loopback;
    bool every;
    std::string urlHost;
  } rows[] = {
      {"127.0.0.1", "127.0.0.1", true, false, "127.0.0.1"},
      {"127.0.0.2", "127.0.0.2", true, false, "127.0.0.2"},
      {"::1", "::1", true, false, "[::1]"},
      {"::ffff:127.0.0.1", "::ffff:127.0.0.1", true, false, "[::ffff:127.0.0.1]"},
      {"0.0.0.0", "0.0.0.0", false, true, "127.0.0.1"},
      {"::", "::", false, true, "[::1]"},
      {"192.168.1.5", "192.168.1.5", false, false, "192.168.1.5"},
      {"::ffff:192.168.1.5", "::ffff:192.168.1.5", false, false, "[::ffff:192.168.1.5]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given);
    const ListenAddress address = Resolved(row.given);
    EXPECT_EQ(address.Numeric, row.numeric);
    EXPECT_EQ(address.Loopback, row.loopback);
    EXPECT_EQ(address.Every, row.every);
    EXPECT_EQ(UrlHostOf(address), row.urlHost);
  }
  EXPECT_EQ(ResolveListenAddress("no such host.invalid"), std::nullopt);
}

TEST(ResolveListenAddress, ReadsTheShortFormsOfTheCLibrary) {
  EXPECT_EQ(Resolved("0").Numeric, "0.0.0.0");
  EXPECT_TRUE(Resolved("0").Every);
  // The hex number holds the four bytes 7f 00 00 01, which are 127, 0, 0 and 1.
  EXPECT_EQ(Resolved("0x7f000001").Numeric, "127.0.0.1");
  EXPECT_TRUE(Resolved("0x7f000001").Loopback);
}

TEST(IsOwnHost, AnswersOnlyThisMachinesNames) {
  const ListenAddress loopback = Resolved("127.0.0.1");
  const ListenAddress lan = Resolved("192.168.1.5");
  const ListenAddress every = Resolved("0.0.0.0");
  const struct {
    std::string host;
    bool onLoopback;
    bool onLan;
    bool onEvery;
  } rows[] = {
      {"127.0.0.1", true, true, true},
      {"127.0.0.1:8080", true, true, true},
      {"localhost:8080", true, true, true},
      {"LocalHost", true, true, true},
      {"[::1]:8080", true, true, true},
      {"[::1]", true, true, true},
      {"192.168.1.5:8080", false, true, true},
      {"10.0.0.7", false, false, true},
      {"127.0.0.1:8081", false, false, false},
      {"localhost:", true, true, true},  // an empty port is the default one
      {"localhost:80a", false, false, false},
      {"evil.example", false, false, false},
      {"evil.example:8080", false, false, false},
      {"localhost.evil.example", false, false, false},
      {"127.0.0.1.nip.io", false, false, false},
      {"::1", false, false, false},
      {"[127.0.0.1]", false, false, false},
      {"[::1", false, false, false},
      {"[::1]x", false, false, false},
      {"", false, false, false},
      {":8080", false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.host);
    EXPECT_EQ(IsOwnHost(row.host, loopback, 8080), row.onLoopback);
    EXPECT_EQ(IsOwnHost(row.host, lan, 8080), row.onLan);
    EXPECT_EQ(IsOwnHost(row.host, every, 8080), row.onEvery);
  }
}

}  // namespace
