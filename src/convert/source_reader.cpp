#include "convert/source_reader.h"

#include "base/error.h"
#include "convert/list_files.h"

namespace {

std::size_t TextBytes(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 1;
  return bytes;
}

}  // namespace

SourceReader::SourceReader(platform::FileInterface& files, const TStringList& source,
                           std::string sourcePath, ExpansionLimit limit)
    : files_(files),
      limit_(limit),
      expandedLines_(source.Count()),
      expandedBytes_(TextBytes(source.Lines())) {
  Push(std::move(sourcePath), &source.Lines());
}

const std::string* SourceReader::Next() {
  // A file whose last line has been handed out stays on the stack until now, so that an include
  // on its last line still sees it as being expanded.
  while (!frames_.empty() && frames_.back().next >= frames_.back().lines->size()) Pop();
  if (frames_.empty()) {
    currentLine_ = 0;
    return nullptr;
  }
  Frame& frame = frames_.back();
  currentFrame_ = frames_.size() - 1;
  currentLine_ = frame.next + 1;
  return &(*frame.lines)[frame.next++];
}

void SourceReader::Include(const std::string& path) {
  if (expanding_.count(path) != 0) throw LeafwrightError("Include cycle: " + path);
  const LoadedFile& file = Load(path);
  expandedLines_ += file.lines.Lines().size();
  expandedBytes_ += file.bytes;
  if (expandedLines_ > limit_.Lines || expandedBytes_ > limit_.Bytes) {
    throw LeafwrightError("Source too large after includes: " + path);
  }
  Push(path, &file.lines.Lines());
}

std::string SourceReader::Location() const {
  if (currentLine_ == 0) return {};
  return frames_[currentFrame_].path + ":" + std::to_string(currentLine_);
}

const SourceReader::LoadedFile& SourceReader::Load(const std::string& path) {
  std::unique_ptr<LoadedFile>& file = loaded_[path];
  if (!file) {
    TStringList lines = LoadStringList(files_, path);
    const std::size_t bytes = TextBytes(lines.Lines());
    file = std::make_unique<LoadedFile>(LoadedFile{std::move(lines), bytes});
  }
  return *file;
}

void SourceReader::Push(std::string path, const std::vector<std::string>* lines) {
  expanding_.insert(path);
  frames_.push_back(Frame{std::move(path), lines});
}

void SourceReader::Pop() {
  expanding_.erase(frames_.back().path);
  frames_.pop_back();
}
