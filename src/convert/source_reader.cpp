#include "convert/source_reader.h"

#include "base/error.h"
#include "convert/list_files.h"

SourceReader::SourceReader(platform::FileInterface& files, const TStringList& source,
                           std::string sourcePath)
    : files_(files) {
  Push(std::move(sourcePath), &source.Lines(), nullptr);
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
  auto lines = std::make_unique<TStringList>(LoadStringList(files_, path));
  const std::vector<std::string>* view = &lines->Lines();
  Push(path, view, std::move(lines));
}

std::string SourceReader::Location() const {
  if (currentLine_ == 0) return {};
  return frames_[currentFrame_].path + ":" + std::to_string(currentLine_);
}

void SourceReader::Push(std::string path, const std::vector<std::string>* lines,
                        std::unique_ptr<TStringList> owned) {
  expanding_.insert(path);
  frames_.push_back(Frame{std::move(path), lines, std::move(owned)});
}

void SourceReader::Pop() {
  expanding_.erase(frames_.back().path);
  frames_.pop_back();
}
