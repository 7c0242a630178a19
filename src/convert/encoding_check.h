#pragma once

#include <string>
#include <string_view>

#include "convert/diagnostics.h"

// What the bytes of a help's files tell of how they were saved: a file that starts with a UTF-8
// byte-order mark, which its first line is read with, and bytes that only another code page reads,
// said once for the help, at the first such byte of any of its files, with the option to use.
class EncodingCheck {
 public:
  explicit EncodingCheck(Diagnostics& report) : report_(report) {}

  // The bytes of a file of the help, `path` as its diagnostics name it; each file once.
  void Check(std::string_view bytes, const std::string& path);

 private:
  void Warn(SourcePlace place, std::string message);

  Diagnostics& report_;
  bool misfitSaid_ = false;
};

bool StartsWithByteOrderMark(std::string_view bytes);
