/*
 * Reads a help's source and its included files into an outline of names with their byte places.
 * Read walks one file and passes its lines to ReadLine, which sorts them by kind; an "!include"
 * leads through ReadDirective back to Read, so an included file's names land between those before
 * and after the directive. OutlineOf keeps everything, while HelpFilesOf runs the same walk over
 * directive lines only and keeps the file list. All results gather in outline_, which Take moves
 * out once, at the end.
 */
#include "lsp/help_outline.h"

#include <optional>
#include <set>

#include "convert/scan_source.h"
#include "convert/tokens.h"
#include "text/byte_string.h"
#include "text/double_byte.h"
#include "text/text_lines.h"

namespace {

// The byte columns of the token after `skip` tokens in the raw line.
OutlinePlace PlaceOfToken(const std::string& path, int line, std::string_view raw, int skip,
                          std::string_view token) {
  // Columns count in the untrimmed line, so leading blanks are included. In "  !def name value"
  // with skip 1 the search goes from 2 to the blank at 6 and on to 7, giving columns 7 to 11 for
  // "name".
  std::size_t at = raw.find_first_not_of(' ');
  for (int i = 0; i < skip && at != std::string_view::npos; ++i) {
    at = raw.find(' ', at);
    if (at != std::string_view::npos) at = raw.find_first_not_of(' ', at);
  }
  // With too few tokens the place is the end of the line, not an invalid column.
  if (at == std::string_view::npos) at = raw.size();
  return {path, line, at, at + token.size()};
}

// The names between "%" or "@" marks, found as the inline conversion finds them.
void CollectUses(const std::string& path, int line, std::string_view raw,
                 std::vector<OutlineUse>& uses, const CodePage& codePage) {
  char open = 0;
  std::size_t start = 0;
  for (ByteTypeCursor cursor(raw, codePage); !cursor.AtEnd(); cursor.Advance()) {
    const std::size_t at = cursor.Index();
    const char byte = raw[at];
    if (open == 0) {
      // Only a single byte may open a name, as the second byte of a double-byte character can have
      // the value of '@'.
      if (cursor.IsSingle() && (byte == '%' || byte == '@')) {
        open = byte;
        start = at + 1;
      }
    } else if (byte == open) {
      std::size_t nameStart = start;
      // Prefix marks are no part of the name: in "%#topic%" the name starts at column 2 and ends
      // at 7. The bound stops at the closing mark, so a name of prefixes alone comes out empty.
      while (nameStart < at &&
             (raw[nameStart] == '#' || raw[nameStart] == '@' || raw[nameStart] == '+')) {
        ++nameStart;
      }
      uses.push_back(
          {open, std::string(raw.substr(nameStart, at - nameStart)), {path, line, nameStart, at}});
      open = 0;
    }
  }
}

bool IsLineBreak(char byte) {
  return byte == '\r' || byte == '\n';
}

// Where the line starts whose first byte after blanks is at `at`; none when another byte stands
// before it. No trail byte of a double-byte character is a blank or a line break.
std::optional<std::size_t> LineStartBefore(std::string_view text, std::size_t at) {
  while (at > 0 && !IsLineBreak(text[at - 1])) {
    if (static_cast<unsigned char>(text[at - 1]) > ' ') return std::nullopt;
    --at;
  }
  return at;
}

// One walk through a help, depth first. An object serves a single top-level Read followed by Take.
class OutlineReader {
 public:
  // With `filesOnly`, reads only the lines that start with "!": no other line includes a file
  // (a quoted "!include" is no directive, or names no file).
  OutlineReader(platform::FileInterface& files, const std::string& sourcePath, bool filesOnly,
                const CodePage& codePage)
      : files_(files),
        folder_(FolderPart(sourcePath, codePage)),
        filesOnly_(filesOnly),
        codePage_(codePage) {}

  void Read(const std::string& path) {
    // A file that includes itself, directly or through others, is stopped here; without this the
    // recursion would not end.
    if (!reading_.insert(path).second) return;
    const platform::FileContent content = files_.ReadFile(path);
    if (!content.WasRead()) return;
    // Added before its lines are read, so a file stands in the list ahead of the files it
    // includes.
    outline_.Files.push_back(path);
    // The views of text and of each line point into content, which stays alive through the nested
    // reads.
    const std::string_view text = LinesPart(content.Bytes);
    if (filesOnly_) {
      ReadDirectiveLines(path, text);
    } else {
      ReadLines(path, text);
    }
    // Only files being read are barred, so a later "!include" of the same file reads it again.
    reading_.erase(path);
  }

  HelpOutline Take() { return std::move(outline_); }

 private:
  void ReadLines(const std::string& path, std::string_view text) {
    int line = 0;
    for (std::string_view rest = text; !rest.empty(); ++line) ReadLine(path, line, CutLine(rest));
  }

