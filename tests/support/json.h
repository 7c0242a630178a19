#pragma once

#include <string>
#include <string_view>
#include <vector>

// A small JSON reader for the recorded answers of the Windows services in tests/groundtruth/.
// In their byte-string fields "\u00XX" stands for the raw byte 0xXX, so escapes below 0x100 are
// read as single bytes; larger ones are stored as UTF-8.
namespace json {

struct Member;

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;  // Member, not std::pair, which clang 14 needs complete here

  bool IsNull() const { return kind == Kind::Null; }
  const Value* Find(std::string_view key) const;
  const Value& operator[](std::string_view key) const;  // throws when the key is missing
  const Value& operator[](std::size_t index) const { return items.at(index); }
  std::size_t size() const;
  int Int() const { return static_cast<int>(number); }
};

struct Member {
  std::string name;
  Value value;
};

inline std::size_t Value::size() const {
  return kind == Kind::Object ? members.size() : items.size();
}

Value Parse(std::string_view text);
Value ParseFile(const std::string& path);

// "61 62 63" -> "abc": the *_hex fields of the records.
std::string BytesFromHex(std::string_view hex);

// The folder of the recorded answers in the repository.
std::string GroundtruthPath(const std::string& fileName);

}  // namespace json
