#include "preview/live_events.h"

#include <random>
#include <set>

#include "text/json_string.h"

namespace {

// A connection busy writing may miss some news; it gets the changes of as many at once.
constexpr std::size_t kKeptNews = 64;

std::string RandomId() {
  std::random_device device;
  return std::to_string(device()) + std::to_string(device());
}

std::string JsonArray(const std::vector<std::string>& items) {
  std::string array = "[";
  for (const std::string& item : items) {
    if (array.size() > 1) array += ',';
    array += JsonString(item);
  }
  return array + "]";
}

}  // namespace

LiveEvents::LiveEvents() : serverId_(RandomId()) {}

void LiveEvents::Publish(std::vector<std::string> changedPaths, std::vector<std::string> warnings) {
  const std::lock_guard lock(mutex_);
  warnings_ = std::move(warnings);
  ++number_;
  changes_.emplace_back(number_, std::move(changedPaths));
  if (changes_.size() > kKeptNews) changes_.pop_front();
}

std::optional<std::string> LiveEvents::NewsFor(std::uint64_t& seen) const {
  const std::lock_guard lock(mutex_);
  if (seen == number_) return std::nullopt;
  // A new stream starts from the present, so that it hears of no change made before it.
  const std::uint64_t since = seen == 0 ? number_ : seen;
  seen = number_;
  return Message(since);
}

std::string LiveEvents::Message(std::uint64_t seen) const {
  std::vector<std::string> changed;
  std::set<std::string_view> listed;
  for (const auto& [number, paths] : changes_) {
    if (number <= seen) continue;
    for (const std::string& path : paths) {
      if (listed.insert(path).second) changed.push_back(path);
    }
  }
  return "event: state\ndata: {\"server\":" + JsonString(serverId_) +
         ",\"changed\":" + JsonArray(changed) + ",\"warnings\":" + JsonArray(warnings_) + "}\n\n";
}
