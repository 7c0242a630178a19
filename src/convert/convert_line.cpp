#include "convert/convert_line.h"

#include <algorithm>
#include <array>
#include <climits>

#include "convert/html_templates.h"
#include "text/byte_string.h"
#include "text/double_byte.h"
#include "text/format.h"
#include "text/str_function.h"

namespace {

// An index value has the page and anchor, the title, the command text and the icon; later fields
// are cut off at this slot.
constexpr int kHighestReferenceField = 30;

bool TakePrefix(std::string& name, char prefix) {
  if (name.empty() || name[0] != prefix) return false;
  name.erase(0, 1);
  return true;
}

// A neighbour link is left in the line while the neighbour is unknown, so that the linking pass
// can make it; no neighbour writes nothing.
void AppendNeighbourLink(std::string_view neighbour, const std::string& name,
                         std::string_view linkText, std::string& result) {
  if (neighbour.empty()) {
    result += '@';
    result += name;
    result += '@';
  } else if (neighbour != PagePlace::kNoNeighbour) {
    result += "<A HREF=\"";
    result += neighbour;
    result += "\">";
    result += linkText;
    result += "</A>";
  }
}

// The running number wraps around at the end of its 32-bit range instead of overflowing.
int NextCounter(int counter) {
  return counter == INT_MAX ? INT_MIN : counter + 1;
}

// The index of the first "%", "@" or "$" from `index` on that is a single byte, or past the end of
// the line when there is none. A mark always ends a run of lead-range bytes, and so does a name,
// which ends at a mark too, so the double-byte pairing starts afresh at every `index`: a lead byte
// takes the byte after it along.
std::size_t NextMark(std::string_view line, std::size_t index, const CodePage& codePage) {
  const std::array<bool, 256>& leadBytes = codePage.LeadBytes();
  while (index < line.size()) {
    const auto byte = static_cast<unsigned char>(line[index]);
    if (leadBytes[byte]) {
      index += 2;
    } else if (byte == '%' || byte == '@' || byte == '$') {
      return index;
    } else {
      ++index;
    }
  }
  return index;
}

// The first conversion knows no neighbours yet and shows no page number.
constexpr PagePlace kPlaceUnknown{"", "", 0};

}  // namespace

std::string InlineConverter::FirstConversion(std::string_view trimmedLine,
                                             InlineFindings* findings) {
  findings_ = findings;
  writesBack_ = true;
  std::string converted = ConvertLine(trimmedLine, kPlaceUnknown);
  writesBack_ = false;
  findings_ = nullptr;
  return converted;
}

void InlineConverter::Find(InlineFinding::What kind, std::string_view name,
                           std::string_view written, std::size_t writtenBackAt) {
  findings_->Found({kind, name, written, markupStart_, writtenBackAt});
}

std::string InlineConverter::SecondConversion(std::string_view trimmedLine, const PagePlace& place,
                                              InlineFindings* findings) {
  findings_ = findings;
  writesBack_ = false;
  std::string converted = ConvertLine(trimmedLine, place);
  findings_ = nullptr;
  return converted;
}

bool InlineConverter::HasMarkup(std::string_view trimmedLine) {
  // A plain loop: find_first_of searches its set of three once for every byte of the line.
  return trimmedLine.starts_with('#') ||
         std::any_of(trimmedLine.begin(), trimmedLine.end(),
                     [](char c) { return c == '%' || c == '@' || c == '$'; });
}

std::string InlineConverter::ConvertLine(std::string_view line, const PagePlace& place) {
  if (!line.empty() && line[0] == '#') return std::string(line.substr(1));
  line_ = line;

  std::string result;
  result.reserve(line.size());
  std::size_t index = 0;
  while (index < line.size()) {
    const std::size_t mark = NextMark(line, index, tables_.Code);
    result.append(line.data() + index, std::min(mark, line.size()) - index);
    if (mark >= line.size()) break;
    index = mark + 1;
    markupStart_ = mark;
    if (line[mark] == '$') {
      result += "<BR>";
    } else if (line[mark] == '%') {
      // A reference still open at the end of the line is dropped.
      const std::size_t close = line.find('%', index);
      if (close == std::string_view::npos) {
        if (findings_ != nullptr && writesBack_) FindStray(line.size() - 1);
        break;
      }
      markupEnd_ = close;
      ResolveReference(std::string(line.substr(index, close - index)), result);
      index = close + 1;
    } else if (index < line.size()) {
      // The last byte of the line joins the name even when it is the closing "@"; an "@" that is
      // the last byte is dropped.
      std::size_t close = line.substr(0, line.size() - 1).find('@', index);
      if (close == std::string_view::npos) close = line.size();
      markupEnd_ = std::min(close, line.size() - 1);
      // Left open to the end of the line, it gains an "@" there; a name with a blank is no
      // variable, so what was meant is an at sign.
      if (close == line.size() && findings_ != nullptr && writesBack_ &&
          line.substr(index).find_first_of(" \t") != std::string_view::npos) {
        Find(InlineFinding::What::Stray, Markup().substr(1), Markup());
      }
      ResolveVariable(std::string(line.substr(index, close - index)), place, result);
      index = close + 1;
    } else if (findings_ != nullptr && writesBack_) {
      FindStray(mark);
    }
  }
  // Pages keep their lines until they are linked: no room to spare.
  result.shrink_to_fit();
  return result;
}