  // Found by their "!", which is faster than going line by line; their numbers are left out.
  void ReadDirectiveLines(const std::string& path, std::string_view text) {
    for (std::size_t mark = text.find('!'); mark != std::string_view::npos;
         mark = text.find('!', mark + 1)) {
      // In "  !include a.txt" the "!" at 2 leads back to 0 and the line is read. A second "!" in
      // that line meets the first on its way back and is dropped, so no line is read twice.
      if (const auto start = LineStartBefore(text, mark)) {
        std::string_view rest = text.substr(*start);
        ReadLine(path, 0, CutLine(rest));
      }
    }
  }

  void ReadLine(const std::string& path, int line, std::string_view raw) {
    const Tokens tokens(Trim(raw), codePage_);
    if (tokens.Count() == 0) return;
    switch (KindOf(tokens)) {
      case LineKind::PageMarker: {
        const std::string page(tokens[0].substr(1));
        OutlinePlace place = PlaceOfToken(path, line, raw, 0, tokens[0]);
        // Steps over the "[" so that the place holds the file name alone.
        ++place.Column;
        outline_.Entries.push_back({'[', page, {}, place});
        break;
      }
      case LineKind::Heading: {
        const std::string topic = HeadingTopic(tokens[0]);
        OutlinePlace place = PlaceOfToken(path, line, raw, 0, tokens[0]);
        // The topic is the tail of the token, so counting back from the end skips the mark and
        // each level's "]", however many there are.
        place.Column = place.EndColumn - topic.size();
        std::string title(tokens[1]);
        for (char& byte : title) byte = byte == '_' ? ' ' : byte;
        outline_.Entries.push_back({tokens[0][0], topic, title, place});
        // The third token is the host command; a heading without one adds none.
        if (!tokens[2].empty()) AddCommand(path, line, raw, std::string(tokens[2]));
        break;
      }
      case LineKind::Directive:
        ReadDirective(path, line, raw, tokens);
        break;
      case LineKind::TextLine:
        CollectUses(path, line, raw, outline_.Uses, codePage_);
        break;
      case LineKind::RawLine:
        break;
    }
  }

  void AddCommand(const std::string& path, int line, std::string_view raw,
                  const std::string& token) {
    OutlinePlace place = PlaceOfToken(path, line, raw, 2, token);
    const bool marked = token.starts_with('&');
    // The place leaves out the "&" as the name does. In "]topic Title &copy" the token starts at
    // 13 and the place covers 14 to 18.
    place.Column += marked ? 1 : 0;
    outline_.Commands.push_back({'&', token.substr(marked ? 1 : 0), place});
  }

  void ReadDirective(const std::string& path, int line, std::string_view raw,
                     const Tokens& tokens) {
    // Lower-cased, so "!DEF" and "!def" are the same directive.
    const std::string name = AsciiLowerCase(tokens[0].substr(1));
    if (name == "def") {
      outline_.Definitions.push_back({std::string(tokens[1]), std::string(tokens[2]),
                                      PlaceOfToken(path, line, raw, 1, tokens[1])});
    } else if (name == "include" || name == "associate" || name == "shortcut" ||
               name == "actionstring") {
      outline_.FileLinks.push_back(
          {name, std::string(tokens[1]), PlaceOfToken(path, line, raw, 1, tokens[1])});
      // The folder is the source's, not that of the including file: below "help/main.txt", a file
      // "sub/a.txt" that includes "b.txt" leads to "help/b.txt".
      if (name == "include") Read(folder_ + std::string(tokens[1]));
    }
  }

  platform::FileInterface& files_;
  std::string folder_;
  bool filesOnly_;
  const CodePage& codePage_;
  // The paths on the way from the source down to the current file, which Read uses to cut cycles.
  std::set<std::string> reading_;
  HelpOutline outline_;
};

}  // namespace

std::string HeadingTopic(std::string_view firstToken) {
  // Starts behind the mark and drops each "]" but never the last byte: "]]]topic" gives "topic"
  // and "]]]" gives "]". A token of one byte gives an empty topic.
  std::size_t start = 1;
  while (start + 1 < firstToken.size() && firstToken[start] == ']') ++start;
  return std::string(firstToken.substr(std::min(start, firstToken.size())));
}

HelpOutline OutlineOf(platform::FileInterface& files, const std::string& sourcePath,
                      const CodePage& codePage) {
  OutlineReader reader(files, sourcePath, false, codePage);
  reader.Read(sourcePath);
  return reader.Take();
}

std::vector<std::string> HelpFilesOf(platform::FileInterface& files, const std::string& sourcePath,
                                     const CodePage& codePage) {
  OutlineReader reader(files, sourcePath, true, codePage);
  reader.Read(sourcePath);
  return reader.Take().Files;
}
