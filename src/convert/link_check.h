#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"

// The links of the files a conversion writes: every relative HREF and SRC target (and the URL of
// a refresh line) must be a file that the run writes or that is on disk, and a "#fragment" must
// name an anchor ("ID" or "NAME") on its target page. Places are those of the written files. A
// file's links and anchors are taken as it is written, so that its lines need not wait for the
// check; the check comes when every file is written.
class LinkCheck {
 public:
  LinkCheck(platform::FileInterface& files, Diagnostics& report) : files_(files), report_(report) {}

  // A file the run writes: its path and lines; `firstLine` is the 1-based line of lines[0] in it.
  void AddWritten(const std::string& path, const std::vector<std::string>& lines,
                  int firstLine = 1);

  // Checks every link of the written files against each other and the disk.
  void Check();

 private:
  struct Link {
    std::size_t file;  // in written_
    int line;
    int column;
    std::string target;
  };

  void CheckLink(const Link& link);
  const std::unordered_set<std::string>* AnchorsOf(const std::string& key, const std::string& path);

  platform::FileInterface& files_;
  Diagnostics& report_;
  std::vector<std::string> written_;
  std::vector<Link> links_;
  std::unordered_map<std::string, std::unordered_set<std::string>> anchors_;  // by normal path
  std::unordered_map<std::string, bool> onDisk_;
};
