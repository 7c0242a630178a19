/*
 * Maps request targets to files on disk and back. The constructor registers each output folder and
 * the image folder beside it as a pair of browser-visible name and canonical root. FileOf splits a
 * target into segments, picks the folder by the first and resolves the rest below its root through
 * Find; UrlPathOf goes the other way. Both compare canonical paths, so links are resolved before a
 * file is judged to lie inside a root.
 */
#include "preview/served_folders.h"

#include <algorithm>

#include "platform/system_code_page.h"
#include "platform/disk_interface.h"
#include "platform/output_record.h"
#include "platform/text_encoding.h"
#include "preview/request_path.h"
#include "text/percent_encoding.h"

namespace fs = std::filesystem;

namespace {

// The name that the pages' "../HelpImg/" links lead to, beside every output folder.
constexpr std::string_view kImageFolderName = "HelpImg";

std::optional<fs::path> CanonicalFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  if (error || !fs::is_directory(canonical, error)) return std::nullopt;
  return canonical;
}

// True when `path` is `root` or below it, both canonical.
bool IsBelow(const fs::path& path, const fs::path& root) {
  // Compares whole path components, not characters: "/out/help2" is not below "/out/help".
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

ServedFolders::ServedFolders(const std::vector<std::string>& outputFolders, int codePage)
    : codePage_(platform::CodePageOf(codePage)) {
  for (const std::string& folder : outputFolders) {
    fs::path output = fs::absolute(fs::path(folder.empty() ? "." : folder)).lexically_normal();
    // A trailing slash or "." leaves an empty last component: "/out/help/" becomes "/out/help",
    // whose name is "help".
    if (!output.has_filename()) output = output.parent_path();
    Add(output);
    Add(output.parent_path() / kImageFolderName);
  }
}

void ServedFolders::Add(const fs::path& folder) {
  const std::optional<fs::path> root = CanonicalFolder(folder);
  // A folder that is missing at this point is skipped without an error.
  if (!root) return;
  // The name the browser sees is the folder's own name as the batch gave it, not a link's target.
  const std::string name = folder.filename().string();
  if (name.empty()) return;
  // The first folder of a name wins; output folders side by side share one image folder, which is
  // added once.
  for (const Folder& served : folders_) {
    if (served.Name == name) return;
  }
  folders_.push_back({name, *root});
}

std::optional<fs::path> ServedFolders::FileOf(std::string_view target) const {
  std::optional<std::vector<std::string>> segments = RequestPathSegments(target, codePage_);
  // The first segment names the folder, so a file needs at least two: "/help" alone finds nothing.
  if (!segments || segments->size() < 2) return std::nullopt;
  for (std::size_t i = 1; i < segments->size(); ++i) {
    if ((*segments)[i].starts_with('.')) return std::nullopt;
  }
  if (platform::IsTemporaryFileName(segments->back())) return std::nullopt;
  // The bytes are tried as they came first, then read as UTF-8, the form UrlPathOf puts into its
  // links, and converted to the code page.
  if (std::optional<fs::path> file = Find(*segments)) return file;
  for (std::string& segment : *segments) {
    std::optional<std::string> inCodePage = platform::Utf8ToCodePage(codePage_.Number(), segment);
    if (!inCodePage) return std::nullopt;
    segment = std::move(*inCodePage);
  }
  return Find(*segments);
}

std::optional<fs::path> ServedFolders::Find(const std::vector<std::string>& segments) const {
  for (const Folder& folder : folders_) {
    if (folder.Name != segments.front()) continue;
    fs::path file = folder.Root;
    for (std::size_t i = 1; i < segments.size(); ++i) file /= segments[i];
    std::error_code error;
    const fs::path canonical = fs::canonical(file, error);
    // A link inside the folder that leads out of it ends here, as does a missing file.
    if (error || !IsBelow(canonical, folder.Root)) return std::nullopt;
    if (!fs::is_regular_file(canonical, error)) return std::nullopt;
    // The record of written outputs is the converter's own file, under whatever name it is asked.
    if (canonical.filename() == platform::kOutputRecordName) return std::nullopt;
    return canonical;
  }
  return std::nullopt;
}

// The file need not exist, so a path that was renamed away still gets its URL path; one outside
// every root gives an empty string.
std::string ServedFolders::UrlPathOf(const std::string& filePath) const {
  std::error_code error;
  const fs::path file = fs::weakly_canonical(fs::absolute(filePath), error);
  if (error) return {};
  for (const Folder& folder : folders_) {
    if (!IsBelow(file, folder.Root)) continue;
    const std::string relative = file.lexically_relative(folder.Root).generic_string();
    return PercentEncoded(
        "/" + folder.Name + "/" +
        platform::CodePageToUtf8(codePage_.Number(), relative).value_or(relative));
  }
  return {};
}
