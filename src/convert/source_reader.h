#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/file_interface.h"
#include "text/string_list.h"

// Hands out the lines of a help source in scan order, with included files expanded in place: the
// lines of an included file come right behind the line that includes it, as if they had been
// inserted there, but nothing is copied or shifted, so the whole walk is linear in the number of
// lines. Every line keeps its origin, the file as its path reads and its 1-based line number.
class SourceReader {
 public:
  // `source` must outlive the reader; it is read, never changed. Included files are read through
  // `files`.
  SourceReader(platform::FileInterface& files, const TStringList& source, std::string sourcePath);

  // The next line in scan order, or nullptr when every line has been handed out. The line stays
  // valid until the next call.
  const std::string* Next();

  // Loads the file and makes its lines the next ones. Raises "Include cycle: %s" when the file is
  // already being expanded (an endless expansion otherwise), "Cannot open file %s" when it cannot
  // be read.
  void Include(const std::string& path);

  // "FILE:LINE" of the line that Next handed out last; empty before the first and after the last.
  std::string Location() const;

 private:
  struct Frame {
    std::string path;
    const std::vector<std::string>* lines;
    std::unique_ptr<TStringList> owned;  // the loaded lines of an included file
    std::size_t next = 0;
  };

  void Push(std::string path, const std::vector<std::string>* lines,
            std::unique_ptr<TStringList> owned);
  void Pop();

  platform::FileInterface& files_;
  std::vector<Frame> frames_;
  std::unordered_set<std::string> expanding_;  // the paths of frames_, for the cycle test
  std::size_t currentFrame_ = 0;
  std::size_t currentLine_ = 0;  // 1-based
};
