#include "convert/inline_checks.h"

#include <array>
#include <utility>

#include "text/byte_string.h"
#include "text/str_function.h"

namespace {

const std::string kImageFolder = "../HelpImg/";

// The special variable names act only when defined.
constexpr const char* kSpecialVariables[] = {"prev", "next", "page", "num", "numrest"};

// Names the reference that shows an image as its icon.
std::string IconOf(std::string_view written) {
  return written.starts_with('%') ? " (the icon of '" + std::string(written) + "')" : std::string();
}

// "'text'": a name as the messages quote it.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '\'').append(text).append(1, '\'');
  return quoted;
}

// AsciiLowerCase into a string kept from call to call.
void LowerInto(std::string_view name, std::string& lowered) {
  lowered.assign(name);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

std::string InlineChecks::FirstConversion(InlineConverter& converter, std::string_view trimmed,
                                          const TextLine& textLine) {
  linking_ = false;
  textLine_ = &textLine;
  textLineFolder_ = NameNumbers::kNone;
  std::string converted = converter.FirstConversion(trimmed, this);
  textLine_ = nullptr;
  return converted;
}

void InlineChecks::Found(const InlineFinding& finding) {
  if (linking_) {
    FoundInLinking(finding);
  } else {
    FoundInScan(finding);
  }
}

void InlineChecks::FoundInScan(const InlineFinding& finding) {
  // Most lines find nothing: what a finding needs of its line is looked up once it comes.
  if (textLineFolder_ == NameNumbers::kNone) {
    textLineSource_ = SourceOf(textLine_->File);
    textLineFolder_ = FolderOf(textLine_->OutputFolder, textLine_->PageFile, textLine_->Page);
  }
  const Spot spot{textLineSource_, textLine_->Line,
                  textLine_->Column + static_cast<int>(finding.Offset)};
  switch (finding.Kind) {
    case InlineFinding::What::Image:
      if (!IsHeadingIcon(finding.Written))
        CheckImage(finding.Name, finding.Written, spot, textLineFolder_);
      return;
    case InlineFinding::What::Stray:
      ReportStray(finding.Written, spot);
      return;
    case InlineFinding::What::Empty:
      ReportEmpty(finding.Written, finding.Name, spot);
      return;
    default:
      break;
  }
  pending_.push_back({textLine_->Page, textLine_->PageLine,
                      static_cast<std::uint32_t>(finding.WrittenBackAt), spot,
                      static_cast<std::uint32_t>(finding.Written.size())});
  markups_.append(finding.Written);
}

std::uint32_t InlineChecks::SourceOf(const std::string& file) {
  if (!sources_.empty() && sources_.back() == file) {
    return static_cast<std::uint32_t>(sources_.size() - 1);
  }
  const auto [index, isNew] = sourceIndex_.try_emplace(file, sources_.size());
  if (isNew) sources_.push_back(file);
  return static_cast<std::uint32_t>(index->second);
}

std::size_t InlineChecks::FolderOf(const std::string& outputFolder, const std::string& pageFile,
                                   int page) {
  const auto number = static_cast<std::size_t>(page);
  if (folderOfPage_.size() <= number) folderOfPage_.resize(number + 1, NameNumbers::kNone);
  std::size_t& folder = folderOfPage_[number];
  if (folder == NameNumbers::kNone) {
    const std::string pageFolder = outputFolder + FolderPart(pageFile, tables_.Code);
    const auto [index, isNew] = folderIndex_.try_emplace(pageFolder, folders_.size());
    if (isNew) folders_.push_back({pageFolder + kImageFolder, {}, {}, false, {}, nullptr});
    folder = index->second;
  }
  return folder;
}

std::string InlineChecks::SecondConversion(InlineConverter& converter, std::string_view line,
                                           std::string_view trimmed, const PagePlace& place,
                                           int pageLine) {
  if (!ReachLine(place.Number, pageLine)) return converter.SecondConversion(trimmed, place);
  linking_ = true;
  linkedPage_ = place.Number;
  linkedLine_ = pageLine;
  linkedTrimmedStart_ = static_cast<std::size_t>(trimmed.data() - line.data());
  return converter.SecondConversion(trimmed, place, this);
}

// What the linking pass finds and what the first conversion left come in the order of the line;
// names that a value brought into the line match nothing.
void InlineChecks::FoundInLinking(const InlineFinding& finding) {
  const std::size_t mark = linkedTrimmedStart_ + finding.Offset;
  while (IsPendingAt(linkedPage_, linkedLine_) && pending_.front().mark < mark) {
    NextPending();
  }
  if (IsPendingAt(linkedPage_, linkedLine_) && pending_.front().mark == mark) {
    CheckSecondFinding(finding);
  }
}

// Goes past what earlier lines left, and tells whether this one left anything.
bool InlineChecks::ReachLine(int page, int pageLine) {
  while (!pending_.empty() &&
         std::pair(pending_.front().page, pending_.front().pageLine) < std::pair(page, pageLine)) {
    NextPending();
  }
  return IsPendingAt(page, pageLine);
}

bool InlineChecks::IsPendingAt(int page, int pageLine) const {
  return !pending_.empty() && pending_.front().page == page &&
         pending_.front().pageLine == pageLine;
}

void InlineChecks::NextPending() {
  nextMarkup_ += pending_.front().markupSize;
  pending_.pop_front();
}

// The next pending name is met as `finding`: a written-back variable as a variable again, a
// reference as a reference, or as the icon it shows once resolved. A "%#" reference showed no icon
// in the first conversion, and shows it now, since its "#" was not written back.
void InlineChecks::CheckSecondFinding(const InlineFinding& finding) {
  const Pending& pending = pending_.front();
  const std::string_view markup =
      std::string_view(markups_).substr(nextMarkup_, pending.markupSize);
  const bool variable = markup.starts_with('@');
  switch (finding.Kind) {
    case InlineFinding::What::Variable:
      if (variable) ReportVariable(markup, finding.Name, pending.spot);
      break;
    case InlineFinding::What::Reference:
      if (!variable) ReportReference(markup, finding.Name, pending.spot);
      break;
    case InlineFinding::What::Image:
      if (!variable && !IsHeadingIcon(markup)) {
        CheckImage(finding.Name, markup, pending.spot,
                   folderOfPage_[static_cast<std::size_t>(linkedPage_)]);
      }
      break;
    case InlineFinding::What::Neighbour:
      if (variable) ReportNeighbour(markup, finding.Name, pending.spot);
      break;
    case InlineFinding::What::SequenceEnd:
      if (variable) ReportSequenceEnd(markup, finding.Name, pending.spot);
      break;
    case InlineFinding::What::Stray:
    case InlineFinding::What::Empty:
      break;
  }
}

// A reference's icon that a heading of this help names is checked at that heading, once. A "+"
// reference looks among the associations only in the scan; written back without its prefixes, it
// finds the headings in the linking pass.
bool InlineChecks::IsHeadingIcon(std::string_view written) const {
  if (!written.starts_with('%') || written.size() < 2) return false;
  std::string_view topic = written.substr(1, written.size() - 2);
  if (topic.starts_with('#') || topic.starts_with('@')) topic.remove_prefix(1);
  if (topic.starts_with('+')) {
    if (!linking_) return false;
    topic.remove_prefix(1);
  }
  return !tables_.IndexEntries.Values(topic).empty();
}

void InlineChecks::HeadingIcon(std::string_view icon, std::size_t offset, const TextLine& heading) {
  const Spot spot{SourceOf(heading.File), heading.Line, heading.Column + static_cast<int>(offset)};
  const std::size_t folder = FolderOf(heading.OutputFolder, heading.PageFile, heading.Page);
  if (fixesImageNames_) {
    iconsToRename_.push_back({std::string(icon), spot, folder});
    return;
  }
  CheckImage(icon, icon, spot, folder);
}

// Looked for afresh: the disk has changed since the scan.
void InlineChecks::CheckRenamedIcons() {
  for (const HeadingIconPlace& place : iconsToRename_) {
    ImageFolder& images = folders_[place.folder];
    LowerInto(place.icon, lowered_);
    if (files_.FileExists(images.path + lowered_)) continue;
    images.listed = false;
    images.byLowerName = {};
    ReportMissingImage(lowered_, place.icon, place.spot, images);
  }
  iconsToRename_.clear();
}

// A "#" line names its image as the browser asks for it, letter case and all.
void InlineChecks::RawLineImage(std::string_view name, std::size_t offset,
                                const TextLine& rawLine) {
  ImageFolder& folder = folders_[FolderOf(rawLine.OutputFolder, rawLine.PageFile, rawLine.Page)];
  if (files_.FileExists(folder.path + std::string(name))) return;
  const Spot spot{SourceOf(rawLine.File), rawLine.Line, rawLine.Column + static_cast<int>(offset)};
  List(folder);
  const auto differently = folder.byLowerName.find(AsciiLowerCase(name));
  if (differently != folder.byLowerName.end()) {
    Warn(spot, DiagnosticKind::Image,
         "image '" + std::string(name) + "' is named '" + differently->second + "' in '" +
             kImageFolder + "': a case-sensitive web server will not find it",
         {}, kImageFolder + std::string(name));
    return;
  }
  Warn(spot, DiagnosticKind::Image,
       "image '" + std::string(name) + "' not found in '" + kImageFolder + "'",
       folder.names->Closest(name), kImageFolder + std::string(name), name);
}

// What the mark drops, and how the page writes the character itself.
void InlineChecks::ReportStray(std::string_view written, const Spot& spot) {
  if (written == "@") {
    Warn(spot, DiagnosticKind::StrayMarkup,
         "'@' at the end of a line is dropped; write '&#64;' for an at sign", {});
    return;
  }
  if (written.starts_with('@')) {
    Warn(spot, DiagnosticKind::StrayMarkup,
         "'@' opens a variable that no '@' closes: the page shows the rest of the line with "
         "'@@' at its end; write '&#64;' for an at sign",
         {});
    return;
  }
  // A word right behind the "%" that names a topic was likely meant as a reference.
  const std::string_view rest = written.substr(1);
  const std::string_view word = rest.substr(0, rest.find_first_of(" \t.,;:!?()\"'"));
  std::string suggestion;
  if (!word.empty() &&
      (!tables_.IndexEntries.Values(word).empty() || !tables_.Associations.Values(word).empty())) {
    suggestion.append("%").append(word).append("%");
  }
  Warn(spot, DiagnosticKind::StrayMarkup,
       "'%' opens no reference: the rest of the line is dropped; write '&#37;' for a percent "
       "sign",
       std::move(suggestion));
}

// "#" leaves the title out: what remains is the command's key, which only a heading gives.
void InlineChecks::ReportEmpty(std::string_view written, std::string_view name, const Spot& spot) {
  Warn(spot, DiagnosticKind::Reference,
       Quoted(written) + " writes nothing: '#' leaves out the title, and '" + std::string(name) +
           "' is a command that no heading shows, so it has no key to show; write '%" +
           std::string(name) + "%' for its title",
       {}, written);
}

// Outside the reading sequence a neighbour link writes nothing. Without any "!main" that holds for
// every page: said once.
void InlineChecks::ReportNeighbour(std::string_view markup, std::string_view sequenceStart,
                                   const Spot& spot) {
  if (sequenceStart.empty()) {
    if (noSequenceReported_) return;
    noSequenceReported_ = true;
    Warn(spot, DiagnosticKind::Sequence,
         Quoted(markup) +
             " writes nothing, here and on every page: the help has no '!main', so no page is "
             "in the reading sequence (put '!main' on its first page)",
         {}, markup);
    return;
  }
  Warn(spot, DiagnosticKind::Sequence,
       Quoted(markup) +
           " writes nothing: its page is outside the reading sequence, which starts at page '" +
           std::string(sequenceStart) + "' (the last '!main')",
       {}, markup);
}

void InlineChecks::ReportSequenceEnd(std::string_view markup, std::string_view sequenceEnd,
                                     const Spot& spot) {
  Warn(spot, DiagnosticKind::Sequence,
       Quoted(markup) + " links back to page '" + std::string(sequenceEnd) +
           "', which ends the reading sequence with '!mainend': its own '@next@' writes "
           "nothing, but the pages after it are linked again",
       {}, markup);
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
    // The third parameter renames what image marks and references show; a heading's own icon
    // only through a reference that shows it.
    const bool renamedByParameter = written.starts_with('@') || written.starts_with('%');
    Warn(spot, DiagnosticKind::Image,
         "image '" + lowered + "' is named '" + differently->second + "' in '" + kImageFolder +
             "'" + IconOf(written) + ": a case-sensitive web server will not find it" +
             (renamedByParameter
                  ? " (--fix-image-names, or a third parameter, renames the images to lower case)"
                  : ""),
         {}, written);
    return;
  }
  Warn(spot, DiagnosticKind::Image,
       "image '" + lowered + "' not found in '" + kImageFolder + "'" + IconOf(written),
       folder.names->Closest(lowered), written, lowered);
}

