#include "convert/inline_checks.h"

#include "text/byte_string.h"

namespace {

const std::string kImageFolder = "../HelpImg/";

// The special variable names act only when defined.
constexpr const char* kSpecialVariables[] = {"prev", "next", "page", "num", "numrest"};

// Names the reference that shows an image as its icon.
std::string IconOf(std::string_view written) {
  return written.starts_with('%') ? " (the icon of '" + std::string(written) + "')" : std::string();
}

// AsciiLowerCase into a string kept from call to call.
void LowerInto(std::string_view name, std::string& lowered) {
  lowered.assign(name);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

void InlineChecks::Take(const std::vector<InlineFinding>& findings, const std::string& file,
                        int line, int column, const std::string& outputFolder,
                        const std::string& pageFile) {
  if (findings.empty()) return;
  const std::size_t source = SourceOf(file);
  const std::size_t folder = FolderOf(outputFolder, pageFile);
  for (const InlineFinding& finding : findings) {
    const Spot spot{source, line, column + static_cast<int>(finding.Offset)};
    if (finding.Kind == InlineFinding::What::Image) {
      CheckImage(finding.Name, finding.Written, spot, folder);
    } else {
      const std::size_t markup = markups_.Add(finding.Written);
      if (markup == nameOfMarkup_.size()) nameOfMarkup_.push_back(names_.Add(finding.Name));
      pending_.push_back({markup, spot, folder});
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
  if (isNew) folders_.push_back({pageFolder + kImageFolder, {}, {}, false, {}, nullptr});
  lastOutputFolder_ = outputFolder;
  lastPageFile_ = pageFile;
  lastFolder_ = index->second;
  return lastFolder_;
}

void InlineChecks::CheckUnresolved(const InlineConverter& converter, const HelpTables& tables) {
  for (const Pending& pending : pending_) {
    const std::string_view markup = markups_.Name(pending.markup);
    const std::size_t name = nameOfMarkup_[pending.markup];
    if (markup.starts_with('@')) {
      if (tables.Definitions.Values(names_.Name(name)).empty()) ReportVariable(pending, tables);
      continue;
    }
    const Resolution& resolution = ResolutionOf(converter, name);
    if (!resolution.resolved) {
      ReportReference(pending, tables);
    } else if (resolution.icon != NameNumbers::kNone && !markup.starts_with("%#")) {
      CheckImage(icons_.Name(resolution.icon), markup, pending.spot, pending.folder);
    }
  }
  pending_.clear();
  markups_.Clear();
  nameOfMarkup_.clear();
  names_.Clear();
  resolutions_.clear();
  icons_.Clear();
}

// Many references name the same few topics: each is looked up once.
const InlineChecks::Resolution& InlineChecks::ResolutionOf(const InlineConverter& converter,
                                                           std::size_t name) {
  if (resolutions_.size() <= name) resolutions_.resize(names_.Size());
  Resolution& resolution = resolutions_[name];
  if (!resolution.lookedUp) {
    resolution.lookedUp = true;
    const std::optional<std::string> icon =
        converter.ReferenceIcon(std::string(names_.Name(name)));
    resolution.resolved = icon.has_value();
    if (icon && !icon->empty()) resolution.icon = icons_.Add(*icon);
  }
  return resolution;
}

// Pages look for the lower-cased name; a name is looked up as the line writes it, since most are
// written the same way each time, and lowered only when new or missing.
void InlineChecks::CheckImage(std::string_view name, std::string_view written, const Spot& spot,
                              std::size_t folder) {
  ImageFolder& images = folders_[folder];
  const std::size_t number = images.looked.Add(name);
  if (number == images.present.size()) {
    LowerInto(name, lowered_);
    images.present.push_back(files_.FileExists(images.path + lowered_));
  }
  if (images.present[number]) return;
  LowerInto(name, lowered_);
  ReportMissingImage(lowered_, written, spot, images);
}

void InlineChecks::ReportMissingImage(const std::string& lowered, std::string_view written,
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
       "unresolved reference '" + std::string(markups_.Name(pending.markup)) + "'",
       topics_->Closest(names_.Name(nameOfMarkup_[pending.markup])));
}

void InlineChecks::ReportVariable(const Pending& pending, const HelpTables& tables) {
  if (!variables_) {
    variables_ = std::make_unique<Suggestions>();
    variables_->AddNamesOf(tables.Definitions);
    for (const char* name : kSpecialVariables) variables_->Add(name);
  }
  std::string message = "unresolved variable '" + std::string(markups_.Name(pending.markup)) + "'";
  const std::string_view name = names_.Name(nameOfMarkup_[pending.markup]);
  const std::string lowered = AsciiLowerCase(name);
  for (const char* special : kSpecialVariables) {
    if (lowered == special) message += ": it acts only with a '!def " + lowered + "'";
  }
  Warn(pending.spot, DiagnosticKind::Variable, std::move(message),
       variables_->Closest(name));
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
