#pragma once

#include <chrono>
#include <condition_variable>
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
// publishes; the connections pick the news up on their own threads, so that no client holds up a
// rebuild.
class LiveEvents {
 public:
  LiveEvents();

  void Publish(std::vector<std::string> changedPaths, std::vector<std::string> warnings);

  // The message that a connection which has seen news number `seen` gets next: the present state
  // at once for a new connection (`seen` 0, with no changed files), else the next news once it
  // comes. None at the deadline or when the events are closed. `seen` moves on.
  std::optional<std::string> Next(std::uint64_t& seen,
                                  std::chrono::steady_clock::time_point deadline);

  // Ends every wait; a closed stream gives no further news.
  void Close();
  bool Closed() const;

 private:
  std::string Message(std::uint64_t seen) const;

  const std::string serverId_;  // tells a page that the server was started again
  mutable std::mutex mutex_;
  std::condition_variable news_;
  std::uint64_t number_ = 1;
  std::deque<std::pair<std::uint64_t, std::vector<std::string>>> changes_;  // the latest news
  std::vector<std::string> warnings_;
  bool closed_ = false;
};
