/*
 * Converts text between character sets with iconv, keeping the opened converters per thread. Pure
 * ASCII text comes back unchanged before a converter is looked up; other text runs through a loop
 * that grows the output and, on a byte that does not convert, gives up or writes an escape. Since
 * a converter is used again for later texts, it is put back to its initial state after each one.
 */
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/iconv_text.h"

namespace platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

class Converters {
 public:
  // A copy would close the same converters a second time in its destructor.
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (const auto& [names, converter] : open_) {
      if (converter != kNoConverter) iconv_close(converter);
    }
  }

  iconv_t For(const std::string& from, const std::string& to) {
    // A failed open is kept too, so a thread asks iconv for an unknown pair only once.
    const auto [converter, isNew] = open_.try_emplace({from, to}, kNoConverter);
    // iconv_open takes the target first, the reverse of the order here.
    if (isNew) converter->second = iconv_open(to.c_str(), from.c_str());
    return converter->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

std::string Escaped(unsigned char byte) {
  // Four characters and the closing null: byte 0x82 gives "\x82".
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

bool IsAscii(std::string_view bytes) {
  for (const char byte : bytes) {
    // Where char is signed, 0x82 would be negative and pass for ASCII without the cast.
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

std::optional<std::string> EscapedNonAscii(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) {
    shown += static_cast<unsigned char>(byte) < 0x80 ? std::string(1, byte) : Escaped(byte);
  }
  return shown;
}

}  // namespace

std::string IconvName(int codePage) {
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

std::optional<std::string> IconvText(std::string_view bytes, const std::string& from,
                                     const std::string& to, Unconvertible unconvertible) {
  if (IsAscii(bytes)) return std::string(bytes);
  thread_local Converters converters;
  const iconv_t converter = converters.For(from, to);
  if (converter == kNoConverter) {
    if (unconvertible == Unconvertible::Fail) return std::nullopt;
    return EscapedNonAscii(bytes);
  }
  // iconv writes straight into the result, with room for the whole rest: a conversion through
  // an intermediate form (UTF-8 to CP932 goes by UCS-4) redoes its first step whenever its output
  // fills up, which made a small buffer several times slower on an editor's whole text.
  std::string converted;
  std::size_t used = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::optional<std::string> result;
  while (inLeft > 0) {
    // A guess, not a bound: 20 bytes get 46, and if each becomes three, iconv stops with E2BIG
    // after 15; the next round makes room for the remaining 5.
    const std::size_t room = inLeft + inLeft / 2 + 16;
    if (converted.size() - used < room) converted.resize(used + room);
    char* out = converted.data() + used;
    std::size_t outLeft = converted.size() - used;
    const std::size_t status = iconv(converter, &in, &inLeft, &out, &outLeft);
    used = static_cast<std::size_t>(out - converted.data());
    // A character cut off at the end of the text lands here as well, not only an invalid one.
    if (status == static_cast<std::size_t>(-1) && errno != E2BIG) {
      if (unconvertible == Unconvertible::Fail) break;
      const std::string escaped = Escaped(static_cast<unsigned char>(*in));
      if (converted.size() - used < escaped.size()) converted.resize(used + escaped.size());
      converted.replace(used, escaped.size(), escaped);
      used += escaped.size();
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  converted.resize(used);
  // After a break under Fail some input is left, so the result stays empty.
  if (inLeft == 0) result = std::move(converted);
  // Back to the initial state for the next text.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  return result;
}

}  // namespace platform
