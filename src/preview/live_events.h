#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the server tells the open pages after each run, as one Server-Sent Events message: the
// paths of the files the run changed and the lines of its warnings and error (UTF-8). A run only
// publishes; the server's thread picks the news up for each stream when the stream can take it,
// so that no client holds up a rebuild.
class LiveEvents {
 public:
  LiveEvents();

  void Publish(std::vector<std::string> changedPaths, std::vector<std::string> warnings);

  // The message that a stream which has seen news number `seen` gets next: the present state for
  // a new stream (`seen` 0, with no changed files), else the news since `seen`, none when there
  // is none. `seen` moves on.
  std::optional<std::string> NewsFor(std::uint64_t& seen) const;

 private:
  std::string Message(std::uint64_t seen) const;

  const std::string serverId_;  // tells a page that the server was started again
  mutable std::mutex mutex_;
  std::uint64_t number_ = 1;
  std::deque<std::pair<std::uint64_t, std::vector<std::string>>> changes_;  // the latest news
  std::vector<std::string> warnings_;
};
