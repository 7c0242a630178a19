#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Lines held end to end in one buffer, each followed by CR LF as a file writes it: a page of many
// short lines costs its bytes and one offset a line, not a string each.
class PackedLines {
 public:
  int Count() const { return static_cast<int>(starts_.size()); }
  // The line without its line end; the view holds until the lines change.
  std::string_view Get(int index) const;
  void Add(std::string_view line);
  // Gives back the room kept for lines to come, once the last one is added.
  void Compact();
  // Lets go of every line and of the memory they took, which assigning empty lines would keep.
  void Release();
  // Every line followed by CR LF.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::size_t> starts_;  // of each line in text_
};
