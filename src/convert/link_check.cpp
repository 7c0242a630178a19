#include "convert/link_check.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "text/byte_string.h"
#include "text/text_lines.h"

namespace {

constexpr std::string_view kImageFolder = "../HelpImg/";

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'z');
}

// The attributes a link or an anchor is read from.
enum class Attribute { None, Link, Anchor, RefreshUrl };

struct AttributeName {
  std::string_view name;  // lower case
  Attribute kind;
};

// The one attribute name of interest that ends in this letter (either case): most "=" of a page
// follow some other attribute, and the letter before them rules them out.
AttributeName AttributeEndingIn(char last) {
  switch (last | 0x20) {
    case 'f':
      return {"href", Attribute::Link};
    case 'c':
      return {"src", Attribute::Link};
    case 'd':
      return {"id", Attribute::Anchor};
    case 'e':
      return {"name", Attribute::Anchor};
    case 'l':
      return {"url", Attribute::RefreshUrl};
    default:
      return {{}, Attribute::None};
  }
}

// Whether the attribute name `name` (lower case letters) ends right before `equals`, as a word.
// A byte and 0x20 give a lower-case letter only when the byte is that letter in either case.
bool NameBefore(std::string_view line, std::size_t equals, std::string_view name) {
  if (equals < name.size()) return false;
  const std::size_t start = equals - name.size();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if ((line[start + i] | 0x20) != name[i]) return false;
  }
  if (start == 0) return true;
  const char before = line[start - 1];
  return !(IsAsciiAlphanumeric(before) || before == '-' || before == '_');
}

// The quoted value behind `equals`; none when it is not quoted.
std::optional<std::string_view> QuotedValue(std::string_view line, std::size_t equals) {
  if (equals + 1 >= line.size() || line[equals + 1] != '"') return std::nullopt;
  const std::size_t valueStart = equals + 2;
  const std::size_t close = line.find('"', valueStart);
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(valueStart, close - valueStart);
}

// Calls onAttribute(kind, value, column of the name) for every HREF, SRC, ID and NAME, and for
// the URL inside a refresh line's CONTENT. The value is a view into the line.
template <typename OnAttribute>
void ForEachAttribute(std::string_view line, OnAttribute onAttribute) {
  for (std::size_t equals = line.find('='); equals != std::string_view::npos;
       equals = line.find('=', equals + 1)) {
    if (equals == 0) continue;
    const AttributeName attribute = AttributeEndingIn(line[equals - 1]);
    if (attribute.kind == Attribute::None || !NameBefore(line, equals, attribute.name)) continue;
    const std::size_t column = equals - attribute.name.size();
    if (attribute.kind == Attribute::RefreshUrl) {
      const std::size_t stop = line.find_first_of("\"'", equals + 1);
      const std::size_t end = stop == std::string_view::npos ? line.size() : stop;
      onAttribute(Attribute::Link, line.substr(equals + 1, end - equals - 1), column);
    } else if (const auto value = QuotedValue(line, equals)) {
      onAttribute(attribute.kind, *value, column);
    }
  }
}

bool IsSchemeCharacter(char c) {
  return IsAsciiAlphanumeric(c) || c == '+' || c == '-' || c == '.';
}

// Most targets have no ":" at all, so it is looked for first.
bool HasScheme(std::string_view target) {
  const std::size_t colon = target.find(':');
  return colon != std::string_view::npos && colon > 0 &&
         std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon),
                     IsSchemeCharacter);
}

// Relative targets are checked; external schemes and absolute paths are not, nor the images of
// image marks and reference icons, which have a check of their own.
bool IsChecked(std::string_view target) {
  return !target.empty() && !target.starts_with(kImageFolder) && target[0] != '/' &&
         target[0] != '\\' && !HasScheme(target);
}

// Whether the path is its own normal form: no "\\", and no empty, "." or ".." part but for the
// root, as most paths of a help are.
bool IsNormal(std::string_view path) {
  if (path.find('\\') != std::string_view::npos) return false;
  std::size_t start = path.starts_with('/') ? 1 : 0;
  if (start == path.size()) return true;
  while (true) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// The path with "." and ".." taken out and "\" read as "/", so that two spellings of one file
// compare equal.
std::string NormalPath(std::string_view path) {
  if (IsNormal(path)) return std::string(path);
  std::vector<std::string> parts;
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.emplace_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  std::string normal = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) normal += (i > 0 ? "/" : "") + parts[i];
  return normal;
}

// A target's path part: without its "#fragment" and "?query"; empty for the page itself.
std::string_view PathPart(std::string_view target) {
  return target.substr(0, std::min(target.find('#'), target.find('?')));
}

// The next line of a written text, taken off its front. Lines end in CR LF; a lone LF or CR is
// part of the line that holds it, as it was in the list the text was made from.
std::string_view CutWrittenLine(std::string_view& text) {
  const std::size_t end = text.find("\r\n");
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  return line;
}

}  // namespace