void InlineConverter::ResolveVariable(std::string name, const PagePlace& place,
                                      std::string& result) {
  if (TakePrefix(name, '#')) {
    if (!name.empty() && name.back() == '@') name.pop_back();
    images_.Fix(name);
    if (findings_ != nullptr) Find(InlineFinding::What::Image, name, Markup());
    result += kImageSourceStart;
    result += AsciiLowerCase(name);
    result += "\">";
    return;
  }

  const std::string_view value = tables_.Definitions.Values(name);
  if (value.empty()) {
    if (findings_ != nullptr) FindUnresolvedVariable(name, result.size());
    result += '@';
    result += name;
    result += '@';
    return;
  }
  // The special names act only when defined; "prev" and "next" take the value as link text.
  const std::string special = AsciiLowerCase(name);
  if ((special == "prev" || special == "next") && findings_ != nullptr) {
    FindNeighbour(special == "prev" ? place.Previous : place.Next, place, result.size());
  }
  if (special == "prev") {
    AppendNeighbourLink(place.Previous, name, value, result);
  } else if (special == "page") {
    if (place.Number > 0) result += Format("-%d-", {place.Number});
  } else if (special == "numrest") {
    Counter = 1;
  } else if (special == "num") {
    result += IntToStr(Counter);
    Counter = NextCounter(Counter);
  } else if (special == "next") {
    AppendNeighbourLink(place.Next, name, value, result);
  } else {
    result += value;
  }
}

void InlineConverter::ResolveReference(std::string name, std::string& result) {
  bool titleLess = false;
  bool plain = false;
  if (TakePrefix(name, '#')) {
    titleLess = true;
  } else if (TakePrefix(name, '@')) {
    plain = true;
  }
  const bool associationOnly = TakePrefix(name, '+');

  Record record = LookUp(name, associationOnly);
  std::string& value = record.value;
  if (record.fromCaption) plain = true;
  if (value.empty()) {
    // "<B>" comes before the "%".
    if (findings_ != nullptr) {
      Find(InlineFinding::What::Reference, name, Markup(), result.size() + (plain ? 0 : 3));
    }
    // Written back without its prefixes, so that the second conversion tries again.
    result += plain ? "%@" : "<B>%";
    result += name;
    result += plain ? "%" : "%</B>";
    return;
  }

  std::array<std::string_view, kHighestReferenceField + 1> fields;
  const int count =
      SplitFields(value, ';', fields.data(), kHighestReferenceField, true, tables_.Code);
  std::string title(titleLess ? std::string_view() : count >= 2 ? fields[1] : name);
  ReplaceChar(title, '_', ' ', tables_.Code);
  const std::string_view commandText = count >= 3 ? fields[2] : std::string_view();
  const std::string icon(count >= 4 ? fields[3] : std::string_view());
  if (titleLess && record.fromCaption && findings_ != nullptr) {
    Find(InlineFinding::What::Empty, name, Markup());
  }

  if (!titleLess && !icon.empty()) {
    images_.Fix(icon);
    if (findings_ != nullptr) Find(InlineFinding::What::Image, icon, Markup());
    result += kImageSourceStart;
    result += AsciiLowerCase(icon);
    result += "\" WIDTH=\"16\" HEIGHT=\"16\">";
  }
  if (!plain) {
    result += "<A HREF=\"";
    result += fields[0];
    result += "\">";
  }
  result += title;
  if (!plain) result += "</A>";
  result += "<B>";
  result += commandText;
  result += "</B>";
}

InlineConverter::Record InlineConverter::LookUp(const std::string& name,
                                                bool associationOnly) const {
  Record record;
  if (!associationOnly) record.value = tables_.IndexEntries.Values(name);
  if (record.value.empty()) record.value = tables_.Associations.Values(name);
  if (record.value.empty()) {
    // A host caption stands where an index record has its title. The captions' names are
    // lower-cased byte by byte, trail bytes of double-byte characters included, so the name is
    // too, as the headings do it.
    const std::string_view caption = tables_.Captions.Values(AsciiLowerCase(name));
    if (!caption.empty()) {
      record.value.append(";").append(caption).append(";");
      record.fromCaption = true;
    }
  }
  return record;
}

// The reference or variable being resolved, as the line writes it.
std::string_view InlineConverter::Markup() const {
  return line_.substr(markupStart_, markupEnd_ - markupStart_ + 1);
}

void InlineConverter::FindStray(std::size_t end) {
  markupEnd_ = end;
  Find(InlineFinding::What::Stray, Markup().substr(1), Markup());
}

// The first conversion leaves the link for later; the second tells when it writes nothing.
void InlineConverter::FindNeighbour(std::string_view neighbour, const PagePlace& place,
                                    std::size_t writtenBackAt) {
  if (writesBack_ ? neighbour.empty() : neighbour == PagePlace::kNoNeighbour && !place.InSequence) {
    Find(InlineFinding::What::Neighbour, place.SequenceStart, Markup(), writtenBackAt);
  } else if (!writesBack_ && place.FollowsSequenceEnd && neighbour == place.Previous) {
    Find(InlineFinding::What::SequenceEnd, neighbour, Markup(), writtenBackAt);
  }
}

// The second conversion reads the written-back "@name@" afresh: a closing "@" that the first took
// into the name, at the end of the line, closes it there; a variable left open at the end gains
// that "@" instead. What the second conversion finds is the name it looked up.
void InlineConverter::FindUnresolvedVariable(const std::string& name, std::size_t writtenBackAt) {
  std::string second = name;
  if (writesBack_ && markupEnd_ + 1 == line_.size()) {
    if (!second.empty() && second.back() == '@') {
      second.pop_back();
    } else {
      second += '@';
    }
  }
  // "@@" writes an "@" sign. A name with a blank is no name that a definition could have (two
  // e-mail addresses on a line): the line shows as it is written.
  if (second.empty() || second.find_first_of(" \t") != std::string::npos) return;
  Find(InlineFinding::What::Variable, second, Markup(), writtenBackAt);
}
