/*
 * Builds the complete answer to one file request in memory. ResponseForFile reads the file,
 * finishes the body (HTML gets its script) and only then derives the entity tag, so that tag,
 * length and ranges all describe the bytes sent. The tag and the file's date feed both NotModified
 * and ApplyRange and must exist before either runs. A matching condition ends in 304 before a
 * range is looked at.
 */
#include "preview/file_response.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "preview/byte_range.h"
#include "preview/content_type.h"
#include "preview/http_date.h"
#include "preview/live_script.h"

namespace {

std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read error also ends the iterator loop; without this check a truncated file would pass for a
  // whole one. An empty file is a valid, empty body.
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string EntityTag(std::string_view body) {
  std::ostringstream tag;
  // The quotes are part of the tag. The standard fixes std::hash values only within one run of the
  // program, so a tag may stop matching after a restart, which costs a full answer.
  tag << '"' << std::hex << std::hash<std::string_view>{}(body) << '-' << body.size() << '"';
  return tag.str();
}

bool NotModified(const FileRequest& request, const std::string& entityTag,
                 const std::string& lastModified) {
  // When the request carries tags, they alone decide and the date is ignored. Searching for the
  // tag as a substring also finds it in a list or behind a "W/" prefix.
  if (!request.IfNoneMatch.empty()) {
    return request.IfNoneMatch == "*" || request.IfNoneMatch.find(entityTag) != std::string::npos;
  }
  // Compared as text: the client is expected to send back the date exactly as it received it.
  return !lastModified.empty() && request.IfModifiedSince == lastModified;
}

FileResponse NotFound() {
  return {.Status = 404, .Headers = {{"Content-Type", "text/plain"}}, .Body = "Not found\n"};
}

// Cuts the whole answer down to the one range the request asks for, when it asks for one of
// this very body.
void ApplyRange(const FileRequest& request, const std::string& entityTag,
                const std::string& lastModified, FileResponse& response) {
  if (request.Range.empty()) return;
  // A validator that fits neither the tag nor the date means the client holds part of another
  // body, so it gets the whole new one.
  if (!request.IfRange.empty() && request.IfRange != entityTag && request.IfRange != lastModified) {
    return;
  }
  const std::size_t size = response.Body.size();
  const ByteRange range = RangeOf(request.Range, size);
  if (range.Answer == ByteRange::Kind::Whole) return;
  if (range.Answer == ByteRange::Kind::Unsatisfiable) {
    // Replaces the whole response, including the headers set so far; `size` was taken before the
    // old body goes.
    response = {.Status = 416,
                .Headers = {{"Content-Range", "bytes */" + std::to_string(size)},
                            {"Content-Type", "text/plain"}},
                .Body = "Range not satisfiable\n"};
    return;
  }
  response.Status = 206;
  response.Headers.emplace_back("Content-Range", "bytes " + std::to_string(range.First) + "-" +
                                                     std::to_string(range.Last) + "/" +
                                                     std::to_string(size));
  // Both ends are inclusive, hence the 1: 0 to 99 is 100 bytes.
  response.Body = response.Body.substr(range.First, range.Last - range.First + 1);
}

}  // namespace

FileResponse ResponseForFile(const ServedFolders& folders, int codePage,
                             const FileRequest& request) {
  const std::optional<std::filesystem::path> file = folders.FileOf(request.Target);
  std::optional<std::string> bytes;
  if (file) bytes = FileBytes(*file);
  if (!bytes) return NotFound();
  const std::string name = file->filename().string();
  std::string mediaType(MediaTypeOf(name));
  FileResponse response{.Status = 200, .Headers = {}, .Body = std::move(*bytes)};
  if (IsHtmlFile(name)) {
    // Looked up in the page's own bytes, before the script goes in.
    mediaType += "; charset=" + PageCharset(response.Body, codePage);
    response.Body = WithLiveScript(response.Body);
  }
  const std::string entityTag = EntityTag(response.Body);
  std::error_code error;
  // The error overload does not throw if the file has vanished since it was read; the answer then
  // just lacks a date.
  const auto time = std::filesystem::last_write_time(*file, error);
  const std::string lastModified = error ? std::string() : HttpDate(time);
  response.Headers = {{"ETag", entityTag},
                      // Always asked again, so that a reload shows the rebuilt file, yet
                      // answered briefly when the file is the same.
                      {"Cache-Control", "no-cache"},
                      {"X-Content-Type-Options", "nosniff"},
                      {"Accept-Ranges", "bytes"}};
  if (!lastModified.empty()) response.Headers.emplace_back("Last-Modified", lastModified);
  if (NotModified(request, entityTag, lastModified)) {
    response.Status = 304;
    response.Body.clear();
    return response;
  }
  response.Headers.emplace_back("Content-Type", mediaType);
  ApplyRange(request, entityTag, lastModified, response);
  return response;
}
