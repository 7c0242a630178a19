#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/diagnostics.h"
#include "convert/line_origin.h"
#include "convert/suggestions.h"
#include "platform/file_interface.h"
#include "text/by_name.h"
#include "text/name_numbers.h"

// The links of the files a conversion writes: every relative HREF and SRC target (and the URL of
// a refresh line) must be a file that the run writes or that is on disk, and a "#fragment" must
// name an anchor ("ID" or "NAME") on its target page. A link is reported at the source line that
// made its written line, as the line's origin tells; a file written without origins is reported
// at its own lines. A file's links and anchors are taken as it is written, by the thread that
// writes it, which mostly waits for the pages to link; the check comes when every file is
// written.
class LinkCheck {
 public:
  // `sources` numbers the source files that origins name; it is read only by Check. Paths are
  // bytes of the code page, which must outlive the check.
  LinkCheck(platform::FileInterface& files, Diagnostics& report, const NameNumbers& sources,
            const CodePage& codePage)
      : files_(files), report_(report), sources_(sources), codePage_(codePage) {}
  LinkCheck(const LinkCheck&) = delete;
  LinkCheck& operator=(const LinkCheck&) = delete;

  // A file the run writes: its path and text, lines ending in CR LF; `firstLine` is the 1-based
  // line in the file of the text's first line; `origins`, when given, has one per line of `text`,
  // and is let go of once read.
  void AddWritten(std::string path, std::string_view text, int firstLine = 1,
                  LineOrigins origins = {});

  // A page written twice: the anchors of its first writing are gone, and a link to one of them
  // leads nowhere because of the page named twice, which is reported at its marker.
  void AddReplaced(const std::string& path);

  // Finds the construct of a source line that made a link to `target` (a reference that the
  // converter turned into a link): its offset in the line, or npos.
  using MadeLinkFinder = std::function<std::size_t(std::string_view line, std::string_view target)>;
  void FindMadeLinksWith(MadeLinkFinder finder) { madeLinkFinder_ = std::move(finder); }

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
    std::unique_ptr<Suggestions> pageNames;  // the files written into it, once a link misses one
  };
  static constexpr std::uint32_t kNoSource = std::numeric_limits<std::uint32_t>::max();
  struct Link {
    std::uint32_t file;    // in written_
    std::uint32_t source;  // in sources_; kNoSource for a place in the written file
    int line;
    int column;            // negative: that of what made the written line, the value's own unknown
    std::uint32_t target;  // in its folder's targets
    std::uint32_t previous;  // the link before it to the same target from the same folder
  };
  // InFile marks a target that is a "#fragment" alone: its fault is that of each file naming it.
  enum class Fault { InFile, None, NotFound, NoAnchor };
  // A link of the file being scanned, not yet numbered.
  struct FoundLink {
    std::string_view target;
    std::uint32_t source;
    int line;
    int column;
  };

  std::size_t FolderOf(const std::string& path);
  void AddLink(std::size_t folder, std::string_view target, std::uint32_t source, int line,
               int column);
  Fault FaultOf(Folder& folder, std::string_view target);
  static Fault TargetFault(std::string_view target, const Anchors* anchors);
  void Warn(const Link& link, Fault fault);
  std::string Suggestion(const Link& link, Fault fault);
  // `atValue` tells whether the column is that of the quoted value itself.
  int SourceColumn(const std::string& file, int line, int column, std::string_view target,
                   bool& atValue);
  const Anchors* PageAnchors(Folder& folder, std::string_view page);
  const Anchors* AnchorsOf(const std::string& key, const std::string& path);

  platform::FileInterface& files_;
  Diagnostics& report_;
  const NameNumbers& sources_;
  const CodePage& codePage_;
  std::vector<WrittenFile> written_;
  std::unordered_set<std::string> replaced_;  // by normal path
  // The names of each page's anchors, once a link misses one of them.
  std::unordered_map<const Anchors*, std::unique_ptr<Suggestions>> anchorNames_;
  std::unordered_map<std::string, std::string> sourceTexts_;  // read again for a link at fault
  MadeLinkFinder madeLinkFinder_;
  std::vector<Folder> folders_;
  ByName<std::size_t> folderIndex_;
  // Chunked: a vector that doubles copies megabytes at once, and the last doubling comes late,
  // when the pages are written and only the check is left.
  std::deque<Link> links_;
  std::unordered_map<std::string, Anchors> anchors_;  // by normal path
  std::vector<FoundLink> found_;
  std::unordered_map<std::string, bool> onDisk_;
};
