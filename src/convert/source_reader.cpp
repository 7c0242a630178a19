/*
 * Walks a source and its includes with a stack of frames, each holding a path and the lines left
 * of it. Next takes a line from the top frame, Include pushes a file above it, and the frame below
 * goes on where it stopped once that file is used up. Loaded files are kept as long as the reader,
 * so the views into them stay valid.
 */
#include "convert/source_reader.h"

#include "base/error.h"
#include "convert/list_files.h"
#include "text/text_lines.h"

namespace {

struct LineTotals {
  std::size_t count = 0;
  std::size_t bytes = 0;  // a line end counts as one byte
};

LineTotals TotalsOf(std::string_view lines) {
  LineTotals totals;
  while (!lines.empty()) {
    ++totals.count;
    // The lines "ab" and "c" make 3 + 2 = 5 bytes.
    totals.bytes += CutLine(lines).size() + 1;
  }
  return totals;
}

}  // namespace

SourceReader::SourceReader(platform::FileInterface& files, std::string_view source,
                           std::string sourcePath, ExpansionLimit limit)
    : files_(files), limit_(limit) {
  const std::string_view lines = LinesPart(source);
  const LineTotals totals = TotalsOf(lines);
  expandedLines_ = totals.count;
  expandedBytes_ = totals.bytes;
  Push(std::move(sourcePath), lines);
}

std::optional<std::string_view> SourceReader::Next() {
  // A file whose last line has been handed out stays on the stack until now, so that an include
  // on its last line still sees it as being expanded.
  while (!frames_.empty() && frames_.back().rest.empty()) Pop();
  if (frames_.empty()) {
    currentLine_ = 0;
    return std::nullopt;
  }
  Frame& frame = frames_.back();
  // Kept apart from the top of the stack: after Include has pushed a file, Place still tells the
  // including line until Next is called.
  currentFrame_ = frames_.size() - 1;
  currentLine_ = ++frame.line;
  return CutLine(frame.rest);
}

std::optional<std::string_view> SourceReader::Include(const std::string& path) {
  if (expanding_.count(path) != 0) throw LeafwrightError("Include cycle: " + path);
  bool first = false;
  const LoadedFile& file = Load(path, first);
  // Counted at each inclusion, even of a file already loaded: 100 lines included three times add
  // 300.
  expandedLines_ += file.lineCount;
  expandedBytes_ += file.lineBytes;
  if (expandedLines_ > limit_.Lines || expandedBytes_ > limit_.Bytes) {
    throw LeafwrightError("Source too large after includes: " + path);
  }
  Push(path, LinesPart(file.bytes));
  if (!first) return std::nullopt;
  return file.bytes;
}

ErrorPlace SourceReader::Place() const {
  if (currentLine_ == 0) return {};
  return {frames_[currentFrame_].path, static_cast<int>(currentLine_)};
}

const SourceReader::LoadedFile& SourceReader::Load(const std::string& path, bool& first) {
  std::unique_ptr<LoadedFile>& file = loaded_[path];
  // A new path gets a null pointer from the map. If loading throws, the pointer stays null, and a
  // later call counts as the first again.
  first = !file;
  if (first) {
    std::string bytes = LoadText(files_, path);
    const LineTotals totals = TotalsOf(LinesPart(bytes));
    file = std::make_unique<LoadedFile>(LoadedFile{std::move(bytes), totals.count, totals.bytes});
  }
  return *file;
}

void SourceReader::Push(std::string path, std::string_view lines) {
  expanding_.insert(path);
  frames_.push_back(Frame{std::move(path), lines});
}

void SourceReader::Pop() {
  // The path must leave the set before its frame goes, as the frame owns the string.
  expanding_.erase(frames_.back().path);
  frames_.pop_back();
}
