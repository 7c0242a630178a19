#include "convert/inline_checks.h"

#include "text/byte_string.h"

namespace {

const std::string kImageFolder = "../HelpImg/";

// The special variable names act only when defined.
constexpr const char* kSpecialVariables[] = {"prev", "next", "page", "num", "numrest"};

// Names the reference that shows an image as its icon.
std::string IconOf(const std::string& written) {
  return written.starts_with('%') ? " (the icon of '" + written + "')" : std::string();
}

// AsciiLowerCase into a string kept from call to call.
void LowerInto(std::string_view name, std::string& lowered) {
  lowered.assign(name);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

void InlineChecks::Take(const std::vector<InlineFinding>& findings, const SourcePlace& place,
                        const std::string& outputFolder, const std::string& pageFile) {
  if (findings.empty()) return;
  const std::size_t file = SourceOf(place.File);
  const std::size_t folder = FolderOf(outputFolder, pageFile);
  for (const InlineFinding& finding : findings) {
    const Spot spot{file, place.Line, place.Column + static_cast<int>(finding.Offset)};
    if (finding.Kind == InlineFinding::What::Image) {
      CheckImage(finding.Name, finding.Written, spot, folder);
    } else {
      pending_.push_back({finding, spot, folder});
    }
  }
}

std::size_t InlineChecks::SourceOf(const std::string& file) {
  if (!sources_.empty() && sources_.back() == file) return sources_.size() - 1;
  const auto [index, isNew] = sourceIndex_.try_emplace(file, sources_.size());
  if (isNew) sources_.push_back(file);
  return index->second;
}

// A page's lines come one after the other: the folder of the last one is at hand.
std::size_t InlineChecks::FolderOf(const std::string& outputFolder, const std::string& pageFile) {
  if (!folders_.empty() && pageFile == lastPageFile_ && outputFolder == lastOutputFolder_) {
    return lastFolder_;
  }
  const std::string pageFolder = outputFolder + FolderPart(pageFile);
  const auto [index, isNew] = folderIndex_.try_emplace(pageFolder, folders_.size());
  if (isNew) folders_.push_back({pageFolder + kImageFolder, {}, false, {}, nullptr});
  lastOutputFolder_ = outputFolder;
  lastPageFile_ = pageFile;
  lastFolder_ = index->second;
  return lastFolder_;
}

void InlineChecks::CheckUnresolved(const InlineConverter& converter, const HelpTables& tables) {
  for (const Pending& pending : pending_) {
    if (pending.finding.Kind == InlineFinding::What::Variable) {
      if (tables.Definitions.Values(pending.finding.Name).empty()) ReportVariable(pending, tables);
      continue;
    }
    const std::optional<std::string> icon = ReferenceIconOf(converter, pending.finding.Name);
    if (!icon) {
      ReportReference(pending, tables);
    } else if (!icon->empty() && !pending.finding.Written.starts_with("%#")) {
      CheckImage(*icon, pending.finding.Written, pending.spot, pending.folder);
    }
  }
  pending_.clear();
  icons_.clear();
}

// Many references name the same few topics: each is looked up once, up to a bound that keeps a
// help full of unknown names from holding them all.
std::optional<std::string> InlineChecks::ReferenceIconOf(const InlineConverter& converter,
                                                         const std::string& name) {
  constexpr std::size_t kKeptIcons = 1 << 16;
  const auto known = icons_.find(name);
  if (known != icons_.end()) return known->second;
  std::optional<std::string> icon = converter.ReferenceIcon(name);
  if (icons_.size() < kKeptIcons) icons_.emplace(name, icon);
  return icon;
}

void InlineChecks::CheckImage(std::string_view name, const std::string& written, const Spot& spot,
                              std::size_t folder) {
  ImageFolder& images = folders_[folder];
  LowerInto(name, lowered_);
  auto known = images.present.find(lowered_);
  if (known == images.present.end()) {
    known = images.present.emplace(lowered_, files_.FileExists(images.path + lowered_)).first;
  }
  if (!known->second) ReportMissingImage(lowered_, written, spot, images);
}

void InlineChecks::ReportMissingImage(const std::string& lowered, const std::string& written,
                                      const Spot& spot, ImageFolder& folder) {
  List(folder);
  const auto differently = folder.byLowerName.find(lowered);
  if (differently != folder.byLowerName.end()) {
    Warn(spot, DiagnosticKind::Image,
         "image '" + lowered + "' is named '" + differently->second + "' in '" + kImageFolder +
             "'" + IconOf(written) +
             ": a case-sensitive web server will not find it (a third parameter renames the "
             "images to lower case)",
         {});
    return;
  }
  Warn(spot, DiagnosticKind::Image,
       "image '" + lowered + "' not found in '" + kImageFolder + "'" + IconOf(written),
       folder.names->Closest(lowered));
}

// The folder's files, read once when the first image is missing from it.
void InlineChecks::List(ImageFolder& folder) {
  if (folder.listed) return;
  folder.listed = true;
  folder.names = std::make_unique<Suggestions>();
  for (const std::string& file : files_.FileNames(folder.path)) {
    folder.byLowerName.try_emplace(AsciiLowerCase(file), file);
    folder.names->Add(file);
  }
}

void InlineChecks::ReportReference(const Pending& pending, const HelpTables& tables) {
  if (!topics_) {
    topics_ = std::make_unique<Suggestions>();
    topics_->AddNamesOf(tables.IndexEntries);
    topics_->AddNamesOf(tables.Associations);
    topics_->AddNamesOf(tables.Captions);
    topics_->AddNamesOf(tables.Shortcuts);
  }
  Warn(pending.spot, DiagnosticKind::Reference,
       "unresolved reference '" + pending.finding.Written + "'",
       topics_->Closest(pending.finding.Name));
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
  Warn(pending.spot, DiagnosticKind::Variable, std::move(message),
       variables_->Closest(pending.finding.Name));
}

void InlineChecks::Warn(const Spot& spot, DiagnosticKind kind, std::string message,
                        std::string suggestion) {
  report_.Report({{sources_[spot.file], spot.line, spot.column},
                  Severity::Warning,
                  kind,
                  std::move(message),
                  std::move(suggestion),
                  {},
                  {}});
}
