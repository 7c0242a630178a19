#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"
#include "text/by_name.h"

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
  using Anchors = NameSet;

  struct WrittenFile {
    std::string path;
    std::size_t folder;      // in folders_
    const Anchors* anchors;  // its own, for a link to "#fragment" alone
  };
  // Each target that a folder's files name is kept once: a help links to the same few pages from
  // all over, so each is looked up once.
  struct Folder {
    std::string path;
    ByName<std::size_t> targets;  // in targets_
  };
  struct Target {
    std::string_view text;      // the key of its folder's targets
    std::string_view pathPart;  // without "#fragment" and "?query"; empty for the page itself
  };
  struct Link {
    std::size_t file;  // in written_
    int line;
    int column;
    std::size_t target;  // in targets_
  };
  enum class Fault { Unchecked, None, NotFound, NoAnchor };

  std::size_t FolderOf(const std::string& path);
  std::size_t TargetOf(std::size_t folder, std::string_view target);
  Fault FaultOf(const Link& link, std::vector<Fault>& faults);
  static Fault TargetFault(std::string_view target, const Anchors* anchors);
  void Warn(const Link& link, std::string message);
  const Anchors* AnchorsOf(const std::string& key, const std::string& path);

  platform::FileInterface& files_;
  Diagnostics& report_;
  std::vector<WrittenFile> written_;
  std::vector<Folder> folders_;
  ByName<std::size_t> folderIndex_;
  std::vector<Link> links_;
  std::vector<Target> targets_;
  std::unordered_map<std::string, Anchors> anchors_;  // by normal path
  std::unordered_map<std::string, bool> onDisk_;
};
