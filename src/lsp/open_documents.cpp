/*
 * Keeps the text of the open documents as bytes of the help's code page and applies the editor's
 * changes to them. Text is converted before the mutex is taken, and each stored change raises a
 * generation number under that mutex, by which a reader can tell whether an earlier copy is still
 * current.
 */
#include "lsp/open_documents.h"

#include "lsp/code_page_text.h"

std::size_t ByteOffsetOf(const std::string& bytes, int line, int utf16Column,
                         const CodePage& codePage) {
  std::size_t lineStart = 0;
  for (int i = 0; i < line; ++i) {
    const std::size_t newline = bytes.find('\n', lineStart);
    if (newline == std::string::npos) return bytes.size();
    lineStart = newline + 1;
  }
  std::size_t lineEnd = bytes.find('\n', lineStart);
  if (lineEnd == std::string::npos) lineEnd = bytes.size();
  const std::string_view lineText(bytes.data() + lineStart, lineEnd - lineStart);
  return lineStart + ByteColumn(lineText, utf16Column, codePage);
}

void OpenDocuments::Open(const std::string& path, const std::string& utf8Text) {
  ReplaceAll(path, utf8Text);
}

void OpenDocuments::ReplaceAll(const std::string& path, const std::string& utf8Text) {
  std::string bytes = EditorTextToCodePage(utf8Text, codePage_);
  std::lock_guard lock(mutex_);
  documents_[path] = std::move(bytes);
  ++generation_;
}

void OpenDocuments::ReplaceRange(const std::string& path, const EditorRange& range,
                                 const std::string& utf8Text) {
  std::string replacement = EditorTextToCodePage(utf8Text, codePage_);
  std::lock_guard lock(mutex_);
  const auto document = documents_.find(path);
  // A change to a document that is not open is dropped and leaves the generation as it was.
  if (document == documents_.end()) return;
  std::string& bytes = document->second;
  const std::size_t start = ByteOffsetOf(bytes, range.StartLine, range.StartColumn, codePage_);
  const std::size_t end =
      std::max(start, ByteOffsetOf(bytes, range.EndLine, range.EndColumn, codePage_));
  bytes.replace(start, end - start, replacement);
  ++generation_;
}

void OpenDocuments::Close(const std::string& path) {
  std::lock_guard lock(mutex_);
  documents_.erase(path);
  ++generation_;
}

std::optional<std::string> OpenDocuments::Bytes(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto document = documents_.find(path);
  if (document == documents_.end()) return std::nullopt;
  return document->second;
}

OpenDocuments::Snapshot OpenDocuments::Copy() const {
  std::lock_guard lock(mutex_);
  return documents_;
}

// Read this before Copy: a change in between then only causes a needless refresh, whereas the
// other order could mark an old copy as current.
unsigned OpenDocuments::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}
