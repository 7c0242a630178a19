#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"

namespace platform {

// The file in each output folder that records what the last run wrote there. A dot name, which
// the host's reader never opens and the preview never serves; deleting it is always safe.
inline constexpr std::string_view kOutputRecordName = ".leafwright-outputs";

// A 64-bit hash of an output's bytes, the same on every build and platform.
std::uint64_t OutputHash(std::string_view bytes);

// One output as written: the hash of its bytes and the file's stamp right after the write.
struct RecordedOutput {
  std::uint64_t Hash = 0;
  FileStamp Stamp;

  bool operator==(const RecordedOutput&) const = default;
};

// The outputs of one folder as a run wrote them, so that a rebuild compares the new bytes with
// the record instead of reading each file back, as ninja keeps its log. An entry counts only
// while the file's stamp is the recorded one, so a stale record costs a read, never a skipped
// write.
class OutputRecord {
 public:
  enum class Verdict { Holds, Differs, Unknown };

  // `trustedBefore` is the record's own modification time: a file stamped as late as that may
  // have been changed again within the same tick of the clock, so its entry is not trusted.
  explicit OutputRecord(std::int64_t trustedBefore = std::numeric_limits<std::int64_t>::max())
      : trustedBefore_(trustedBefore) {}

  // The record that Text() wrote; an empty one for a text that is damaged, cut short or of
  // another version.
  static OutputRecord Parse(std::string_view text, std::int64_t trustedBefore);
  std::string Text() const;

  // Whether the file `name`, whose stamp is `stamp` (none when it is missing), holds the bytes
  // of that size and hash; Unknown when the record cannot tell and the file must be read.
  Verdict Compare(const std::string& name, const std::optional<FileStamp>& stamp,
                  std::uint64_t size, std::uint64_t hash) const;

  void Put(const std::string& name, const RecordedOutput& output) { outputs_[name] = output; }
  bool Empty() const { return outputs_.empty(); }
  const RecordedOutput* Find(const std::string& name) const;

 private:
  std::unordered_map<std::string, RecordedOutput> outputs_;
  std::int64_t trustedBefore_;
};

}  // namespace platform
