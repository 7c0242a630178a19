#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "lsp/open_documents.h"
#include "platform/file_interface.h"

// The editor's documents standing over the files below, which an analysis reads: a document's
// unsaved text is what a read of its path gives. Every path asked about and every folder listed
// is recorded, so that after an edit the analysis can tell whether anything it read changed.
// Writes are refused: an analysis writes into memory above these files.
class EditorDocumentFiles : public platform::FileInterface {
 public:
  EditorDocumentFiles(platform::FileInterface& below, OpenDocuments::Snapshot documents);

  // When no path asked about and no folder listed so far differs over `documents`, takes them
  // for its own and returns true: every read made gives the same answer over either. Else leaves
  // everything as it was.
  bool AdoptIfUnread(const OpenDocuments::Snapshot& documents);

  platform::FileContent ReadFile(const std::string& path) override;
  platform::FileContent ReadStart(const std::string& path, std::size_t limit) override;
  bool FileExists(const std::string& path) override;
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;

 private:
  // The bytes of the document of a path, recorded as asked about; none when the path is no
  // document. A copy: a document adopted meanwhile must not pull the bytes from under a reader.
  std::optional<std::string> Document(const std::string& path);
  // Whether a path is a document's, recorded as asked about.
  bool IsDocument(const std::string& path);

  platform::FileInterface& below_;
  std::mutex mutex_;  // the editor's requests and the diagnostics worker read at once
  std::map<std::string, std::string> documents_;  // by plain path
  std::set<std::string> asked_;                   // plain paths
  std::set<std::string> listed_;                  // plain folders
};
