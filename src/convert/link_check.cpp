#include "convert/link_check.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "text/byte_string.h"

namespace {

constexpr std::string_view kImageFolder = "../HelpImg/";

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the attribute name `name` (lower case) ends right before `equals`, as a word.
bool NameBefore(std::string_view line, std::size_t equals, std::string_view name) {
  if (equals < name.size()) return false;
  const std::size_t start = equals - name.size();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(line[start + i]) != name[i]) return false;
  }
  if (start == 0) return true;
  const char before = line[start - 1];
  return !(std::isalnum(static_cast<unsigned char>(before)) || before == '-' || before == '_');
}

// The quoted value behind `equals`; none when it is not quoted.
std::optional<std::string_view> QuotedValue(std::string_view line, std::size_t equals,
                                            std::size_t& valueStart) {
  if (equals + 1 >= line.size() || line[equals + 1] != '"') return std::nullopt;
  valueStart = equals + 2;
  const std::size_t close = line.find('"', valueStart);
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(valueStart, close - valueStart);
}

// Calls onAttribute(name, value, column of the name) for every HREF, SRC, ID and NAME, and for
// the URL inside a refresh line's CONTENT.
template <typename OnAttribute>
void ForEachAttribute(std::string_view line, OnAttribute onAttribute) {
  for (std::size_t equals = line.find('='); equals != std::string_view::npos;
       equals = line.find('=', equals + 1)) {
    std::size_t valueStart = 0;
    for (const std::string_view name : {"href", "src", "id", "name"}) {
      if (!NameBefore(line, equals, name)) continue;
      if (const auto value = QuotedValue(line, equals, valueStart)) {
        onAttribute(name, *value, equals - name.size());
      }
      break;
    }
    if (NameBefore(line, equals, "url")) {
      const std::size_t stop = line.find_first_of("\"'", equals + 1);
      const std::size_t end = stop == std::string_view::npos ? line.size() : stop;
      onAttribute("href", line.substr(equals + 1, end - equals - 1), equals - 3);
    }
  }
}

bool HasScheme(std::string_view target) {
  for (std::size_t i = 0; i < target.size(); ++i) {
    const char c = target[i];
    if (c == ':') return i > 0;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return false;
}

// Relative targets are checked; external schemes and absolute paths are not, nor the images of
// image marks and reference icons, which have a check of their own.
bool IsChecked(std::string_view target) {
  return !target.empty() && !HasScheme(target) && target[0] != '/' && target[0] != '\\' &&
         !target.starts_with(kImageFolder);
}

// The path with "." and ".." taken out and "\" read as "/", so that two spellings of one file
// compare equal.
std::string NormalPath(std::string_view path) {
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

}  // namespace

void LinkCheck::AddWritten(const std::string& path, const std::vector<std::string>& lines,
                           int firstLine) {
  const std::size_t file = written_.size();
  written_.push_back(path);
  // A file written twice keeps the anchors of its last writing.
  auto& anchors = anchors_[NormalPath(path)];
  if (firstLine == 1) anchors.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ForEachAttribute(lines[i],
                     [&](std::string_view name, std::string_view value, std::size_t column) {
                       if (name == "id" || name == "name") {
                         anchors.emplace(value);
                       } else if (IsChecked(value)) {
                         links_.push_back({file, firstLine + static_cast<int>(i),
                                           static_cast<int>(column) + 1, std::string(value)});
                       }
                     });
  }
}

void LinkCheck::Check() {
  for (const Link& link : links_) CheckLink(link);
  links_.clear();
}

void LinkCheck::CheckLink(const Link& link) {
  const std::string& file = written_[link.file];
  const std::string_view target = link.target;
  const std::size_t hash = target.find('#');
  const std::string_view pathPart = target.substr(0, std::min(hash, target.find('?')));
  const std::string path = pathPart.empty() ? file : FolderPart(file) + std::string(pathPart);
  const SourcePlace place{file, link.line, link.column};
  const std::unordered_set<std::string>* anchors = AnchorsOf(NormalPath(path), path);
  if (anchors == nullptr) {
    report_.Report({place,
                    Severity::Warning,
                    DiagnosticKind::Link,
                    "link target '" + std::string(pathPart) + "' is neither written nor on disk",
                    {},
                    {},
                    {}});
    return;
  }
  if (hash == std::string_view::npos) return;
  const std::string fragment(target.substr(hash + 1));
  if (anchors->contains(fragment)) return;
  report_.Report({place,
                  Severity::Warning,
                  DiagnosticKind::Link,
                  "link target '" + std::string(target) + "' names no anchor of its page",
                  {},
                  {},
                  {}});
}

// The anchors of a target: those of a written file, else read from the disk once; none when the
// target is neither.
const std::unordered_set<std::string>* LinkCheck::AnchorsOf(const std::string& key,
                                                            const std::string& path) {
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
                         [&](std::string_view name, std::string_view value, std::size_t) {
                           if (name == "id" || name == "name") anchors.emplace(value);
                         });
        start = end + 1;
      }
      return &anchors;
    }
  }
  return nullptr;
}
