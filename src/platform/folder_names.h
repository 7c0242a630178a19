#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

// The names of the files directly in `folder` (a path ending in its delimiter, or "") among files
// held by path.
template <typename File>
std::vector<std::string> FolderNames(const std::map<std::string, File>& files,
                                     const std::string& folder) {
  std::vector<std::string> names;
  for (auto file = files.lower_bound(folder); file != files.end(); ++file) {
    const std::string& path = file->first;
    if (!path.starts_with(folder)) break;
    std::string name = path.substr(folder.size());
    if (name.find('/') == std::string::npos) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace platform
