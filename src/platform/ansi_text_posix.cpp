#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/ansi_text.h"

namespace platform {

namespace {

// Code points 0xC0 to 0xFF without their accents: the closest fit where the code page has no
// such letter, as the system's conversion gives it.
constexpr std::string_view kLatin1BestFit =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

char BestFit(char16_t unit) {
  return unit >= 0xC0 && unit <= 0xFF ? kLatin1BestFit[unit - 0xC0] : '?';
}

std::string IconvName(int codePage) {
  return codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
}

class Converter {
 public:
  explicit Converter(int codePage)
      : descriptor_(iconv_open(IconvName(codePage).c_str(), "UTF-16LE")) {}
  ~Converter() {
    if (IsOpen()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // The bytes of one character; empty when the code page lacks it.
  std::string Convert(char16_t unit) {
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char out[8];
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    if (iconv(descriptor_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
      return {};
    }
    return std::string(out, outPointer);
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

std::string AnsiOfUtf16(std::u16string_view text, int codePage) {
  Converter converter(codePage);
  std::string ansi;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      ansi += static_cast<char>(unit);
      continue;
    }
    const std::string converted = converter.IsOpen() ? converter.Convert(unit) : std::string();
    if (converted.empty()) {
      ansi += BestFit(unit);
    } else {
      ansi += converted;
    }
  }
  return ansi;
}

}  // namespace platform
