#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/text_encoding.h"

namespace platform {
namespace {

// iconv's name for a Windows code page; the double-byte ones by their Windows variants.
std::string IconvName(int codePage) {
  switch (codePage) {
    case 65001:
      return "UTF-8";
    case 932:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    default:
      return "CP" + std::to_string(codePage);
  }
}

std::optional<std::string> Convert(const std::string& to, const std::string& from,
                                   std::string_view bytes) {
  iconv_t descriptor = iconv_open(to.c_str(), from.c_str());
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string result(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = result.data();
  std::size_t outLeft = result.size();
  const std::size_t status = iconv(descriptor, &in, &inLeft, &out, &outLeft);
  iconv_close(descriptor);
  if (status == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  result.resize(result.size() - outLeft);
  return result;
}

}  // namespace

std::optional<std::string> CodePageToUtf8(int codePage, std::string_view bytes) {
  return Convert("UTF-8", IconvName(codePage), bytes);
}

std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8) {
  return Convert(IconvName(codePage), "UTF-8", utf8);
}

}  // namespace platform
