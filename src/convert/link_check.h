#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"
#include "text/by_name.h"
#include "text/name_numbers.h"

// The links of the files a conversion writes: every relative HREF and SRC target (and the URL of
// a refresh line) must be a file that the run writes or that is on disk, and a "#fragment" must
// name an anchor ("ID" or "NAME") on its target page. Places are those of the written files. A
// file's links and anchors are taken as it is written, on a thread of their own, so that the
// conversion goes on meanwhile and the lines need not wait for the check; the check comes when
// every file is written.
class LinkCheck {
 public:
  LinkCheck(platform::FileInterface& files, Diagnostics& report) : files_(files), report_(report) {}
  ~LinkCheck();
  LinkCheck(const LinkCheck&) = delete;
  LinkCheck& operator=(const LinkCheck&) = delete;

  // A file the run writes: its path and text, lines ending in CR LF; `firstLine` is the 1-based
  // line in the file of the text's first line.
  void AddWritten(std::string path, std::string text, int firstLine = 1);

  // Checks every link of the written files against each other and the disk.
  void Check();

 private:
  using Anchors = NameNumbers;

  struct WrittenFile {
    std::string path;
    std::size_t folder;      // in folders_
    const Anchors* anchors;  // its own, for a link to "#fragment" alone
  };
  static constexpr std::uint32_t kNoLink = std::numeric_limits<std::uint32_t>::max();

  // Each target that a folder's files name is numbered once: a help links to the same few pages
  // from all over, so each is looked up once, and only the links of a target at fault are visited.
  struct Folder {
    std::string path;
    NameNumbers targets;
    std::vector<std::uint32_t> lastLink;  // in links_, by target; each link leads to the one before
    // The pages its targets name (without "#fragment"), each with its anchors, found once.
    NameNumbers pages;
    std::vector<const Anchors*> pageAnchors;
  };
  struct Link {
    std::uint32_t file;  // in written_
    int line;
    int column;
    std::uint32_t target;    // in its folder's targets
    std::uint32_t previous;  // the link before it to the same target from the same folder
  };
  // InFile marks a target that is a "#fragment" alone: its fault is that of each file naming it.
  enum class Fault { InFile, None, NotFound, NoAnchor };
  struct Written {
    std::string path;
    std::string text;
    int firstLine;
  };

  void ScanQueued();
  void FinishScanning();
  void Scan(const Written& file);

  std::size_t FolderOf(const std::string& path);
  void AddLink(std::size_t folder, std::string_view target, int line, int column);
  Fault FaultOf(Folder& folder, std::string_view target);
  static Fault TargetFault(std::string_view target, const Anchors* anchors);
  void Warn(const Link& link, Fault fault);
  const Anchors* PageAnchors(Folder& folder, std::string_view page);
  const Anchors* AnchorsOf(const std::string& key, const std::string& path);

  platform::FileInterface& files_;
  Diagnostics& report_;
  std::vector<WrittenFile> written_;
  std::vector<Folder> folders_;
  ByName<std::size_t> folderIndex_;
  // Chunked: a vector that doubles copies and faults in megabytes at once, and the last doubling
  // comes late, when the conversion is already waiting for the scan to end.
  std::deque<Link> links_;
  std::unordered_map<std::string, Anchors> anchors_;  // by normal path
  std::unordered_map<std::string, bool> onDisk_;

  // The files waiting for the scanning thread. The queue is short: the texts that wait in it are
  // memory the conversion would otherwise have freed.
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable taken_;
  std::deque<Written> queue_;
  // Texts already scanned, freed by the thread that made them: memory freed by another thread
  // costs both threads the allocator's lock.
  std::vector<std::string> scanned_;
  bool finishing_ = false;
  std::exception_ptr failure_;  // of the scanning thread, raised by Check
  std::thread scanner_;
};
