#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"

// The folders the preview serves, each under its own name: the output folder of every help
// ("/help/Navi.html") and the image folder beside them that their pages reach as "../HelpImg/".
// Nothing else of the disk is reachable.
class ServedFolders {
 public:
  // `outputFolders` as the batch names them, ending with a delimiter; the first of a name wins.
  // The helps' file names are bytes of the code page `codePage`.
  ServedFolders(const std::vector<std::string>& outputFolders, int codePage);

  // The regular file that a request's target names, found below its folder without leaving it:
  // none for a name the path rules refuse, a folder, a device, a missing file, or a symbolic link
  // that leads out of the served folder, a hidden name (".git") and a temporary file of the
  // writer's. Browsers ask for a name in UTF-8 whatever the page's charset, so a name not found
  // as it is is looked for in the code page too.
  std::optional<std::filesystem::path> FileOf(std::string_view target) const;

  // The path a browser asks for to get the file (its name in UTF-8, percent-encoded, ASCII);
  // empty when the file is not served.
  std::string UrlPathOf(const std::string& filePath) const;

 private:
  struct Folder {
    std::string Name;
    std::filesystem::path Root;  // absolute and canonical
  };

  void Add(const std::filesystem::path& folder);
  std::optional<std::filesystem::path> Find(const std::vector<std::string>& segments) const;

  std::vector<Folder> folders_;
  CodePage codePage_;
};