// The folder's files, read once when the first image is missing from it.
void InlineChecks::List(ImageFolder& folder) {
  if (folder.listed) return;
  folder.listed = true;
  folder.names = std::make_unique<Suggestions>(tables_.Code);
  for (const std::string& file : files_.FileNames(folder.path)) {
    folder.byLowerName.try_emplace(AsciiLowerCase(file), file);
    folder.names->Add(file);
  }
}

void InlineChecks::ReportReference(std::string_view markup, std::string_view name,
                                   const Spot& spot) {
  // No topic holds a blank: two "%" around words are percent signs.
  if (name.find_first_of(" \t") != std::string_view::npos) {
    Warn(spot, DiagnosticKind::StrayMarkup,
         Quoted(markup) +
             " is no reference, since a name holds no blank: the page shows it in bold; write "
             "'&#37;' for a percent sign",
         {});
    return;
  }
  if (!topics_) {
    topics_ = std::make_unique<Suggestions>(tables_.Code);
    topics_->AddNamesOf(tables_.IndexEntries);
    topics_->AddNamesOf(tables_.Associations);
    for (const std::string& command : tables_.CaptionNames) topics_->Add(command);
    topics_->AddNamesOf(tables_.Shortcuts);
  }
  std::string closest = topics_->Closest(name);
  // "%#" shows only the command's key: a name without one would write nothing.
  if (markup.starts_with("%#") && !closest.empty() && !ShowsCommandKey(closest)) closest.clear();
  Warn(spot, DiagnosticKind::Reference, "unresolved reference '" + std::string(markup) + "'",
       std::move(closest), markup, name);
}

