#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Every kind of warning, in one list: the enumerator, the name that follows "-W", a one-line
// summary (the guide's table of kinds says the same) and the page of the author's guide that
// explains it. The enum and the table below are both made from this list, so a kind cannot exist
// without its name, summary and page; a test checks that the documentation covers each.
#define LEAFWRIGHT_WARNING_KINDS(KIND)                                                            \
  KIND(Reference, "reference", "a reference that names no heading, command or associated topic")  \
  KIND(Variable, "variable", "a variable without a definition")                                   \
  KIND(Image, "image",                                                                            \
       "an image or icon whose file is not in <CODE>HelpImg/</CODE> under its lower-case name")   \
  KIND(DuplicateTopic, "duplicate-topic", "a topic name used by two headings")                    \
  KIND(DuplicatePage, "duplicate-page", "a page name used by two page markers")                   \
  KIND(OutsidePage, "outside-page", "text, raw lines and headings above the first page marker")   \
  KIND(Directive, "directive", "a directive name that Leafwright does not know")                  \
  KIND(StartTopic, "start-topic", "a start topic with no heading above <CODE>!autojump</CODE>")   \
  KIND(HostFile, "host-file", "a host file, section or command that is missing or unreadable")    \
  KIND(Navigation, "navigation", "a pane whose sections cannot be opened or reached")             \
  KIND(Source, "source", "a source on the command line that does not exist")                      \
  KIND(Link, "link", "a link to a page or anchor that is not there")                              \
  KIND(Path, "path", "a page name that leaves the help's folder")                                 \
  KIND(StrayMarkup, "stray-markup",                                                               \
       "a percent, at sign, apostrophe or bracket that the conversion drops or keeps")            \
  KIND(HeadingMarkup, "heading-markup", "markup in a heading's title")                            \
  KIND(Encoding, "encoding", "a byte order mark, or a help in another code page")                 \
  KIND(Sequence, "sequence", "a link to the previous or next page outside the reading sequence")  \
  KIND(SplitWords, "split-words",                                                                 \
       "words that a blank splits off a name, title or value: ignored, or read as another field") \
  KIND(DuplicateDefinition, "duplicate-definition",                                               \
       "a name defined again with another value, which has no effect")

enum class DiagnosticKind {
#define LEAFWRIGHT_KIND_ENUMERATOR(kind, name, summary) kind,
  LEAFWRIGHT_WARNING_KINDS(LEAFWRIGHT_KIND_ENUMERATOR)
#undef LEAFWRIGHT_KIND_ENUMERATOR
};

struct WarningKind {
  DiagnosticKind Kind;
  std::string_view Name;       // follows "-W": "reference", "duplicate-topic", ...
  std::string_view Summary;    // one line, in the guide's words (HTML)
  std::string_view GuidePage;  // "w-" + Name + ".html"
};

inline constexpr std::array kWarningKinds = {
#define LEAFWRIGHT_KIND_ROW(kind, name, summary) \
  WarningKind{DiagnosticKind::kind, name, summary, "w-" name ".html"},
    LEAFWRIGHT_WARNING_KINDS(LEAFWRIGHT_KIND_ROW)
#undef LEAFWRIGHT_KIND_ROW
};

// The table is indexed by the enum.
static_assert([] {
  for (std::size_t i = 0; i < kWarningKinds.size(); ++i) {
    if (static_cast<std::size_t>(kWarningKinds[i].Kind) != i) return false;
  }
  return true;
}());

// The row of a kind.
constexpr const WarningKind& WarningKindOf(DiagnosticKind kind) {
  return kWarningKinds[static_cast<std::size_t>(kind)];
}
