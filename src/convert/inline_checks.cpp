#include "convert/inline_checks.h"

#include "text/byte_string.h"

namespace {

const std::string kImageFolder = "../HelpImg/";

// The special variable names act only when defined.
constexpr const char* kSpecialVariables[] = {"prev", "next", "page", "num", "numrest"};

SourcePlace PlaceOf(const SourcePlace& line, std::size_t offset) {
  return {line.File, line.Line, line.Column + static_cast<int>(offset)};
}

// Names the reference that shows an image as its icon.
std::string IconOf(const std::string& written) {
  return written.starts_with('%') ? " (the icon of '" + written + "')" : std::string();
}

}  // namespace

void InlineChecks::Take(const std::vector<InlineFinding>& findings, const SourcePlace& place,
                        const std::string& pageFolder) {
  for (const InlineFinding& finding : findings) {
    const SourcePlace at = PlaceOf(place, finding.Offset);
    if (finding.Kind == InlineFinding::What::Image) {
      CheckImage(finding.Name, finding.Written, at, pageFolder);
    } else {
      pending_.push_back({finding, at, pageFolder});
    }
  }
}

void InlineChecks::CheckUnresolved(const InlineConverter& converter, const HelpTables& tables) {
  for (const Pending& pending : pending_) {
    if (pending.finding.Kind == InlineFinding::What::Variable) {
      if (tables.Definitions.Values(pending.finding.Name).empty()) ReportVariable(pending, tables);
      continue;
    }
    const std::optional<std::string> icon = converter.ReferenceIcon(pending.finding.Name);
    if (!icon) {
      ReportReference(pending, tables);
    } else if (!icon->empty() && !pending.finding.Written.starts_with("%#")) {
      CheckImage(*icon, pending.finding.Written, pending.place, pending.pageFolder);
    }
  }
  pending_.clear();
}

void InlineChecks::CheckImage(const std::string& name, const std::string& written,
                              const SourcePlace& place, const std::string& pageFolder) {
  const std::string folder = pageFolder + kImageFolder;
  const std::string lowered = AsciiLowerCase(name);
  const auto [known, isNew] = imageFound_.try_emplace(folder + lowered, false);
  if (isNew) known->second = files_.FileExists(folder + lowered);
  if (known->second) return;

  const auto [files, listed] = folderFiles_.try_emplace(folder);
  if (listed) files->second = files_.FileNames(folder);
  for (const std::string& file : files->second) {
    if (AsciiLowerCase(file) != lowered) continue;
    report_.Report({place,
                    Severity::Warning,
                    DiagnosticKind::Image,
                    "image '" + lowered + "' is named '" + file + "' in '" + kImageFolder + "'" +
                        IconOf(written) +
                        ": a case-sensitive web server will not find it (a third parameter "
                        "renames the images to lower case)",
                    {},
                    {},
                    {}});
    return;
  }
  report_.Report({place,
                  Severity::Warning,
                  DiagnosticKind::Image,
                  "image '" + lowered + "' not found in '" + kImageFolder + "'" + IconOf(written),
                  ImageNamesIn(folder).Closest(lowered),
                  {},
                  {}});
}

const Suggestions& InlineChecks::ImageNamesIn(const std::string& folder) {
  const auto [suggestions, isNew] = folderSuggestions_.try_emplace(folder);
  if (isNew) {
    for (const std::string& file : folderFiles_[folder]) suggestions->second.Add(file);
  }
  return suggestions->second;
}

void InlineChecks::ReportReference(const Pending& pending, const HelpTables& tables) {
  if (!topics_) {
    topics_ = std::make_unique<Suggestions>();
    topics_->AddNamesOf(tables.IndexEntries);
    topics_->AddNamesOf(tables.Associations);
    topics_->AddNamesOf(tables.Captions);
    topics_->AddNamesOf(tables.Shortcuts);
  }
  report_.Report({pending.place,
                  Severity::Warning,
                  DiagnosticKind::Reference,
                  "unresolved reference '" + pending.finding.Written + "'",
                  topics_->Closest(pending.finding.Name),
                  {},
                  {}});
}

void InlineChecks::ReportVariable(const Pending& pending, const HelpTables& tables) {
  if (!variables_) {
    variables_ = std::make_unique<Suggestions>();
    variables_->AddNamesOf(tables.Definitions);
    for (const char* name : kSpecialVariables) variables_->Add(name);
  }
  std::string message = "unresolved variable '" + pending.finding.Written + "'";
  const std::string lowered = AsciiLowerCase(pending.finding.Name);
  for (const char* special : kSpecialVariables) {
    if (lowered == special) message += ": it acts only with a '!def " + lowered + "'";
  }
  report_.Report({pending.place,
                  Severity::Warning,
                  DiagnosticKind::Variable,
                  message,
                  variables_->Closest(pending.finding.Name),
                  {},
                  {}});
}
