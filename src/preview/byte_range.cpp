/*
 * Works out which bytes of a body a Range header asks for, both ends inclusive. RangeOf strips the
 * unit and splits the rest at its first dash: an empty left side means a count from the end,
 * otherwise the two sides are positions. Text it cannot read yields the default ByteRange, the
 * whole body.
 */
#include "preview/byte_range.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view kUnit = "bytes=";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A position of digits only; one too large for any body counts as the largest.
std::optional<std::size_t> Position(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uintmax_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (end != digits.data() + digits.size()) return std::nullopt;
  // On overflow std::from_chars still consumes all the digits, so an overlong number passes the
  // check above and is clamped here.
  if (error == std::errc::result_out_of_range || value > std::numeric_limits<std::size_t>::max()) {
    return std::numeric_limits<std::size_t>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return static_cast<std::size_t>(value);
}

}  // namespace

ByteRange RangeOf(std::string_view header, std::size_t size) {
  header = Trimmed(header);
  if (!header.starts_with(kUnit)) return {};
  const std::string_view asked = Trimmed(header.substr(kUnit.size()));
  const std::size_t dash = asked.find('-');
  if (dash == std::string_view::npos || asked.find(',') != std::string_view::npos) return {};
  const std::string_view firstText = asked.substr(0, dash);
  const std::string_view lastText = asked.substr(dash + 1);
  if (firstText.empty()) {  // the last N bytes
    const std::optional<std::size_t> length = Position(lastText);
    if (!length) return {};
    // An empty body has no last byte, and `size - 1` would wrap.
    if (*length == 0 || size == 0) return {.Answer = ByteRange::Kind::Unsatisfiable};
    // "-100" gives 150 to 249 of 250 bytes, but 0 to 39 of 40.
    const std::size_t taken = std::min(*length, size);
    return {.Answer = ByteRange::Kind::Part, .First = size - taken, .Last = size - 1};
  }
  const std::optional<std::size_t> first = Position(firstText);
  const std::optional<std::size_t> last =
      lastText.empty() ? std::optional(std::numeric_limits<std::size_t>::max())
                       : Position(lastText);
  // A reversed range such as "9-3" counts as unreadable, even when it starts beyond the body.
  if (!first || !last || *last < *first) return {};
  // This also catches size 0 before the subtraction below.
  if (*first >= size) return {.Answer = ByteRange::Kind::Unsatisfiable};
  return {.Answer = ByteRange::Kind::Part, .First = *first, .Last = std::min(*last, size - 1)};
}
