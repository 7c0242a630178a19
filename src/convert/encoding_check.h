#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/diagnostics.h"

// What the bytes of a help's files tell of how they were saved: a file that starts with a UTF-8
// byte-order mark, which its first line is read with, and bytes that only another code page reads,
// said once for the help, at the first such byte of any of its files, with the option to use, or
// when the host's files are text of the run's code page, with the code page to save the source in.
class EncodingCheck {
 public:
  EncodingCheck(Diagnostics& report, int codePage) : report_(report), codePage_(codePage) {}

  // The bytes of a file of the help, `path` as its diagnostics name it; each file once.
  void Check(std::string_view bytes, const std::string& path);
  // The bytes of a host file that the help reads: what the fix for a misfit is depends on them.
  void HostFile(std::string_view bytes);
  // Reports the misfit, once every file has been seen.
  void Finish();

 private:
  void Warn(SourcePlace place, std::string message);

  struct Misfit {
    SourcePlace place;
    int codePage;
    int fitting;
  };

  Diagnostics& report_;
  int codePage_;  // the run's
  bool misfitSaid_ = false;
  std::optional<Misfit> misfit_;
  bool hostInRunPage_ = false;  // a host file holds text of the run's code page beyond ASCII
};

bool StartsWithByteOrderMark(std::string_view bytes);