bool InlineChecks::ShowsCommandKey(std::string_view name) const {
  std::string_view value = tables_.IndexEntries.Values(name);
  if (value.empty()) value = tables_.Associations.Values(name);
  std::array<std::string_view, kFieldSlots> fields;
  const int count = SplitFields(value, ';', fields.data(), kFieldSlots - 1, true, tables_.Code);
  return count >= 3 && !fields[2].empty();
}

void InlineChecks::ReportVariable(std::string_view markup, std::string_view name,
                                  const Spot& spot) {
  if (!variables_) {
    variables_ = std::make_unique<Suggestions>(tables_.Code);
    variables_->AddNamesOf(tables_.Definitions);
    for (const char* special : kSpecialVariables) variables_->Add(special);
  }
  std::string message = "unresolved variable '" + std::string(markup) + "'";
  const std::string lowered = AsciiLowerCase(name);
  for (const char* special : kSpecialVariables) {
    if (lowered == special) message += ": it acts only with a '!def " + lowered + "'";
  }
  Warn(spot, DiagnosticKind::Variable, std::move(message), variables_->Closest(name), markup, name);
}

void InlineChecks::Warn(const Spot& spot, DiagnosticKind kind, std::string message,
                        std::string suggestion, std::string_view written, std::string_view name) {
  const std::string& file = sources_[spot.file];
  Diagnostic warning{{file, spot.line, spot.column, static_cast<int>(written.size())},
                     Severity::Warning,
                     kind,
                     std::move(message),
                     std::move(suggestion),
                     {},
                     {}};
  // The name as the markup writes it, in whatever letter case; it ends the markup but for marks.
  const std::size_t at = warning.Suggestion.empty() || name.empty()
                             ? std::string::npos
                             : AsciiLowerCase(written).rfind(AsciiLowerCase(name));
  if (at != std::string::npos) {
    warning.Replaced = {file, spot.line, spot.column + static_cast<int>(at),
                        static_cast<int>(name.size())};
  }
  report_.Report(std::move(warning));
}