void LinkCheck::AddWritten(std::string path, std::string_view text, int firstLine,
                           LineOrigins origins) {
  const std::size_t folder = FolderOf(path);
  // A file written twice keeps the anchors of its last writing.
  Anchors& anchors = anchors_[NormalPath(path)];
  if (firstLine == 1) anchors.Clear();
  written_.push_back({std::move(path), folder, &anchors});
  // The file's links are gathered first and numbered after: a help links all over, each target's
  // slot is far in memory, and meanwhile they come into the caches together.
  NameNumbers& targets = folders_[folder].targets;
  found_.clear();
  const auto find = [&](std::string_view target, std::uint32_t source, int line, int column) {
    targets.Prefetch(target);
    found_.push_back({target, source, line, column});
  };
  int line = firstLine;
  std::size_t index = 0;
  for (std::string_view rest = text; !rest.empty(); ++line, ++index) {
    const std::string_view written = CutWrittenLine(rest);
    const LineOrigin* origin = index < origins.size() ? &origins[index] : nullptr;
    if (origin != nullptr && origin->NoLinksOrAnchors) continue;
    ForEachAttribute(written, [&](Attribute kind, std::string_view value, std::size_t column) {
      if (kind == Attribute::Anchor) {
        anchors.Add(value);
      } else if (origin == nullptr) {
        if (IsChecked(value)) find(value, kNoSource, line, static_cast<int>(column) + 1);
      } else if (!origin->Quiet && IsChecked(value)) {
        // Within the part written as the source writes it, the value's own column; else the
        // column of what made the line.
        const auto offset = static_cast<std::size_t>(value.data() - written.data());
        // A column that is only the construct's is kept negative: Warn looks for the value in the
        // source line first.
        const int sourceColumn =
            offset < origin->Verbatim ? origin->Column + static_cast<int>(offset) : -origin->Column;
        find(value, origin->File, origin->Line, sourceColumn);
      }
    });
  }
  for (const FoundLink& link : found_) {
    AddLink(folder, link.target, link.source, link.line, link.column);
  }
}

void LinkCheck::AddLink(std::size_t folder, std::string_view target, std::uint32_t source, int line,
                        int column) {
  Folder& from = folders_[folder];
  const std::size_t number = from.targets.Add(target);
  if (number == from.lastLink.size()) from.lastLink.push_back(kNoLink);
  const auto index = static_cast<std::uint32_t>(links_.size());
  links_.push_back({static_cast<std::uint32_t>(written_.size() - 1), source, line, column,
                    static_cast<std::uint32_t>(number), from.lastLink[number]});
  from.lastLink[number] = index;
}

std::size_t LinkCheck::FolderOf(const std::string& path) {
  const std::string folder = FolderPart(path, codePage_);
  const auto [index, isNew] = folderIndex_.try_emplace(folder, folders_.size());
  if (isNew) folders_.push_back({folder, {}, {}, {}, {}, {}});
  return index->second;
}

void LinkCheck::AddReplaced(const std::string& path) {
  replaced_.insert(NormalPath(path));
}

void LinkCheck::Check() {
  // The links at fault, by their place in links_: they are reported in the order written.
  std::vector<std::pair<std::uint32_t, Fault>> faulty;
  for (Folder& folder : folders_) {
    for (std::size_t target = 0; target < folder.targets.Size(); ++target) {
      const std::string_view name = folder.targets.Name(target);
      const Fault fault = FaultOf(folder, name);
      if (fault == Fault::None) continue;
      for (std::uint32_t link = folder.lastLink[target]; link != kNoLink;
           link = links_[link].previous) {
        const Fault linkFault =
            fault == Fault::InFile ? TargetFault(name, written_[links_[link].file].anchors) : fault;
        if (linkFault != Fault::None) faulty.emplace_back(link, linkFault);
      }
    }
  }
  std::sort(faulty.begin(), faulty.end());
  for (const auto& [link, fault] : faulty) Warn(links_[link], fault);
  links_.clear();
  for (Folder& folder : folders_) {
    folder.targets.Clear();
    folder.lastLink.clear();
    folder.pages.Clear();
    folder.pageAnchors.clear();
    folder.pageNames.reset();
  }
  anchorNames_.clear();
}

// A target with a path is the same for every file of its folder; a bare "#fragment" names an
// anchor of the file that holds it.
LinkCheck::Fault LinkCheck::FaultOf(Folder& folder, std::string_view target) {
  const std::string_view pathPart = PathPart(target);
  if (pathPart.empty()) return Fault::InFile;
  return TargetFault(target, PageAnchors(folder, pathPart));
}

const LinkCheck::Anchors* LinkCheck::PageAnchors(Folder& folder, std::string_view page) {
  const std::size_t number = folder.pages.Add(page);
  if (number == folder.pageAnchors.size()) {
    const std::string path = folder.path + std::string(page);
    folder.pageAnchors.push_back(AnchorsOf(NormalPath(path), path));
  }
  return folder.pageAnchors[number];
}

LinkCheck::Fault LinkCheck::TargetFault(std::string_view target, const Anchors* anchors) {
  if (anchors == nullptr) return Fault::NotFound;
  const std::size_t hash = target.find('#');
  if (hash != std::string_view::npos &&
      anchors->Find(target.substr(hash + 1)) == NameNumbers::kNone) {
    return Fault::NoAnchor;
  }
  return Fault::None;
}

