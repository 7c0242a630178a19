#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The format function of user templates: "%%", "%s", "%d", "%u", "%x", an argument index
// ("%1:s"), "-", a width, "*" and ".precision", type letters in either case. A specifier whose
// argument is missing raises "No argument for format '%s'"; one whose type does not fit its
// argument raises "Format '%s' invalid or incompatible with argument". Both name the whole format.
using FormatArg = std::variant<std::string, int>;

std::string Format(std::string_view format, const std::vector<FormatArg>& args);
