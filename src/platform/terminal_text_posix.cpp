#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "platform/terminal_text.h"

namespace platform {

namespace {

std::string IconvName(int codePage) {
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

std::string Escaped(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// One converter per pair of character sets, opened once, since a help with many warnings asks
// often, and closed when the program ends.
class Converters {
 public:
  ~Converters() {
    for (const auto& [names, converter] : open_) {
      if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    }
  }

  iconv_t For(int codePage, const char* target) {
    const auto [converter, isNew] = open_.try_emplace({codePage, target}, iconv_t());
    if (isNew) converter->second = iconv_open(target, IconvName(codePage).c_str());
    return converter->second;
  }

 private:
  std::map<std::pair<int, std::string>, iconv_t> open_;
};

iconv_t ConverterFor(int codePage, const char* target) {
  static Converters converters;
  return converters.For(codePage, target);
}

// Converts what converts and escapes each byte that does not, then goes on behind it.
std::string Converted(std::string_view bytes, int codePage, const char* target) {
  bool ascii = true;
  for (const char byte : bytes) ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
  if (ascii) return std::string(bytes);
  const iconv_t converter = ConverterFor(codePage, target);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::string shown;
    for (const char byte : bytes) {
      shown += static_cast<unsigned char>(byte) < 0x80 ? std::string(1, byte) : Escaped(byte);
    }
    return shown;
  }
  std::string shown;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    shown.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      shown += Escaped(static_cast<unsigned char>(*in));
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  return shown;
}

}  // namespace

std::string TerminalText(std::string_view bytes, int codePage) {
  // The character set of the user's locale, also when the code page was given on the command line.
  static const std::string charset = [] {
    std::setlocale(LC_CTYPE, "");
    return std::string(nl_langinfo(CODESET));
  }();
  return Converted(bytes, codePage, charset.c_str());
}

std::string Utf8Text(std::string_view bytes, int codePage) {
  return Converted(bytes, codePage, "UTF-8");
}

}  // namespace platform
