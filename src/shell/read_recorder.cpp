#include "shell/read_recorder.h"

platform::FileContent ReadRecorder::ReadFile(const std::string& path) {
  Note(path);
  return files_.ReadFile(path);
}

bool ReadRecorder::FileExists(const std::string& path) {
  Note(path);
  return files_.FileExists(path);
}

platform::WriteResult ReadRecorder::WriteFile(const std::string& path, std::string_view bytes) {
  written_.insert(path);
  return files_.WriteFile(path, bytes);
}

bool ReadRecorder::RenameNoReplace(const std::string& from, const std::string& to) {
  return files_.RenameNoReplace(from, to);
}

// A listing only helps a warning name what was meant; the files the run reads are noted as read.
std::vector<std::string> ReadRecorder::FileNames(const std::string& folder) {
  return files_.FileNames(folder);
}

// The variant the run takes is read, and noted then.
std::vector<std::string> ReadRecorder::CaseVariants(const std::string& path,
                                                    const CodePage& codePage) {
  return files_.CaseVariants(path, codePage);
}

std::vector<std::string> ReadRecorder::FilesRead() const {
  std::vector<std::string> files;
  for (const std::string& path : read_) {
    if (!written_.contains(path)) files.push_back(path);
  }
  return files;
}

void ReadRecorder::Note(const std::string& path) {
  if (seen_.insert(path).second) read_.push_back(path);
}
