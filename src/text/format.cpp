/*
 * Expands a template in one pass: Run copies the literal text up to each percent sign,
 * ReadSpecifier parses what follows it, and AppendConverted turns the next argument into padded
 * text. The steps share two cursors, one in the template and one in the arguments. A "*" also
 * takes an argument, so those for width and precision come before the value they shape. Errors are
 * thrown, so a caller never gets a partly filled result.
 */
#include "text/format.h"

#include <cstdint>
#include <optional>

#include "base/error.h"

namespace {

// A width or precision beyond this is refused rather than filled, so that a template cannot ask
// for gigabytes of padding.
constexpr int kMaxFieldSize = 1 << 20;

struct Specifier {
  bool leftJustify = false;
  std::optional<int> width;
  std::optional<int> precision;
  char type = 0;  // upper case
};

class Formatter {
 public:
  Formatter(std::string_view format, std::span<const FormatArg> args)
      : format_(format), args_(args) {}

  std::string Run() {
    std::string out;
    // Room for the usual case, each text once and short numbers, so that the result grows once.
    std::size_t size = format_.size();
    // 11 characters hold the longest plain decimal, "-2147483648".
    for (const FormatArg& arg : args_) {
      const std::string_view* text = std::get_if<std::string_view>(&arg);
      size += text ? text->size() : 11;
    }
    out.reserve(size);
    while (pos_ < format_.size()) {
      const std::size_t percent = format_.find('%', pos_);
      out.append(
          format_.substr(pos_, percent == std::string_view::npos ? format_.npos : percent - pos_));
      if (percent == std::string_view::npos) break;
      pos_ = percent + 1;
      if (Peek() == '%') {
        out += '%';
        ++pos_;
      } else {
        AppendConverted(out, ReadSpecifier());
      }
    }
    return out;
  }

 private:
  [[noreturn]] void Invalid() const {
    throw LeafwrightError("Format '" + std::string(format_) +
                          "' invalid or incompatible with argument");
  }

  [[noreturn]] void NoArgument() const {
    throw LeafwrightError("No argument for format '" + std::string(format_) + "'");
  }

  // Gives NUL at the end, so the parsing steps can look ahead without a bounds check of their own.
  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

  const FormatArg& NextArg() {
    if (next_ >= args_.size()) NoArgument();
    return args_[next_++];
  }

  int IntArg(const FormatArg& arg) const {
    if (const int* value = std::get_if<int>(&arg)) return *value;
    Invalid();
  }

  // Digits, or "*" for the next argument, which must be an integer.
  std::optional<int> ReadNumber() {
    if (Peek() == '*') {
      ++pos_;
      return IntArg(NextArg());
    }
    if (Peek() < '0' || Peek() > '9') return std::nullopt;
    int value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + (Peek() - '0');
      // Checked after each digit, so the value stays far below the range of int however many
      // digits follow.
      if (value > kMaxFieldSize) Invalid();
      ++pos_;
    }
    return value;
  }

  // "%" [index ":"] ["-"] [width] ["." precision] type; an index moves the argument position, and
  // the specifiers after it continue from there.
  Specifier ReadSpecifier() {
    Specifier specifier;
    // This first number may be an index or a width, and only a ':' after it tells: "%2:5d" has
    // index 2 and width 5, "%5d" just width 5.
    std::optional<int> number = ReadNumber();
    if (Peek() == ':') {
      ++pos_;
      // Only "*" can give a negative number here. A missing index, as in "%:d", counts as 0, and
      // one past the end is caught by NextArg.
      if (number && *number < 0) NoArgument();
      next_ = static_cast<std::size_t>(number.value_or(0));
      number.reset();
    }
    if (!number) {
      if (Peek() == '-') {
        specifier.leftJustify = true;
        ++pos_;
      }
      number = ReadNumber();
    }
    // A negative width comes from "*" and means left justified: -5 acts like "-5" in the template.
    // The limit is checked first because negating the lowest int would overflow.
    if (number && *number < 0) {
      if (*number < -kMaxFieldSize) Invalid();
      specifier.leftJustify = true;
      number = -*number;
    }
    specifier.width = number;
    if (Peek() == '.') {
      ++pos_;
      // A lone "." means precision 0, which makes a text empty; a negative one from "*" counts as
      // not given.
      specifier.precision = ReadNumber().value_or(0);
      if (*specifier.precision < 0) specifier.precision.reset();
    }
    // Values from "*" bypass the limit in ReadNumber, so they are checked here. An absent width or
    // precision compares less than any number and passes.
    if (specifier.width > kMaxFieldSize || specifier.precision > kMaxFieldSize) Invalid();
    if (pos_ >= format_.size()) Invalid();
    const char type = format_[pos_++];
    specifier.type = type >= 'a' && type <= 'z' ? static_cast<char>(type - 'a' + 'A') : type;
    return specifier;
  }

  void AppendConverted(std::string& out, const Specifier& specifier) {
    switch (specifier.type) {
      case 'S':
        AppendPadded(out, StringText(NextArg(), specifier.precision), specifier);
        return;
      case 'D':
      case 'U':
      case 'X':
        AppendPadded(out, IntegerText(IntArg(NextArg()), specifier.type, specifier.precision),
                     specifier);
        return;
      default:
        Invalid();
    }
  }

  std::string_view StringText(const FormatArg& arg, std::optional<int> precision) const {
    const std::string_view* value = std::get_if<std::string_view>(&arg);
    if (!value) Invalid();
    // Precision counts bytes and only shortens: "%.3s" turns "abcdef" into "abc".
    if (precision && static_cast<std::size_t>(*precision) < value->size()) {
      return value->substr(0, *precision);
    }
    return *value;
  }

  // The precision of an integer is the least number of digits, filled with zeros.
  static std::string IntegerText(int value, char type, std::optional<int> precision) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string digits;
    bool negative = false;
    if (type == 'X') {
      std::uint32_t rest = bits;
      // Runs at least once, so that 0 gives "0"; a negative value shows its two's complement bits,
      // -1 as FFFFFFFF.
      do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[rest % 16]);
        rest /= 16;
      } while (rest != 0);
    } else {
      negative = type == 'D' && value < 0;
      // Negated as unsigned, because the lowest int has no positive counterpart: it gives
      // 2147483648.
      std::uint32_t magnitude = negative ? 0u - bits : bits;
      digits = std::to_string(magnitude);
    }
    if (precision && digits.size() < static_cast<std::size_t>(*precision)) {
      digits.insert(0, *precision - digits.size(), '0');
    }
    // The sign goes on after the zeros and is not counted by the precision: -5 with precision 3
    // becomes "-005".
    return negative ? "-" + digits : digits;
  }

  static void AppendPadded(std::string& out, std::string_view text, const Specifier& specifier) {
    const std::size_t width = static_cast<std::size_t>(specifier.width.value_or(0));
    // Compared before subtracting, since the unsigned difference would wrap for a text wider than
    // the field.
    const std::size_t fill = width > text.size() ? width - text.size() : 0;
    if (!specifier.leftJustify) out.append(fill, ' ');
    out.append(text);
    if (specifier.leftJustify) out.append(fill, ' ');
  }

  std::string_view format_;
  std::span<const FormatArg> args_;
  std::size_t pos_ = 0;
  // Counts from 0, so "%0:s" names the first argument.
  std::size_t next_ = 0;
};

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  return Formatter(format, args).Run();
}
