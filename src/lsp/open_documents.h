#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "base/ansi_code_page.h"

// A range of an editor's document: 0-based lines and UTF-16 columns, the end excluded.
struct EditorRange {
  int StartLine = 0;
  int StartColumn = 0;
  int EndLine = 0;
  int EndColumn = 0;
};

// The files open in the editor, by path, as code-page bytes: their unsaved text stands for the
// file on disk. Shared by the request loop and the diagnostics worker; every call locks.
class OpenDocuments {
 public:
  using Snapshot = std::map<std::string, std::string>;

  // The editor's text becomes bytes of the code page, which must outlive the documents.
  explicit OpenDocuments(const CodePage& codePage) : codePage_(codePage) {}

  void Open(const std::string& path, const std::string& utf8Text);
  void ReplaceAll(const std::string& path, const std::string& utf8Text);
  // Replaces the range with the text; the document must be open.
  void ReplaceRange(const std::string& path, const EditorRange& range, const std::string& utf8Text);
  void Close(const std::string& path);

  std::optional<std::string> Bytes(const std::string& path) const;
  Snapshot Copy() const;
  // Grows with every change, so that an analysis knows whether it is still current.
  unsigned Generation() const;

 private:
  const CodePage& codePage_;
  mutable std::mutex mutex_;
  Snapshot documents_;
  unsigned generation_ = 0;
};

// The byte offset of a line and UTF-16 column in code-page bytes; clamped to the text.
std::size_t ByteOffsetOf(const std::string& bytes, int line, int utf16Column,
                         const CodePage& codePage);
