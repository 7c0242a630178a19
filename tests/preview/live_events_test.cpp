#include "preview/live_events.h"

#include <gtest/gtest.h>

namespace {

// The message without the server's own name, which differs from run to run.
std::string WithoutServer(const std::string& message) {
  const std::size_t start = message.find("{\"server\":");
  const std::size_t end = message.find(",\"changed\"");
  return message.substr(0, start + 1) + message.substr(end + 1);
}

TEST(LiveEvents, ANewStreamGetsTheWarningsAndThenEachRunsChanges) {
  LiveEvents events;
  events.Publish({"/help/a.html"}, {"help.txt:3:1: warning: \"x\"\t\\ [-Wreference]"});
  std::uint64_t seen = 0;
  EXPECT_EQ(WithoutServer(*events.NewsFor(seen)),
            "event: state\ndata: {\"changed\":[],\"warnings\":"
            "[\"help.txt:3:1: warning: \\\"x\\\"\\u0009\\\\ [-Wreference]\"]}\n\n");
  EXPECT_EQ(events.NewsFor(seen), std::nullopt);

  // A stream busy writing during two runs hears of both runs' changes.
  events.Publish({"/help/a.html", "/help/b.html"}, {});
  events.Publish({"/help/b.html", "/help/c.html"}, {});
  EXPECT_EQ(WithoutServer(*events.NewsFor(seen)),
            "event: state\ndata: {\"changed\":[\"/help/a.html\",\"/help/b.html\","
            "\"/help/c.html\"],\"warnings\":[]}\n\n");
}

}  // namespace
