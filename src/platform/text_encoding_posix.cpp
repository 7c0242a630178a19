/*
 * Both directions run through IconvText with UTF-8 on one side; Unconvertible::Fail gives no
 * result where terminal text would get an escape.
 */
#include "platform/iconv_text.h"
#include "platform/text_encoding.h"

namespace platform {

std::optional<std::string> CodePageToUtf8(int codePage, std::string_view bytes) {
  return IconvText(bytes, IconvName(codePage), "UTF-8", Unconvertible::Fail);
}

std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8) {
  return IconvText(utf8, "UTF-8", IconvName(codePage), Unconvertible::Fail);
}

}  // namespace platform
