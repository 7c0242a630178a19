#include "platform/chunked_files.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// One line in four on average ends a chunk: the chunk that holds a page's own lines differs from
// the pane's by little more than those lines.
constexpr std::size_t kCutMask = 3;
// Chunks are kept in blocks of this size; a larger chunk has a block of its own.
constexpr std::size_t kBlockBytes = 1 << 16;

}  // namespace

void ChunkedFiles::Put(const std::string& path, std::string_view bytes) {
  std::vector<Run> runs;
  const auto add = [&](std::string_view chunk) {
    const std::uint32_t number = ChunkNumber(chunk);
    if (!runs.empty() && runs.back().first + runs.back().count == number) {
      ++runs.back().count;
    } else {
      runs.push_back({number, 1});
    }
  };
  std::size_t chunkStart = 0;
  std::size_t lineStart = 0;
  while (lineStart < bytes.size()) {
    const std::size_t newline = bytes.find('\n', lineStart);
    const std::size_t lineEnd = newline == std::string_view::npos ? bytes.size() : newline + 1;
    const std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
    if ((std::hash<std::string_view>()(line) & kCutMask) == 0 || lineEnd == bytes.size()) {
      add(bytes.substr(chunkStart, lineEnd - chunkStart));
      chunkStart = lineEnd;
    }
    lineStart = lineEnd;
  }
  runs.shrink_to_fit();
  files_[path] = std::move(runs);
}

std::string ChunkedFiles::Get(const std::string& path) const {
  const std::vector<Run>& runs = files_.at(path);
  std::size_t size = 0;
  for (const Run& run : runs) {
    for (std::uint32_t n = run.first; n < run.first + run.count; ++n) size += chunks_[n].size();
  }
  std::string bytes;
  bytes.reserve(size);
  for (const Run& run : runs) {
    for (std::uint32_t n = run.first; n < run.first + run.count; ++n) bytes += chunks_[n];
  }
  return bytes;
}

std::uint32_t ChunkedFiles::ChunkNumber(std::string_view bytes) {
  const auto found = numbers_.find(bytes);
  if (found != numbers_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(chunks_.size());
  chunks_.push_back(Keep(bytes));
  numbers_.emplace(chunks_.back(), number);
  heldBytes_ += bytes.size();
  return number;
}

// A copy of the bytes in the last block, or in a new one when they do not fit.
std::string_view ChunkedFiles::Keep(std::string_view bytes) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes.size()) {
    blocks_.emplace_back().reserve(std::max(bytes.size(), kBlockBytes));
  }
  std::string& block = blocks_.back();
  const std::size_t start = block.size();
  block.append(bytes);
  return std::string_view(block).substr(start, bytes.size());
}

}  // namespace platform
