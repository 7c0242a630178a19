#include "lsp/json_text.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace {

bool NeedsNoEscape(char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
  if (std::all_of(text.begin(), text.end(), NeedsNoEscape)) {
    json += '"';
    json += text;
    json += '"';
    return;
  }
  // Escapes and other characters as nlohmann writes them, a byte that is no UTF-8 included.
  json += nlohmann::json(std::string(text))
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonNumber(std::string& json, int number) {
  char digits[16];
  json.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}
