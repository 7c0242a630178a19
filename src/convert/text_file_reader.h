#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reads a text file line by line as host files are read: CR or CR LF ends a line, a lone LF stays
// part of the line, the byte 26 ends the file, and a line has no length limit. Open and read
// failures raise the input/output errors of io_error.h. The file is closed with the reader.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line into `line`; false at the end of the file.
  bool ReadLine(std::string& line);

 private:
  // The next byte without taking it, or -1 at the end of the file.
  int Peek();
  void Fill();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};