void LinkCheck::Warn(const Link& link, Fault fault) {
  const WrittenFile& file = written_[link.file];
  Folder& folder = folders_[file.folder];
  const std::string_view target = folder.targets.Name(link.target);
  const std::string_view page = PathPart(target);
  if (fault == Fault::NoAnchor && !page.empty() &&
      replaced_.contains(NormalPath(folder.path + std::string(page)))) {
    return;
  }
  std::string message =
      fault == Fault::NotFound
          ? "link target '" + std::string(page) + "' is neither written nor on disk"
          : "link target '" + std::string(target) + "' names no anchor of its page";
  const std::string place =
      link.source == kNoSource ? file.path : std::string(sources_.Name(link.source));
  bool atValue = link.column >= 0;
  const int column =
      atValue ? link.column : SourceColumn(place, link.line, -link.column, target, atValue);
  Diagnostic warning{{place, link.line, column},
                     Severity::Warning,
                     DiagnosticKind::Link,
                     std::move(message),
                     Suggestion(link, fault),
                     {},
                     {}};
  // A page's name, or the whole target for an anchor, where the line writes the value itself.
  const std::size_t replaced = fault == Fault::NotFound ? page.size() : target.size();
  if (atValue) warning.Place.Length = static_cast<int>(target.size());
  if (atValue && !warning.Suggestion.empty()) {
    warning.Replaced = {place, link.line, column, static_cast<int>(replaced)};
  }
  report_.Report(std::move(warning));
}

// Where the source line writes the target as a quoted value or makes it by a reference, after the
// column of what made the written line (a text line's links after its first mark); else that
// column. Only links at fault come here, so a source is read again only for a help that has them.
int LinkCheck::SourceColumn(const std::string& file, int line, int column, std::string_view target,
                            bool& atValue) {
  auto [text, isNew] = sourceTexts_.try_emplace(file);
  if (isNew) text->second = files_.ReadFile(file).Bytes;
  std::string_view rest = LinesPart(text->second);
  for (int number = 1; number < line && !rest.empty(); ++number) CutLine(rest);
  if (rest.empty()) return column;
  const std::string_view sourceLine = CutLine(rest);
  std::string quoted = "\"";
  quoted.append(target).append("\"");
  const auto from = static_cast<std::size_t>(column - 1);
  const std::size_t at = sourceLine.find(quoted, from);
  atValue = at != std::string_view::npos;
  if (atValue) return static_cast<int>(at) + 2;
  if (!madeLinkFinder_ || from > sourceLine.size()) return column;
  const std::size_t made = madeLinkFinder_(sourceLine.substr(from), target);
  return made == std::string_view::npos ? column : column + static_cast<int>(made);
}

// For a missing page, the page written into the same folder whose name is close; for a missing
// anchor, the close anchor of that page, with the page's name.
std::string LinkCheck::Suggestion(const Link& link, Fault fault) {
  Folder& folder = folders_[written_[link.file].folder];
  const std::string_view target = folder.targets.Name(link.target);
  const std::string_view page = PathPart(target);
  if (fault == Fault::NotFound) {
    if (!folder.pageNames) {
      folder.pageNames = std::make_unique<Suggestions>(codePage_);
      for (const WrittenFile& written : written_) {
        if (written.path.starts_with(folder.path) && written.path.size() > folder.path.size()) {
          folder.pageNames->Add(std::string_view(written.path).substr(folder.path.size()));
        }
      }
    }
    return folder.pageNames->Closest(page);
  }
  const Anchors* anchors = page.empty() ? written_[link.file].anchors : PageAnchors(folder, page);
  if (anchors == nullptr) return {};
  std::unique_ptr<Suggestions>& names = anchorNames_[anchors];
  if (!names) {
    names = std::make_unique<Suggestions>(codePage_);
    for (std::size_t i = 0; i < anchors->Size(); ++i) names->Add(anchors->Name(i));
  }
  const std::string anchor = names->Closest(target.substr(target.find('#') + 1));
  return anchor.empty() ? anchor : std::string(page) + "#" + anchor;
}

// The anchors of a target: those of a written file, else read from the disk once; none when the
// target is neither.
const LinkCheck::Anchors* LinkCheck::AnchorsOf(const std::string& key, const std::string& path) {
  const auto written = anchors_.find(key);
  if (written != anchors_.end()) return &written->second;
  const auto [known, isNew] = onDisk_.try_emplace(key, false);
  if (isNew) {
    const platform::FileContent content = files_.ReadFile(path);
    known->second = content.WasRead();
    if (known->second) {
      auto& anchors = anchors_[key];
      std::size_t start = 0;
      const std::string& bytes = content.Bytes;
      while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        ForEachAttribute(std::string_view(bytes).substr(start, end - start),
                         [&](Attribute kind, std::string_view value, std::size_t) {
                           if (kind == Attribute::Anchor) anchors.Add(value);
                         });
        start = end + 1;
      }
      return &anchors;
    }
  }
  return nullptr;
}
