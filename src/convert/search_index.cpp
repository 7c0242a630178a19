#include "convert/search_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "base/utf8.h"
#include "platform/text_encoding.h"
#include "text/double_byte.h"
#include "text/str_function.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Where `lowerText` stands in `text` ignoring ASCII case, from `from` on; npos when nowhere.
std::size_t FindNoCase(std::string_view text, std::string_view lowerText, std::size_t from) {
  for (std::size_t at = text.find('<', from); at != std::string_view::npos;
       at = text.find('<', at + 1)) {
    if (StartsWithNoCase(text.substr(at), lowerText)) return at;
  }
  return std::string_view::npos;
}

// Tags whose text does not run on into the text after them.
bool BreaksText(std::string_view name) {
  static constexpr std::array<std::string_view, 24> kBreaking = {
      "br", "p",  "div", "table", "tr", "td", "th", "li", "ul",         "ol",     "dl",  "dt",
      "dd", "hr", "h1",  "h2",    "h3", "h4", "h5", "h6", "blockquote", "center", "pre", "caption"};
  for (std::string_view breaking : kBreaking) {
    if (name == breaking) return true;
  }
  return false;
}

struct NamedCharacter {
  std::string_view name;
  char32_t code;
};

// The named character references that help pages use; another stays as written.
constexpr std::array<NamedCharacter, 27> kNamedCharacters = {{
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", ' '},      {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"yen", 0xA5},
    {"times", 0xD7},    {"divide", 0xF7},  {"laquo", 0xAB},   {"raquo", 0xBB},   {"middot", 0xB7},
    {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"deg", 0xB0},     {"plusmn", 0xB1},
    {"sect", 0xA7},     {"para", 0xB6},    {"larr", 0x2190},  {"rarr", 0x2192},  {"uarr", 0x2191},
    {"darr", 0x2193},   {"bull", 0x2022},
}};

// The character a reference names ("amp", "#38", "#x26"); 0 when none.
char32_t ReferencedCharacter(std::string_view name) {
  if (name.starts_with('#')) {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7) return 0;
    char32_t code = 0;
    for (char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f') digit = LowerAscii(c) - 'a' + 10;
      if (digit < 0) return 0;
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? code : 0;
  }
  for (const NamedCharacter& named : kNamedCharacters) {
    if (name == named.name) return named.code;
  }
  return 0;
}

// What a browser reads for the double-byte character whose second byte is a backslash: the
// character, or none when the code page has no character there, and the browser shows U+FFFD and
// reads the backslash again. Asked of the system once for each code page and lead byte.
std::optional<char32_t> BackslashPair(unsigned char lead, int codePage) {
  static std::mutex guard;
  static std::map<int, std::array<char32_t, 256>> known;
  constexpr char32_t kUnknown = 0xFFFFFFFF;
  constexpr char32_t kNone = 0;
  const std::lock_guard<std::mutex> lock(guard);
  auto [entry, added] = known.try_emplace(codePage);
  if (added) entry->second.fill(kUnknown);
  char32_t& character = entry->second[lead];
  if (character == kUnknown) {
    const char pair[] = {static_cast<char>(lead), '\\'};
    const std::optional<std::string> utf8 =
        platform::CodePageToUtf8(codePage, std::string_view(pair, 2));
    const Utf8Character decoded = utf8 && !utf8->empty() ? DecodeUtf8At(*utf8, 0) : Utf8Character();
    character = decoded.Valid && decoded.Length == utf8->size() ? decoded.CodePoint : kNone;
  }
  if (character == kNone) return std::nullopt;
  return character;
}

// The content of a JavaScript string in the help's code page, blanks collapsed: the bytes of the
// text as they are, but for quotes, backslashes and control bytes. A browser decodes the script
// before it reads the string, so a byte is what the browser makes of it: a lead byte that no
// second byte follows is U+FFFD, and the byte after it is read again on its own (no second byte
// is below 0x40); a double-byte character ending in a backslash is escaped, so that no decoder
// can leave a lone backslash behind.
class ScriptText {
 public:
  // The code page must outlive the text.
  explicit ScriptText(const CodePage& codePage) : codePage_(&codePage) {}

