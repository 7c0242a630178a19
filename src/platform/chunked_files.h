#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/folder_names.h"

namespace platform {

// Files held in memory as runs of shared chunks, for a run that writes into memory: every
// navigation page repeats the pane, so a help of many sections writes the same lines hundreds of
// megabytes over. A file is cut after each line whose own bytes pick it (about one in four), so a
// run of lines is cut alike wherever it stands, and each distinct chunk is held once. A file is
// the runs of consecutive chunk numbers it is made of: the chunks of a text met for the first
// time are numbered in order, so a page that repeats the pane names it in a few runs. The bytes
// read back are the bytes put. A file put again leaves its old chunks behind: a run writes each
// file about once.
class ChunkedFiles {
 public:
  void Put(const std::string& path, std::string_view bytes);
  bool Has(const std::string& path) const { return files_.contains(path); }
  // The bytes of a file that Has.
  std::string Get(const std::string& path) const;
  std::vector<std::string> Names(const std::string& folder) const {
    return FolderNames(files_, folder);
  }
  // The bytes of the distinct chunks: what the files cost besides a few bytes a chunk and a run.
  std::size_t HeldBytes() const { return heldBytes_; }

 private:
  struct Run {
    std::uint32_t first;
    std::uint32_t count;
  };

  std::uint32_t ChunkNumber(std::string_view bytes);
  std::string_view Keep(std::string_view bytes);

  // The chunks' bytes, in blocks that never move, so that the chunks and the index may view them.
  std::deque<std::string> blocks_;
  std::vector<std::string_view> chunks_;
  std::unordered_map<std::string_view, std::uint32_t> numbers_;  // of chunks_, by bytes
  std::map<std::string, std::vector<Run>> files_;
  std::size_t heldBytes_ = 0;
};

}  // namespace platform
