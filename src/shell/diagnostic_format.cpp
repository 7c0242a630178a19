/*
 * Turns a diagnostic, a source's summary or a status line into text for a reader or JSON for a
 * tool. The functions only build strings and keep no state. Both diagnostic forms take their paths
 * from ShownPath and their severity word from SeverityName, so they agree on the two. Paths and
 * messages of a diagnostic go through the caller's conversion function before they are joined.
 * SourceExcerpt runs on its own, and its result is handed to DiagnosticText as `excerpt`.
 */
#include "shell/diagnostic_format.h"

#include <algorithm>

#include "base/product.h"
#include "convert/guide_page.h"
#include "shell/counted.h"
#include "text/json_string.h"

namespace {

// Needs a delimiter right after the folder: with "/a/help" as the current folder, "/a/help/x.txt"
// becomes "x.txt", while "/a/help2/x.txt" stays whole. The folder itself, even as "/a/help/", is
// left as it is, so the result is not empty for a path that is not.
std::string ShownPath(const std::string& path, const std::string& currentFolder) {
  if (!currentFolder.empty() && path.size() > currentFolder.size() + 1 &&
      path.starts_with(currentFolder) &&
      (path[currentFolder.size()] == '/' || path[currentFolder.size()] == '\\')) {
    return path.substr(currentFolder.size() + 1);
  }
  return path;
}

// "FILE:LINE:COL: ", or the program's name for the command line.
std::string PlaceText(const SourcePlace& place, const ShownText& shown,
                      const std::string& currentFolder) {
  if (place.File.empty()) return kMessagePrefix;
  std::string text = shown(ShownPath(place.File, currentFolder));
  if (place.Line > 0) {
    text += ':';
    text += std::to_string(place.Line);
  }
  if (place.Line > 0 && place.Column > 0) {
    text += ':';
    text += std::to_string(place.Column);
  }
  text += ": ";
  return text;
}

// AsError changes only the word. Level stays Warning, so the tests of Level below still treat a
// promoted warning as a warning and name its kind.
const char* SeverityName(const Diagnostic& diagnostic) {
  return diagnostic.Level == Severity::Error || diagnostic.AsError ? "error" : "warning";
}

// The kind's option, for a warning: "-Wlink", or "-Werror=link" when it fails the run.
std::string KindOption(const Diagnostic& diagnostic) {
  return (diagnostic.AsError ? "-Werror=" : "-W") + std::string(KindName(diagnostic.Kind));
}

// Zero and below stand for an unknown line or column.
std::string JsonNumber(int value) {
  return value > 0 ? std::to_string(value) : "null";
}

std::string JsonPlace(const SourcePlace& place, const ShownText& utf8,
                      const std::string& currentFolder) {
  std::string json = "\"file\":";
  json += place.File.empty() ? std::string("null")
                             : JsonString(utf8(ShownPath(place.File, currentFolder)));
  json += ",\"line\":";
  json += JsonNumber(place.Line);
  json += ",\"column\":";
  json += JsonNumber(place.Column);
  return json;
}

}  // namespace

std::string DiagnosticText(const Diagnostic& diagnostic, const ShownText& shown,
                           const std::string& currentFolder, std::string_view excerpt) {
  std::string text = PlaceText(diagnostic.Place, shown, currentFolder) + SeverityName(diagnostic) +
                     ": " + shown(diagnostic.Message);
  if (!diagnostic.Suggestion.empty())
    text += "; did you mean '" + shown(diagnostic.Suggestion) + "'?";
  if (diagnostic.Level == Severity::Warning) {
    text += " [" + KindOption(diagnostic) + "]";
  }
  text += '\n';
  // The excerpt brings its own line ends; an empty one adds nothing.
  text += excerpt;
  if (!diagnostic.NoteMessage.empty()) {
    text += PlaceText(diagnostic.NotePlace, shown, currentFolder) +
            "note: " + shown(diagnostic.NoteMessage) + '\n';
  }
  return text;
}

std::string DiagnosticJson(const Diagnostic& diagnostic, const ShownText& utf8,
                           const std::string& currentFolder) {
  std::string json = "{";
  json += JsonPlace(diagnostic.Place, utf8, currentFolder);
  json += ",\"severity\":\"";
  json += SeverityName(diagnostic);
  json += "\",\"kind\":";
  const bool warning = diagnostic.Level == Severity::Warning;
  // Errors have no kind to switch off or look up, so kind and guide are null for them, but a
  // warning made an error keeps both.
  json += warning ? JsonString(KindName(diagnostic.Kind)) : std::string("null");
  json += ",\"guide\":";
  json += warning ? JsonString(GuidePageUrl(diagnostic.Kind)) : std::string("null");
  json += ",\"message\":";
  json += JsonString(utf8(diagnostic.Message));
  json += ",\"suggestion\":";
  json +=
      diagnostic.Suggestion.empty() ? std::string("null") : JsonString(utf8(diagnostic.Suggestion));
  json += ",\"note\":";
  if (diagnostic.NoteMessage.empty()) {
    json += "null";
  } else {
    json += '{';
    json += JsonPlace(diagnostic.NotePlace, utf8, currentFolder);
    json += ",\"message\":";
    json += JsonString(utf8(diagnostic.NoteMessage));
    json += '}';
  }
  json += "}\n";
  return json;
}

std::string SourceExcerpt(std::string_view line, int column, const ShownText& shown,
                          const ShownColumns& columns) {
  std::string text = shown(line) + '\n';
  if (column <= 0) return text;
  // A column past the line's end is cut back, which puts the caret right after the last byte.
  const std::string_view before = line.substr(0, std::min(line.size(), std::size_t(column - 1)));
  // Goes piece by piece between tabs. For the line "a<tab>bc" and column 4, `before` is "a<tab>b":
  // one space, the tab, one space, then the caret under "c". Widths are measured on the converted
  // text, because bytes and terminal columns differ for double-byte characters. The last piece has
  // no tab, and `at` then passes the end and stops the loop.
  for (std::size_t at = 0; at <= before.size();) {
    const std::size_t tab = std::min(before.size(), before.find('\t', at));
    text.append(columns(shown(before.substr(at, tab - at))), ' ');
    if (tab < before.size()) text += '\t';
    at = tab + 1;
  }
  return text + "^\n";
}

std::string SummaryText(const SourceSummary& summary) {
  std::string text = summary.Source + ": " + Counted(summary.Pages, "page") + ", " +
                     Counted(summary.Headings, "heading");
  // A missing count leaves the part out, while a count of zero still reads ", 0 warnings".
  if (summary.Warnings)
    text += ", " + Counted(static_cast<std::size_t>(*summary.Warnings), "warning");
  return text + '\n';
}

std::string SummaryJson(const SourceSummary& summary, const ShownText& utf8) {
  std::string json = "{\"summary\":{\"source\":" + JsonString(utf8(summary.Source)) +
                     ",\"pages\":" + std::to_string(summary.Pages) +
                     ",\"headings\":" + std::to_string(summary.Headings) + ",\"warnings\":";
  // null tells a run that did not look for mistakes from one that found 0.
  json += summary.Warnings ? std::to_string(*summary.Warnings) : std::string("null");
  return json + "}}\n";
}

std::string StatusJson(std::string_view line, const ShownText& utf8) {
  return "{\"status\":" + JsonString(utf8(line)) + "}\n";
}
