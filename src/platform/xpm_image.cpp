/*
 * Turns the strings of an XPM picture into a palette and pixel indices in one forward pass. The
 * colour lines fill a map from pixel characters to palette index, and the rows are then looked up
 * in it, so the colours must be read before the first row. The map's keys are views into the
 * caller's strings, needed only during the call; the finished image holds none of them. A failure
 * in any line gives up the whole picture.
 */
#include "platform/xpm_image.h"

#include <charconv>
#include <map>
#include <sstream>
#include <string>

namespace platform {
namespace {

struct Header {
  int width = 0;
  int height = 0;
  int colours = 0;
  int charsPerPixel = 0;
};

std::optional<Header> ReadHeader(std::string_view line) {
  std::istringstream in{std::string(line)};
  Header header;
  if (!(in >> header.width >> header.height >> header.colours >> header.charsPerPixel)) {
    return std::nullopt;
  }
  // Refusing counts below 1 here lets the code below convert them to std::size_t without a
  // negative one wrapping to a huge size.
  if (header.width <= 0 || header.height <= 0 || header.colours <= 0 || header.charsPerPixel <= 0) {
    return std::nullopt;
  }
  return header;
}

std::optional<std::uint32_t> ReadHexColour(std::string_view value) {
  std::uint32_t rgb = 0;
  if (value.size() != 7 || value[0] != '#') return std::nullopt;
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(value.data() + 1, last, rgb, 16);
  // Parsing stops at the first character that is not a hex digit, so "#12G456" ends early and is
  // refused.
  if (error != std::errc() || end != last) return std::nullopt;
  return rgb;
}

// A colour line: the pixel's characters, then pairs of key and value; only the key "c" counts.
bool ReadColour(std::string_view line, int charsPerPixel,
                std::map<std::string_view, std::size_t>& indexOf, XpmImage& image) {
  // The second substr below throws when it starts past the end of the line.
  if (line.size() < static_cast<std::size_t>(charsPerPixel)) return false;
  // Cut by width, not at white space, because a space may itself be a pixel character.
  const std::string_view key = line.substr(0, charsPerPixel);
  std::istringstream in{std::string(line.substr(charsPerPixel))};
  std::string kind, value;
  while (in >> kind >> value) {
    if (kind != "c") continue;
    if (value == "None") {
      image.Palette.emplace_back();
    } else if (const auto rgb = ReadHexColour(value)) {
      image.Palette.emplace_back(*rgb);
    } else {
      return false;
    }
    // The index is that of the entry just appended; a second line for the same characters inserts
    // nothing and so fails.
    return indexOf.emplace(key, image.Palette.size() - 1).second;
  }
  return false;
}

bool ReadRow(std::string_view line, int charsPerPixel,
             const std::map<std::string_view, std::size_t>& indexOf, XpmImage& image) {
  const std::size_t step = charsPerPixel;
  // With 2 characters per pixel and a width of 3, the row must have 6 bytes, and `at` takes 0, 2
  // and 4.
  if (line.size() != step * image.Width) return false;
  for (std::size_t at = 0; at < line.size(); at += step) {
    const auto found = indexOf.find(line.substr(at, step));
    if (found == indexOf.end()) return false;
    image.Pixels.push_back(found->second);
  }
  return true;
}

}  // namespace

std::optional<XpmImage> ReadXpmImage(const std::vector<std::string_view>& lines) {
  if (lines.empty()) return std::nullopt;
  const auto header = ReadHeader(lines[0]);
  // The exact count keeps the indexing below in bounds: 2 colours and 3 rows need 6 strings,
  // colours at 1 and 2, rows at 3 to 5.
  if (!header || lines.size() != 1u + header->colours + header->height) return std::nullopt;
  XpmImage image;
  image.Width = header->width;
  image.Height = header->height;
  std::map<std::string_view, std::size_t> indexOf;
  for (int i = 0; i < header->colours; ++i) {
    if (!ReadColour(lines[1 + i], header->charsPerPixel, indexOf, image)) return std::nullopt;
  }
  for (int row = 0; row < header->height; ++row) {
    if (!ReadRow(lines[1 + header->colours + row], header->charsPerPixel, indexOf, image)) {
      return std::nullopt;
    }
  }
  return image;
}

}  // namespace platform