  const CodePage& Code() const { return *codePage_; }

  void Byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (lead_ != 0 && byte >= 0x40) {
      if (byte == '\\') {
        const std::optional<char32_t> character = BackslashPair(lead_, codePage_->Number());
        lead_ = 0;
        if (character) {
          Character(*character);
        } else {
          Escape(0xFFFD);
          text_ += "\\\\";
        }
        return;
      }
      text_ += static_cast<char>(lead_);
      text_ += c;
      lead_ = 0;
      return;
    }
    FlushLead();
    if (byte < 0x20 || byte == 0x7F) {
      Blank();
      return;
    }
    FlushBlank();
    if (codePage_->IsLeadByte(byte)) {
      lead_ = byte;
      return;
    }
    if (c == '"' || c == '\\') text_ += '\\';
    text_ += c;
  }

  void Character(char32_t code) {
    FlushLead();
    if (code == ' ' || code == 0xA0) {
      Blank();
    } else if (code < 0x80) {
      Byte(static_cast<char>(code));
    } else if (code < 0x10000) {
      FlushBlank();
      Escape(code);
    } else {
      FlushBlank();
      Escape(0xD800 + ((code - 0x10000) >> 10));
      Escape(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }

  // Blanks between words become one; none at either end.
  void Blank() {
    FlushLead();
    blank_ = !text_.empty();
  }

  // Markup between two bytes: a double-byte character never spans it.
  void Break() { FlushLead(); }

  std::string& Text() {
    FlushLead();
    return text_;
  }

 private:
  void FlushBlank() {
    if (blank_) text_ += ' ';
    blank_ = false;
  }
  void FlushLead() {
    if (lead_ == 0) return;
    lead_ = 0;
    FlushBlank();
    Escape(0xFFFD);
  }
  void Escape(char32_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text_ += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) text_ += kHex[(unit >> shift) & 0xF];
  }

  const CodePage* codePage_;
  std::string text_;
  bool blank_ = false;
  unsigned char lead_ = 0;  // a lead byte waiting for its second byte
};

// The value of an attribute in a tag's text ("<A ID=\"3\" >"), as written; none when missing.
std::string_view AttributeValue(std::string_view tag, std::string_view lowerName) {
  for (std::size_t at = 1; at + lowerName.size() < tag.size(); ++at) {
    if (!IsBlank(tag[at - 1]) || !StartsWithNoCase(tag.substr(at), lowerName)) continue;
    std::size_t value = at + lowerName.size();
    while (value < tag.size() && IsBlank(tag[value])) ++value;
    if (value >= tag.size() || tag[value] != '=') continue;
    ++value;
    while (value < tag.size() && IsBlank(tag[value])) ++value;
    if (value < tag.size() && (tag[value] == '"' || tag[value] == '\'')) {
      const std::size_t end = tag.find(tag[value], value + 1);
      if (end == std::string_view::npos) return {};
      return tag.substr(value + 1, end - value - 1);
    }
    std::size_t end = value;
    while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>') ++end;
    return tag.substr(value, end - value);
  }
  return {};
}

// Walks a page's HTML once: its visible text, its title, and the anchors where sections start.
class VisibleText {
 public:
  // Called at each anchor: true when a new section starts there.
  using AnchorFound = std::function<bool(std::string_view anchor)>;
  struct Looks {
    std::string headStyle;
    std::string bodyTag;
  };

  VisibleText(std::string_view html, ScriptText& text)
      : html_(html), text_(&text), title_(text.Code()) {}

  // The text goes to `text` until an anchor for which `anchorFound` is true, which gives the
  // next one.
  void Walk(const AnchorFound& anchorFound, const std::function<ScriptText&()>& nextSection,
            Looks* looks) {
    std::size_t i = 0;
    while (i < html_.size()) {
      const char c = html_[i];
      if (c == '<') {
        i = Tag(i, anchorFound, nextSection, looks);
      } else if (c == '&') {
        i = Reference(i);
      } else if (IsBlank(c)) {
        text_->Blank();
        ++i;
      } else {
        text_->Byte(c);
        ++i;
      }
    }
  }

