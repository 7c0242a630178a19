/*
 * Reads a file in binary mode through a 64 KiB buffer and finds the line ends itself. ReadLine
 * takes runs of bytes from the buffer, and Peek refills it when it is used up, so a line or a CR
 * LF may span two fillings.
 */
#include "convert/text_file_reader.h"

#include <algorithm>
#include <cerrno>

#include "convert/io_error.h"

namespace {

constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr int kEndOfFileMark = 26;
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

TextFileReader::TextFileReader(const std::string& path) : buffer_(kBufferSize) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) RaiseIoError(errno);
}

TextFileReader::~TextFileReader() {
  std::fclose(file_);
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  const int first = Peek();
  // The end mark is not taken, so each later call returns false too.
  if (first < 0 || first == kEndOfFileMark) return false;
  // Take whole runs of the buffer up to the next CR or end mark.
  while (Peek() >= 0) {
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + filled_;
    const char* stop = std::find_if(
        begin, end, [](char c) { return c == kCarriageReturn || c == kEndOfFileMark; });
    line.append(begin, stop);
    position_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) break;
  }
  if (Peek() == kCarriageReturn) {
    ++position_;
    if (Peek() == kLineFeed) ++position_;
  }
  return true;
}

int TextFileReader::Peek() {
  if (position_ == filled_) Fill();
  if (position_ == filled_) return -1;
  // Unsigned, so that the byte 255 is not mistaken for the -1 of the end.
  return static_cast<unsigned char>(buffer_[position_]);
}

void TextFileReader::Fill() {
  if (ended_) return;
  errno = 0;
  filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  position_ = 0;
  // A short read means an error or the end; after the end nothing more is read.
  if (filled_ < buffer_.size()) {
    if (std::ferror(file_)) RaiseIoError(errno);
    ended_ = true;
  }
}
