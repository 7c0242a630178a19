#pragma once

#include <memory>
#include <optional>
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
// above a line, so its unresolved names wait here until the linking pass has tried again with
// every table complete. Most lines show an image or a name for later, so what each takes is kept
// small: files and folders are held once and referred to by number.
class InlineChecks {
 public:
  InlineChecks(platform::FileInterface& files, Diagnostics& report)
      : files_(files), report_(report) {}

  // What the first conversion of a page line found; the line's first byte is at `column` of
  // `line` in `file`, and the page that shows it is `pageFile` in `outputFolder`.
  void Take(const std::vector<InlineFinding>& findings, const std::string& file, int line,
            int column, const std::string& outputFolder, const std::string& pageFile);

  // After the linking pass: reports every name that it could not resolve either.
  void CheckUnresolved(const InlineConverter& converter, const HelpTables& tables);

 private:
  // A place whose file is in sources_.
  struct Spot {
    std::size_t file;
    int line;
    int column;
  };
  // Markups and names are numbered (markups_, names_): a help repeats the same few thousand. A
  // markup's kind and name follow from its bytes, so a finding keeps only its markup.
  struct Pending {
    std::size_t markup;
    Spot spot;
    std::size_t folder;  // in folders_: where the page that shows it looks for images
  };
  // What a reference name resolves to once every table is complete, looked up once per name.
  struct Resolution {
    bool lookedUp = false;
    bool resolved = false;
    std::size_t icon = NameNumbers::kNone;  // in icons_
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

  std::size_t SourceOf(const std::string& file);
  std::size_t FolderOf(const std::string& outputFolder, const std::string& pageFile);
  void CheckImage(std::string_view name, std::string_view written, const Spot& spot,
                  std::size_t folder);
  void ReportMissingImage(const std::string& lowered, std::string_view written, const Spot& spot,
                          ImageFolder& folder);
  void List(ImageFolder& folder);
  const Resolution& ResolutionOf(const InlineConverter& converter, std::size_t name);
  void ReportReference(const Pending& pending, const HelpTables& tables);
  void ReportVariable(const Pending& pending, const HelpTables& tables);
  void Warn(const Spot& spot, DiagnosticKind kind, std::string message, std::string suggestion);

  platform::FileInterface& files_;
  Diagnostics& report_;
  std::vector<Pending> pending_;
  std::vector<std::string> sources_;
  ByName<std::size_t> sourceIndex_;
  std::vector<ImageFolder> folders_;
  ByName<std::size_t> folderIndex_;  // by page folder
  std::string lastOutputFolder_;     // the page of the last line taken, and its folder
  std::string lastPageFile_;
  std::size_t lastFolder_ = 0;
  std::string lowered_;  // the lower-cased name being checked, kept to spare allocations
  NameNumbers markups_;
  std::vector<std::size_t> nameOfMarkup_;  // in names_, by markup
  NameNumbers names_;
  std::vector<Resolution> resolutions_;  // by name
  NameNumbers icons_;
  std::unique_ptr<Suggestions> topics_;
  std::unique_ptr<Suggestions> variables_;
};
