#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/file_interface.h"
#include "platform/output_record.h"

namespace platform {

// Whether a file name is one of the writer's temporary files ("Navi.html.~0.tmp"), which hold a
// file while it is written and are never part of a help.
bool IsTemporaryFileName(std::string_view name);

// The files of the system. Writes go to a temporary file beside the target, which is then renamed
// over it, so a failed write never leaves a truncated file where the old one stood. A file that
// already holds the very bytes is left as it is, with its modification time; the record of each
// output folder (output_record.h) tells which without reading them back. The temporary files
// that a run killed while writing left are removed from a folder before the first write into it.
class DiskInterface : public FileInterface {
 public:
  FileContent ReadFile(const std::string& path) override;
  FileContent ReadStart(const std::string& path, std::size_t limit) override;
  bool FileExists(const std::string& path) override;
  WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;

  // Writes the record of each folder written into since the last call: the outputs written then.
  // Called after a run that succeeded; a record that cannot be written stays as it was, which
  // costs the next run reads, never a wrong output.
  void SaveOutputRecords();

 private:
  // The record of one folder as its file holds it, and what the writes since it was saved found.
  struct FolderOutputs {
    OutputRecord Saved;
    OutputRecord Written;
    std::string SavedText;
    // An output of the record's own name was written: the record must not replace it.
    bool NameTaken = false;
  };

  FolderOutputs& OutputsOf(const std::string& folder);
  bool HoldsAlready(FolderOutputs& outputs, const std::string& path, const std::string& name,
                    std::string_view bytes, std::uint64_t hash);

  std::map<std::string, FolderOutputs> folders_;
};

}  // namespace platform
