#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "preview/served_folders.h"

// What a request for a served file says that its answer depends on; an empty value stands for a
// header the request does not have.
struct FileRequest {
  std::string_view Target;
  std::string_view IfNoneMatch;
  std::string_view IfModifiedSince;
  std::string_view Range;
  std::string_view IfRange;
};

// An answer as the server sends it, apart from the framing (length, connection).
struct FileResponse {
  int Status = 200;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
};

// The answer to a request for a file of `folders`: the file, HTML pages with the live script and
// their charset (that of the page, else of `codePage`), with an entity tag and its time for
// conditional requests (304), one byte range of it (206, 416), or 404.
FileResponse ResponseForFile(const ServedFolders& folders, int codePage,
                             const FileRequest& request);