  std::string& Title() { return title_.Text(); }

 private:
  // Past the markup that starts at `at`.
  std::size_t Tag(std::size_t at, const AnchorFound& anchorFound,
                  const std::function<ScriptText&()>& nextSection, Looks* looks) {
    const std::string_view rest = html_.substr(at);
    if (rest.starts_with("<!--")) {
      const std::size_t end = html_.find("-->", at + 4);
      return end == std::string_view::npos ? html_.size() : end + 3;
    }
    const std::size_t close = html_.find('>', at);
    const std::size_t end = close == std::string_view::npos ? html_.size() : close + 1;
    const std::string_view tag = html_.substr(at, end - at);
    std::size_t nameEnd = 1;
    while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])) ||
                                    (nameEnd == 1 && tag[nameEnd] == '/'))) {
      ++nameEnd;
    }
    std::string name;
    for (char c : tag.substr(1, nameEnd - 1)) name += LowerAscii(c);
    text_->Break();
    if (name == "script" || name == "style" || name == "title") {
      const std::size_t closing = FindNoCase(html_, "</" + name, end);
      const std::size_t contentEnd = closing == std::string_view::npos ? html_.size() : closing;
      if (name == "title") {
        VisibleText title(html_.substr(end, contentEnd - end), title_);
        title.Walk([](std::string_view) { return false; }, {}, nullptr);
      } else if (name == "style" && looks != nullptr && inHead_) {
        const std::size_t closeEnd = html_.find('>', contentEnd);
        looks->headStyle.append(html_.substr(
            at, (closeEnd == std::string_view::npos ? html_.size() : closeEnd + 1) - at));
        looks->headStyle += "\r\n";
      }
      const std::size_t closeEnd = html_.find('>', contentEnd);
      return closeEnd == std::string_view::npos ? html_.size() : closeEnd + 1;
    }
    if (name == "head") inHead_ = true;
    if (name == "/head" || name == "body") inHead_ = false;
    if (looks != nullptr) {
      if (name == "link" && inHead_) looks->headStyle.append(tag).append("\r\n");
      if (name == "body" && looks->bodyTag.empty()) looks->bodyTag = tag;
    }
    if (name == "a") {
      std::string_view anchor = AttributeValue(tag, "id");
      if (anchor.empty()) anchor = AttributeValue(tag, "name");
      if (!anchor.empty() && anchorFound(anchor)) text_ = &nextSection();
    }
    if (BreaksText(name.starts_with('/') ? std::string_view(name).substr(1) : name)) {
      text_->Blank();
    }
    return end;
  }

  // Past the character reference that starts at `at`, or its "&" when it is none.
  std::size_t Reference(std::size_t at) {
    const std::size_t semicolon = html_.find(';', at + 1);
    if (semicolon != std::string_view::npos && semicolon - at <= 10) {
      const char32_t code = ReferencedCharacter(html_.substr(at + 1, semicolon - at - 1));
      if (code != 0) {
        text_->Character(code);
        return semicolon + 1;
      }
    }
    text_->Byte('&');
    return at + 1;
  }

  std::string_view html_;
  ScriptText* text_;
  ScriptText title_;
  bool inHead_ = false;
};

// Appends a JavaScript string holding `content`, already escaped.
void AppendString(std::string& script, std::string_view content) {
  script += '"';
  script += content;
  script += '"';
}

// Bytes of a name as a JavaScript string's content.
std::string Escaped(std::string_view bytes, const CodePage& codePage) {
  ScriptText text(codePage);
  for (char c : bytes) text.Byte(c);
  return std::move(text.Text());
}

}  // namespace

std::string SearchableText(std::string_view html, const CodePage& codePage) {
  ScriptText text(codePage);
  VisibleText walker(html, text);
  walker.Walk([](std::string_view) { return false; }, {}, nullptr);
  return std::move(text.Text());
}

