#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

// The URIs the editor named its documents by. An editor keys its documents by the string it sent,
// so every answer about a document names it so, whatever form the editor chose ("file:///C:/...",
// "file:///c%3A/...", "file://localhost/..."); a file the editor never named gets the one form of
// UriOfPath. Shared by the request loop and the diagnostics worker; every call locks.
class DocumentUris {
 public:
  // The path of a document's URI, remembering the URI for it; none for a URI that names no file of
  // this machine.
  std::optional<std::string> PathOf(const std::string& uri);

  // The URI the editor last named the path by, else the path's own.
  std::string UriOf(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> uriOfPath_;
};
