/*
 * Reads JSON text into a tree of Value objects by recursive descent, in one pass without
 * backtracking. The parsing methods share one position, which each leaves just behind what it
 * consumed. Syntax errors found by the parser's own checks end the parse with a std::runtime_error
 * that gives the offset. The lookups then walk the finished tree, and two small helpers serve
 * tests that use recorded data.
 */
#include "support/json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace json {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Value ParseDocument() {
    Value value = ParseValue();
    SkipBlanks();
    // One value is the whole document: "1 2" fails here at offset 2.
    if (pos_ != text_.size()) Fail("trailing characters");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("json: " + what + " at offset " + std::to_string(pos_));
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  // Skips blanks and returns the next character without consuming it. Afterwards the position is
  // on that character, which TakeWord and ParseString rely on, as they skip no blanks themselves.
  char Peek() {
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("unexpected end");
    return text_[pos_];
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  // Moves the position only on a match, so ParseValue can try one word after another. Near the end
  // substr gives a shorter piece, which simply does not match.
  bool TakeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  Value ParseValue() {
    Value value;
    const char c = Peek();
    if (c == '{') {
      value.kind = Value::Kind::Object;
      ParseObject(value);
    } else if (c == '[') {
      value.kind = Value::Kind::Array;
      ParseArray(value);
    } else if (c == '"') {
      value.kind = Value::Kind::String;
      value.text = ParseString();
    } else if (TakeWord("true")) {
      value.kind = Value::Kind::Bool;
      value.boolean = true;
    } else if (TakeWord("false")) {
      value.kind = Value::Kind::Bool;
    } else if (TakeWord("null")) {
      value.kind = Value::Kind::Null;
    } else {
      // Whatever starts no other kind is tried as a number; ParseNumber rejects a character that
      // cannot belong to one.
      value.kind = Value::Kind::Number;
      value.number = ParseNumber();
    }
    return value;
  }

  void ParseObject(Value& value) {
    Expect('{');
    // The empty object is handled first because the loop below demands at least one key.
    // ParseArray does the same for its items.
    if (Peek() == '}') {
      ++pos_;
      return;
    }
    do {
      if (Peek() != '"') Fail("expected a key");
      std::string key = ParseString();
      Expect(':');
      value.members.push_back({std::move(key), ParseValue()});
    } while (TakeSeparator('}'));
  }

  void ParseArray(Value& value) {
    Expect('[');
    if (Peek() == ']') {
      ++pos_;
      return;
    }
    do {
      value.items.push_back(ParseValue());
    } while (TakeSeparator(']'));
  }

  // After a member or item: true on ",", false on the closing bracket.
  bool TakeSeparator(char closing) {
    const char c = Peek();
    ++pos_;
    if (c == ',') return true;
    if (c != closing) Fail("expected ',' or closing bracket");
    return false;
  }

  // Takes the longest run of characters that can occur in a number: "-1.5e3," stops at the comma
  // and gives -1500.
  double ParseNumber() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    if (start == pos_) Fail("unexpected character");
    return std::stod(std::string(text_.substr(start, pos_ - start)));
  }

  // Starts on the opening quote and ends behind the closing one. Blanks inside are kept, as the
  // loop reads the text directly and not through Peek.
  std::string ParseString() {
    ++pos_;  // the opening quote
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u':
          AppendCodeUnit(out, ParseHex4());
          break;
        // A quote, backslash or slash behind a backslash stands for itself.
        default:
          out += e;
          break;
      }
    }
  }

  unsigned ParseHex4() {
    // Checked first, as substr would silently return fewer than four digits at the end of the
    // text.
    if (pos_ + 4 > text_.size()) Fail("short \\u escape");
    const unsigned value = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
    pos_ += 4;
    return value;
  }

  // Writes 0x83 as the single byte 83, but 0x3042 as the three bytes E3 81 82.
  void AppendCodeUnit(std::string& out, unsigned unit) {
    if (unit < 0x100) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }

  // A view, not a copy: the text must outlive the parser, as it does in Parse.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// Members keep their order in the text, and the first of two equal keys wins. The result points
// into this value, so it must not be used after the value is changed or destroyed. A value that is
// no object has no members and gives nullptr.
const Value* Value::Find(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) throw std::runtime_error("json: no member " + std::string(key));
  return *value;
}

Value Parse(std::string_view text) {
  return Parser(text).ParseDocument();
}

Value ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("json: cannot open " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return Parse(bytes.str());
}

// Each group between blanks becomes one byte, so the pairs must be separated; empty text gives an
// empty string.
std::string BytesFromHex(std::string_view hex) {
  std::string bytes;
  std::istringstream in{std::string(hex)};
  std::string pair;
  while (in >> pair) bytes += static_cast<char>(std::stoul(pair, nullptr, 16));
  return bytes;
}

std::string GroundtruthPath(const std::string& fileName) {
  return std::string(LEAFWRIGHT_SOURCE_DIR) + "/tests/groundtruth/" + fileName;
}

}  // namespace json
