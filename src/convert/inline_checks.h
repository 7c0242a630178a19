#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/convert_line.h"
#include "convert/diagnostics.h"
#include "convert/help_tables.h"
#include "convert/suggestions.h"
#include "platform/file_interface.h"

// The checks of what text lines show: images that are not where the pages look for them, and
// references and variables that stay unresolved. The first conversion knows only what stands
// above a line, so its unresolved names wait here until the linking pass has tried again with
// every table complete.
class InlineChecks {
 public:
  InlineChecks(platform::FileInterface& files, Diagnostics& report)
      : files_(files), report_(report) {}

  // What the first conversion of a page line found; `place` is the line's first byte, `pageFolder`
  // the folder of the page that shows it.
  void Take(const std::vector<InlineFinding>& findings, const SourcePlace& place,
            const std::string& pageFolder);

  // After the linking pass: reports every name that it could not resolve either.
  void CheckUnresolved(const InlineConverter& converter, const HelpTables& tables);

 private:
  struct Pending {
    InlineFinding finding;
    SourcePlace place;
    std::string pageFolder;
  };

  void CheckImage(const std::string& name, const std::string& written, const SourcePlace& place,
                  const std::string& pageFolder);
  void ReportReference(const Pending& pending, const HelpTables& tables);
  void ReportVariable(const Pending& pending, const HelpTables& tables);
  const Suggestions& ImageNamesIn(const std::string& folder);

  platform::FileInterface& files_;
  Diagnostics& report_;
  std::vector<Pending> pending_;
  std::map<std::string, bool> imageFound_;  // by path, so that a page full of one image asks once
  std::map<std::string, std::vector<std::string>> folderFiles_;
  std::map<std::string, Suggestions> folderSuggestions_;
  std::unique_ptr<Suggestions> topics_;
  std::unique_ptr<Suggestions> variables_;
};
