#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The format function of user templates: "%%", "%s", "%d", "%u", "%x", an argument index
// ("%1:s"), "-", a width, "*" and ".precision", type letters in either case. A specifier whose
// argument is missing raises "No argument for format '%s'"; one whose type does not fit its
// argument raises "Format '%s' invalid or incompatible with argument". Both name the whole format.
// Text arguments are views, so that a call copies no argument: what they view must outlive the
// call, as the temporaries of a call's own argument list do.
using FormatArg = std::variant<std::string_view, int>;

std::string Format(std::string_view format, std::span<const FormatArg> args);

// A call with its arguments listed in place, which need no vector of their own.
inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span(args.begin(), args.size()));
}
