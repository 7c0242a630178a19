/*
 * Answers reads from a snapshot of the editor's documents first, and from the files below when no
 * document has the path. Lookups of a path go through Document or IsDocument, which note it in
 * asked_, while FileNames notes its folder in listed_. AdoptIfUnread weighs a later snapshot
 * against those two records before it takes any of it over. The mutex guards the documents and
 * both records; the files below are called outside it.
 */
#include "lsp/editor_document_files.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/folder_names.h"
#include "platform/plain_path.h"

namespace {

// Documents are kept by their plain path: "help/../other/a.txt" reads the document "other/a.txt".
std::map<std::string, std::string> ByPlainPath(OpenDocuments::Snapshot documents) {
  std::map<std::string, std::string> plain;
  // Two spellings of one path end in one entry, the one visited last winning. AdoptIfUnread builds
  // its map by the same rule, so the two maps compare key by key.
  for (auto& [path, bytes] : documents) plain[platform::PlainPath(path)] = std::move(bytes);
  return plain;
}

}  // namespace

EditorDocumentFiles::EditorDocumentFiles(platform::FileInterface& below,
                                         OpenDocuments::Snapshot documents)
    : below_(below), documents_(ByPlainPath(std::move(documents))) {}

bool EditorDocumentFiles::AdoptIfUnread(const OpenDocuments::Snapshot& documents) {
  // Views: only the documents that changed are copied, once they are known to be unread.
  std::map<std::string, std::string_view> now;
  for (const auto& [path, bytes] : documents) now[platform::PlainPath(path)] = bytes;
  // Held to the end, so that no read slips in between the check of the records and the change of
  // the documents.
  std::lock_guard lock(mutex_);
  const auto seen = [&](const std::string& path) {
    // The folder keeps its slash: "help/a.txt" gives "help/", and a path without a slash gives the
    // empty string, as npos + 1 is 0. Folders in listed_ must have this form to match.
    return asked_.contains(path) || listed_.contains(path.substr(0, path.rfind('/') + 1));
  };
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : now) {
    const auto before = documents_.find(path);
    if (before != documents_.end() && before->second == bytes) continue;
    if (seen(path)) return false;
    changed.push_back(path);
  }
  std::vector<std::string> closed;
  // A closed document counts like a changed one: its path now falls through to the files below,
  // which may hold other bytes.
  for (const auto& [path, bytes] : documents_) {
    if (now.contains(path)) continue;
    if (seen(path)) return false;
    closed.push_back(path);
  }
  // Changes start only after both loops have passed, so a refusal leaves the old documents whole.
  for (const std::string& path : changed) documents_[path] = now[path];
  for (const std::string& path : closed) documents_.erase(path);
  return true;
}

std::optional<std::string> EditorDocumentFiles::Document(const std::string& path) {
  std::string plain = platform::PlainPath(path);
  std::lock_guard lock(mutex_);
  const auto document = documents_.find(plain);
  // Recorded on a miss too, since a document opened at this path later would change the answer.
  // The insert moves the path away, so the search has to come first.
  asked_.insert(std::move(plain));
  if (document == documents_.end()) return std::nullopt;
  return document->second;
}

bool EditorDocumentFiles::IsDocument(const std::string& path) {
  std::string plain = platform::PlainPath(path);
  std::lock_guard lock(mutex_);
  const bool isDocument = documents_.contains(plain);
  asked_.insert(std::move(plain));
  return isDocument;
}

platform::FileContent EditorDocumentFiles::ReadFile(const std::string& path) {
  if (std::optional<std::string> document = Document(path)) return {std::move(*document), 0};
  return below_.ReadFile(path);
}

platform::FileContent EditorDocumentFiles::ReadStart(const std::string& path, std::size_t limit) {
  if (std::optional<std::string> document = Document(path)) {
    // The smaller size is taken because resize would pad a short document with zero bytes: a limit
    // of 10 over 4 bytes keeps 4.
    document->resize(std::min(limit, document->size()));
    return {std::move(*document), 0};
  }
  return below_.ReadStart(path, limit);
}

bool EditorDocumentFiles::FileExists(const std::string& path) {
  return IsDocument(path) || below_.FileExists(path);
}

platform::WriteResult EditorDocumentFiles::WriteFile(const std::string&, std::string_view) {
  return platform::WriteResult::CannotCreate;
}

bool EditorDocumentFiles::RenameNoReplace(const std::string&, const std::string&) {
  return false;
}

std::vector<std::string> EditorDocumentFiles::FileNames(const std::string& folder) {
  std::vector<std::string> names = below_.FileNames(folder);
  std::string plain = platform::PlainFolderPath(folder);
  std::lock_guard lock(mutex_);
  for (std::string& name : platform::FolderNames(documents_, plain)) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  listed_.insert(std::move(plain));
  return names;
}

std::vector<std::string> EditorDocumentFiles::CaseVariants(const std::string& path,
                                                           const CodePage& codePage) {
  if (IsDocument(path)) return {};
  return below_.CaseVariants(path, codePage);
}