SearchIndex::SearchIndex(const TStringList& indexEntries) : codePage_(indexEntries.Code()) {
  // "topic=page#anchor;title;command text;icon": the title may hold ";" itself, the fields after
  // it never do.
  for (const std::string& record : indexEntries.Lines()) {
    const std::size_t equals = record.find('=');
    const std::size_t titleStart = record.find(';', equals);
    const std::size_t iconStart = record.rfind(';');
    const std::size_t commandStart = iconStart == std::string::npos || iconStart == 0
                                         ? iconStart
                                         : record.rfind(';', iconStart - 1);
    if (equals == std::string::npos || titleStart == std::string::npos ||
        commandStart == std::string::npos || commandStart <= titleStart) {
      continue;
    }
    // The record keeps the title as written; its page shows "_" as a blank.
    std::string title = record.substr(titleStart + 1, commandStart - titleStart - 1);
    ReplaceChar(title, '_', ' ', codePage_);
    headings_.try_emplace(record.substr(equals + 1, titleStart - equals - 1),
                          SearchableText(title, codePage_));
  }
}

void SearchIndex::AddPage(std::string_view fileName, std::string_view html) {
  struct Section {
    std::string anchor;
    const std::string* heading;
    ScriptText text;
  };
  std::vector<Section> sections;
  static const std::string kNoHeading;
  sections.push_back({{}, &kNoHeading, ScriptText(codePage_)});
  std::string key(fileName);
  key += '#';
  const std::size_t keySize = key.size();
  VisibleText walker(html, sections.back().text);
  VisibleText::Looks looks;
  walker.Walk(
      [&](std::string_view anchor) {
        key.resize(keySize);
        key += anchor;
        const auto heading = headings_.find(key);
        if (heading == headings_.end()) return false;
        sections.push_back({std::string(anchor), &heading->second, ScriptText(codePage_)});
        return true;
      },
      [&]() -> ScriptText& { return sections.back().text; }, styleTaken_ ? nullptr : &looks);
  if (!styleTaken_ && !looks.bodyTag.empty()) {
    styleTaken_ = true;
    headStyle_ = std::move(looks.headStyle);
    bodyTag_ = std::move(looks.bodyTag);
  }

  std::string title = std::move(walker.Title());
  if (title.empty() && sections.size() > 1) title = *sections[1].heading;
  if (title.empty()) title = Escaped(fileName, codePage_);
  bool listed = false;
  for (Section& section : sections) {
    std::string_view body = section.text.Text();
    // The heading's own table repeats its title first.
    const std::string& heading = *section.heading;
    if (!heading.empty() && body.starts_with(heading) &&
        (body.size() == heading.size() || body[heading.size()] == ' ')) {
      body.remove_prefix(std::min(body.size(), heading.size() + 1));
    }
    if (section.anchor.empty() && body.empty()) continue;
    if (!listed) {
      if (pageCount_ > 0) pages_ += ",\r\n";
      AppendString(pages_, Escaped(fileName, codePage_));
      pages_ += ',';
      AppendString(pages_, title);
      listed = true;
      ++pageCount_;
    }
    AddSection(pageCount_ - 1, section.anchor, heading, body);
  }
}

void SearchIndex::AddSection(int page, std::string_view anchor, const std::string& heading,
                             std::string_view text) {
  if (!sections_.empty()) sections_ += ",\r\n";
  sections_ += std::to_string(page);
  sections_ += ',';
  AppendString(sections_, Escaped(anchor, codePage_));
  sections_ += ',';
  AppendString(sections_, heading);
  sections_ += ',';
  AppendString(sections_, text);
}

std::string SearchIndex::Script() const {
  std::string script =
      "// The full-text index of this help, written by Leafwright for its search page.\r\n"
      "var leafwrightIndex = {\r\npages: [\r\n";
  script += pages_;
  script += "],\r\nsections: [\r\n";
  script += sections_;
  script += "]};\r\n";
  return script;
}
