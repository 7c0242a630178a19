#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert_line.h"
#include "convert/diagnostics.h"
#include "convert/help_tables.h"
#include "convert/suggestions.h"
#include "platform/file_interface.h"
#include "text/by_name.h"
#include "text/name_numbers.h"

// The checks of what text lines show: images that are not where the pages look for them, and
// references and variables that stay unresolved. The first conversion knows only what stands
// above a line and writes back what it cannot resolve; the linking pass converts the line again
// with every table complete, and what it still cannot resolve, or the icon it now shows, is
// reported at the place of the name in the source. Most lines show an image or a name for later,
// so what each keeps until then is small: files and folders are held once and referred to by
// number.
class InlineChecks : private InlineFindings {
 public:
  // `fixesImageNames`: the run renames the images that pages show to their lower-case names.
  InlineChecks(platform::FileInterface& files, const HelpTables& tables, Diagnostics& report,
               bool fixesImageNames)
      : files_(files), tables_(tables), report_(report), fixesImageNames_(fixesImageNames) {}

  // Where a text line comes from and goes: its first byte is at `Column` of `Line` in `File`,
  // and it becomes line `PageLine` of page number `Page`, which is `PageFile` in `OutputFolder`.
  struct TextLine {
    const std::string& File;
    int Line;
    int Column;
    const std::string& OutputFolder;
    const std::string& PageFile;
    int Page;
    int PageLine;
  };

  // The scan's conversion of a text line, `trimmed`, that a page shows: its images are checked,
  // and the names it leaves to the linking pass wait for it.
  std::string FirstConversion(InlineConverter& converter, std::string_view trimmed,
                              const TextLine& textLine);

  // A heading's icon, at `offset` of the heading line that `heading` places, checked where its
  // page looks for it; references that show it are not checked again. When the run fixes image
  // names, the references rename the icon in the linking pass, so it is checked after that pass,
  // by CheckRenamedIcons.
  void HeadingIcon(std::string_view icon, std::size_t offset, const TextLine& heading);
  void CheckRenamedIcons();
  // An image of the image folder that a "#" line shows: `name` after "../HelpImg/", at `offset`
  // of the line.
  void RawLineImage(std::string_view name, std::size_t offset, const TextLine& rawLine);

  // The linking pass's conversion of a page line, `trimmed` within `line`: what the first
  // conversion of the line left to it is checked against what it does with those names.
  std::string SecondConversion(InlineConverter& converter, std::string_view line,
                               std::string_view trimmed, const PagePlace& place, int pageLine);

 private:
  // A place whose file is in sources_.
  struct Spot {
    std::uint32_t file;
    int line;
    int column;
  };
  struct HeadingIconPlace {
    std::string icon;
    Spot spot;
    std::size_t folder;
  };
  // A name the first conversion wrote back. A help has hundreds of thousands: each is kept in 28
  // bytes, its markup as the source writes it next in markups_.
  struct Pending {
    int page;
    int pageLine;
    std::uint32_t mark;  // of its "%" or "@" in the converted line
    Spot spot;
    std::uint32_t markupSize;
  };
  // The image folder of a page folder, with what is known of it: whether a file is there under
  // the lower-cased name the pages use, and the folder's files as the disk spells them.
  struct ImageFolder {
    std::string path;
    NameNumbers looked;         // the images looked for, as the lines write them
    std::vector<bool> present;  // by number in looked
    bool listed = false;
    ByName<std::string> byLowerName;  // the first file of the listing with that lower-cased name
    std::unique_ptr<Suggestions> names;
  };

  std::uint32_t SourceOf(const std::string& file);
  std::size_t FolderOf(const std::string& outputFolder, const std::string& pageFile, int page);
  void CheckImage(std::string_view name, std::string_view written, const Spot& spot,
                  std::size_t folder);
  void ReportMissingImage(const std::string& lowered, std::string_view written, const Spot& spot,
                          ImageFolder& folder);
  void List(ImageFolder& folder);
  void Found(const InlineFinding& finding) override;
  void FoundInScan(const InlineFinding& finding);
  void FoundInLinking(const InlineFinding& finding);
  bool ReachLine(int page, int pageLine);
  bool IsPendingAt(int page, int pageLine) const;
  void NextPending();
  void CheckSecondFinding(const InlineFinding& finding);
  bool IsHeadingIcon(std::string_view written) const;
  void ReportStray(std::string_view written, const Spot& spot);
  void ReportNeighbour(std::string_view markup, std::string_view sequenceStart, const Spot& spot);
  void ReportSequenceEnd(std::string_view markup, std::string_view sequenceEnd, const Spot& spot);
  void ReportReference(std::string_view markup, std::string_view name, const Spot& spot);
  void ReportEmpty(std::string_view written, std::string_view name, const Spot& spot);
  bool ShowsCommandKey(std::string_view name) const;
  void ReportVariable(std::string_view markup, std::string_view name, const Spot& spot);
  // `written`: the construct at the spot, as the source writes it; `name`: the part of it that a
  // suggestion replaces.
  void Warn(const Spot& spot, DiagnosticKind kind, std::string message, std::string suggestion,
            std::string_view written = {}, std::string_view name = {});

  platform::FileInterface& files_;
  const HelpTables& tables_;
  Diagnostics& report_;
  bool fixesImageNames_;
  std::vector<HeadingIconPlace> iconsToRename_;
  // The line being converted: in the scan, its source and folder are found with its first
  // finding; in the linking pass, its page, line and where its trimmed part starts.
  bool linking_ = false;
  const TextLine* textLine_ = nullptr;
  std::uint32_t textLineSource_ = 0;
  std::size_t textLineFolder_ = NameNumbers::kNone;
  int linkedPage_ = 0;
  int linkedLine_ = 0;
  std::size_t linkedTrimmedStart_ = 0;
  // Those the linking pass has not yet reached, in chunks: a vector that doubles copies
  // megabytes of them and touches fresh memory each time.
  std::deque<Pending> pending_;
  std::size_t nextMarkup_ = 0;  // the first one's markup in markups_
  std::vector<std::string> sources_;
  ByName<std::size_t> sourceIndex_;
  std::vector<ImageFolder> folders_;
  ByName<std::size_t> folderIndex_;        // by page folder
  std::vector<std::size_t> folderOfPage_;  // in folders_, by page number; kNone until known
  std::string lowered_;  // the lower-cased name being checked, kept to spare allocations
  // The pending markups' bytes, one after the other: appended as they come, read in turn.
  std::string markups_;
  std::unique_ptr<Suggestions> topics_;
  bool noSequenceReported_ = false;  // the help has no "!main": said at the first neighbour
  std::unique_ptr<Suggestions> variables_;
};
