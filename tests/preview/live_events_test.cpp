#include "preview/live_events.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using std::chrono::steady_clock;

// The message without the server's own name, which differs from run to run.
std::string WithoutServer(const std::string& message) {
  const std::size_t start = message.find("{\"server\":");
  const std::size_t end = message.find(",\"changed\"");
  return message.substr(0, start + 1) + message.substr(end + 1);
}

TEST(LiveEvents, ANewConnectionGetsTheWarningsAndThenEachRunsChanges) {
  LiveEvents events;
  events.Publish({"/help/a.html"}, {"help.txt:3:1: warning: \"x\"\t\\ [-Wreference]"});
  std::uint64_t seen = 0;
  EXPECT_EQ(WithoutServer(*events.Next(seen, steady_clock::now())),
            "event: state\ndata: {\"changed\":[],\"warnings\":"
            "[\"help.txt:3:1: warning: \\\"x\\\"\\u0009\\\\ [-Wreference]\"]}\n\n");
  EXPECT_EQ(events.Next(seen, steady_clock::now()), std::nullopt);

  // A connection busy elsewhere during two runs hears of both runs' changes.
  events.Publish({"/help/a.html", "/help/b.html"}, {});
  events.Publish({"/help/b.html", "/help/c.html"}, {});
  EXPECT_EQ(WithoutServer(*events.Next(seen, steady_clock::now())),
            "event: state\ndata: {\"changed\":[\"/help/a.html\",\"/help/b.html\","
            "\"/help/c.html\"],\"warnings\":[]}\n\n");
}

TEST(LiveEvents, ClosingEndsAWaitingConnection) {
  LiveEvents events;
  std::uint64_t seen = 0;
  ASSERT_TRUE(events.Next(seen, steady_clock::now()));
  std::optional<std::string> message = "unset";
  std::thread connection(
      [&] { message = events.Next(seen, steady_clock::now() + std::chrono::hours(1)); });
  events.Close();
  connection.join();
  EXPECT_EQ(message, std::nullopt);
  EXPECT_TRUE(events.Closed());
}

}  // namespace
