/*
 * Reads typed fields out of a client's JSON and scans raw text for its nesting depth. Each reader
 * looks the field up through one helper, then checks its type before converting it, so a bad field
 * ends in a RequestError and not in an exception of the JSON library.
 */
#include "lsp/request_params.h"

#include <limits>

namespace {

using json = nlohmann::json;

[[noreturn]] void Refuse(std::string_view name, const char* what) {
  throw RequestError(kInvalidParams, "'" + std::string(name) + "' " + what);
}

// The reference points into `object`, which must outlive it.
const json& Field(const json& object, std::string_view name) {
  if (!object.is_object()) Refuse(name, "is missing: its parent is not an object");
  const auto found = object.find(name);
  if (found == object.end()) Refuse(name, "is missing");
  return *found;
}

}  // namespace

const json& ObjectField(const json& object, std::string_view name) {
  const json& field = Field(object, name);
  if (!field.is_object()) Refuse(name, "must be an object");
  return field;
}

const json& ArrayField(const json& object, std::string_view name) {
  const json& field = Field(object, name);
  if (!field.is_array()) Refuse(name, "must be an array");
  return field;
}

std::string StringField(const json& object, std::string_view name) {
  const json& field = Field(object, name);
  if (!field.is_string()) Refuse(name, "must be a string");
  return field.get<std::string>();
}

int IntegerField(const json& object, std::string_view name) {
  const json& field = Field(object, name);
  // Unsigned values are compared as such, since one above the signed 64-bit range would turn
  // negative in the branch below and be misjudged.
  if (field.is_number_unsigned()) {
    if (field.get<std::uint64_t>() > std::numeric_limits<int>::max()) Refuse(name, "is too large");
    return static_cast<int>(field.get<std::uint64_t>());
  }
  // A number with a fraction part is refused here, even 1.0.
  if (!field.is_number_integer()) Refuse(name, "must be an integer");
  const auto value = field.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    Refuse(name, "is too large");
  }
  return static_cast<int>(value);
}

bool BoolField(const json& object, std::string_view name) {
  const json& field = Field(object, name);
  if (!field.is_boolean()) Refuse(name, "must be true or false");
  return field.get<bool>();
}

// A loop with a counter, so deep text costs no stack here. For [{"a":"["}] the depth reaches 2, as
// the bracket in the string is not counted: true for limit 1, false for limit 2.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    if (inString) {
      if (byte == '\\') {
        // Skips the escaped byte, so that \" does not end the string.
        ++i;
      } else if (byte == '"') {
        inString = false;
      }
    } else if (byte == '"') {
      inString = true;
    } else if (byte == '[' || byte == '{') {
      if (++depth > limit) return true;
    } else if (byte == ']' || byte == '}') {
      --depth;
    }
  }
  return false;
}
