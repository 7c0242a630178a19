/*
 * Remembers the URI that last named each path, so that answers repeat its spelling; other paths
 * get a URI from UriOfPath. A mutex guards the map.
 */
#include "lsp/document_uris.h"

#include "text/file_uri.h"

std::optional<std::string> DocumentUris::PathOf(const std::string& uri) {
  std::optional<std::string> path = PathOfUri(uri);
  if (!path) return std::nullopt;
  std::lock_guard lock(mutex_);
  uriOfPath_[*path] = uri;
  return path;
}

std::string DocumentUris::UriOf(const std::string& path) const {
  {
    std::lock_guard lock(mutex_);
    const auto named = uriOfPath_.find(path);
    if (named != uriOfPath_.end()) return named->second;
  }
  return UriOfPath(path);
}
