#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/error.h"
#include "platform/file_interface.h"

// Hands out the lines of a help source in scan order, with included files expanded in place: the
// lines of an included file come right behind the line that includes it, as if they had been
// inserted there, but nothing is copied or shifted, so the whole walk is linear in the number of
// lines. Every line keeps its origin, the file as its path reads and its 1-based line number.
// Each included file is read once, however often it is included.

// How far the source may grow by its inclusions: far beyond any real help, since a few files
// including each other many times over would otherwise expand a few bytes into more lines than a
// run can scan. A line end counts as one byte.
struct ExpansionLimit {
  std::size_t Lines = std::size_t{1} << 24;
  std::size_t Bytes = std::size_t{1} << 30;
};

class SourceReader {
 public:
  // `source`, the bytes of the source file, must outlive the reader; it is read, never changed.
  // Included files are read through `files`.
  SourceReader(platform::FileInterface& files, std::string_view source, std::string sourcePath,
               ExpansionLimit limit = {});

  // The next line in scan order, or none when every line has been handed out. A view into the
  // file's bytes, which stay as they were read: no line is copied.
  std::optional<std::string_view> Next();

  // Loads the file and makes its lines the next ones. Raises "Include cycle: %s" when the file is
  // already being expanded (an endless expansion otherwise), "Cannot open file %s" when it cannot
  // be read, and "Source too large after includes: %s" when the lines of the source with every
  // inclusion so far would pass the expansion limit. Gives the file's bytes when this is the first
  // time it is included, for what is checked once a file.
  std::optional<std::string_view> Include(const std::string& path);

  // The place of the line that Next handed out last; none before the first and after the last.
  ErrorPlace Place() const;
  // The same as two parts: the file as its path reads, and the 1-based line (0 when none).
  const std::string& CurrentFile() const { return frames_[currentFrame_].path; }
  int CurrentLine() const { return static_cast<int>(currentLine_); }

 private:
  struct Frame {
    std::string path;
    std::string_view rest;  // the lines not yet handed out
    std::size_t line = 0;   // of the line handed out last
  };
  // The lines of a file and their size as the expansion limit counts them.
  struct LoadedFile {
    std::string bytes;
    std::size_t lineCount;
    std::size_t lineBytes;
  };

  const LoadedFile& Load(const std::string& path, bool& first);
  void Push(std::string path, std::string_view lines);
  void Pop();

  platform::FileInterface& files_;
  ExpansionLimit limit_;
  std::unordered_map<std::string, std::unique_ptr<LoadedFile>> loaded_;
  std::size_t expandedLines_;
  std::size_t expandedBytes_;
  std::vector<Frame> frames_;
  std::unordered_set<std::string> expanding_;  // the paths of frames_, for the cycle test
  std::size_t currentFrame_ = 0;
  std::size_t currentLine_ = 0;  // 1-based
};
