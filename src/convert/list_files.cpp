/*
 * Moves whole files between the platform's file interface and memory, turning each failed result
 * into a LeafwrightError that names the path. The list functions go through the byte functions, so
 * both report failures alike.
 */
#include "convert/list_files.h"

#include "base/error.h"

std::string LoadText(platform::FileInterface& files, const std::string& path) {
  platform::FileContent content = files.ReadFile(path);
  if (!content.WasRead()) throw LeafwrightError("Cannot open file " + path);
  return std::move(content.Bytes);
}

TStringList LoadStringList(platform::FileInterface& files, const std::string& path) {
  TStringList list;
  list.SetText(LoadText(files, path));
  return list;
}

void SaveStringList(platform::FileInterface& files, const std::string& path,
                    const TStringList& list) {
  SaveText(files, path, list.Text());
}

void SaveText(platform::FileInterface& files, const std::string& path, std::string_view bytes) {
  // Both failures throw, so a caller that gets control back knows that the platform reported the
  // bytes as written.
  switch (files.WriteFile(path, bytes)) {
    case platform::WriteResult::Written:
      return;
    case platform::WriteResult::CannotCreate:
      throw LeafwrightError("Cannot create file " + path);
    case platform::WriteResult::CannotWrite:
      throw LeafwrightError("Cannot write file " + path);
  }
}
