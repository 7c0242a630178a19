/*
 * Decides how a served file is labelled: its media type comes from a table lookup on the last
 * extension, and an HTML page's charset from its own text or, failing that, from the code page.
 * Both searches work on lower-cased copies, so letter case does not matter.
 */
#include "preview/content_type.h"

#include <array>
#include <utility>

#include "text/byte_string.h"
#include "text/code_page_charset.h"

namespace {

// Keys need lower case and their dot to match. The size must equal the number of rows: a spare
// empty row would match a name without an extension and give it an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kMediaTypes = {{
    {".html", "text/html"},
    {".htm", "text/html"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".txt", "text/plain"},
    {".lst", "text/plain"},
    {".png", "image/png"},
    {".gif", "image/gif"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".bmp", "image/bmp"},
    {".ico", "image/x-icon"},
    {".svg", "image/svg+xml"},
    {".webp", "image/webp"},
    {".json", "application/json"},
    {".pdf", "application/pdf"},
    {".xml", "application/xml"},
}};

// How far a META that names the charset may stand: browsers look no further than this.
constexpr std::size_t kCharsetScanBytes = 1024;

std::string_view ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "a.b/readme" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return fileName.substr(dot);
}

bool IsCharsetNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == ':';
}

}  // namespace

std::string_view MediaTypeOf(std::string_view fileName) {
  const std::string extension = AsciiLowerCase(ExtensionOf(fileName));
  for (const auto& [known, mediaType] : kMediaTypes) {
    if (extension == known) return mediaType;
  }
  return "application/octet-stream";
}

bool IsHtmlFile(std::string_view fileName) {
  return MediaTypeOf(fileName) == "text/html";
}

std::string PageCharset(std::string_view page, int codePage) {
  // Offsets found in this copy are used on `page` too, so lower-casing must keep each byte in
  // place.
  const std::string head = AsciiLowerCase(page.substr(0, kCharsetScanBytes));
  const std::size_t meta = head.find("<meta");
  const std::size_t charset = meta == std::string::npos ? meta : head.find("charset=", meta);
  if (charset != std::string::npos) {
    // Skips the 8 characters of "charset=", then an opening quote if there is one; the closing
    // quote ends the name because it is no name byte.
    std::size_t start = charset + 8;
    if (start < head.size() && (head[start] == '"' || head[start] == '\'')) ++start;
    std::size_t end = start;
    while (end < head.size() && IsCharsetNameByte(head[end])) ++end;
    // An empty name falls through to the code page.
    if (end > start) return std::string(page.substr(start, end - start));
  }
  return std::string(CodePageCharset(codePage));
}
