/*
 * Builds the HTML of a help's search page and tells beforehand why it could not be written.
 * SearchPageFault checks the request against the help's pages; SearchPageHtml joins the title, the
 * looks copied from the help, an empty list of results and two scripts. The index script is only
 * named here, through SearchIndexName, so it must be written under that same name for the page to
 * load it.
 */
#include "convert/search_page.h"

#include "convert/html_templates.h"
#include "text/byte_string.h"

namespace {

Diagnostic SearchWarning(const SearchRequest& search, DiagnosticKind kind, std::string message) {
  return {search.Place, Severity::Warning, kind, std::move(message), {}, {}, {}};
}

// The script's lines, ending in CR LF as every written line does.
std::string WithCrLf(std::string_view text) {
  std::string lines;
  // Leaves room for one CR in every 32 bytes; with shorter lines the string merely grows again.
  lines.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    // The text must hold bare LFs: a CR LF in it would come out as CR CR LF.
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

}  // namespace

std::string SearchIndexName(std::string_view pageName) {
  const std::size_t dot = pageName.rfind('.');
  // Only the last dot counts: "a.b.html" gives "a.b_index.js". Without a dot, substr takes the
  // whole name, so "find" gives "find_index.js".
  return std::string(pageName.substr(0, dot)) + "_index.js";
}

std::optional<Diagnostic> SearchPageFault(const HelpPages& pages) {
  const SearchRequest& search = pages.Search;
  if (search.Page.empty()) {
    if (search.Place.Line == 0) return std::nullopt;
    return SearchWarning(search, DiagnosticKind::Directive,
                         "'!search' names no page: no search page is written");
  }
  // The results link to the pages from the search page's folder, which must be theirs.
  if (search.Page.find_first_of("/\\:") != std::string::npos) {
    return SearchWarning(search, DiagnosticKind::Path,
                         "search page '" + search.Page +
                             "' is not in the source's folder: its results could not reach the "
                             "pages, so no search page is written");
  }
  // Names that differ only in the case of ASCII letters count as the same page, since they are one
  // file where the file system ignores case.
  const std::string lowerPage = AsciiLowerCase(search.Page);
  for (const auto& page : pages.Pages) {
    if (AsciiLowerCase(page->FileName) != lowerPage) continue;
    return SearchWarning(search, DiagnosticKind::DuplicatePage,
                         "search page '" + search.Page + "' is also a page of the help ('" +
                             page->FileName + "'): no search page is written over it");
  }
  return std::nullopt;
}

std::string SearchPageHtml(const SearchRequest& search, const SearchPageLooks& looks) {
  const std::string title = search.Title.empty() ? "Search" : search.Title;
  const std::string nothingFound =
      looks.NothingFound.empty() ? "No page holds every word." : std::string(looks.NothingFound);
  const std::string charset(looks.Charset);
  std::string html =
      "<HTML><HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset +
      "\"><TITLE>" + title + "</TITLE>\r\n";
  // The help's styles come before the .hit rule, so that of two rules of equal weight the later
  // one, .hit, wins.
  html += looks.HeadStyle;
  html += "<STYLE TYPE=\"text/css\">.hit { background-color: #FFFF80; }</STYLE>\r\n</HEAD>\r\n";
  html += looks.BodyTag.empty() ? std::string_view("<BODY>") : looks.BodyTag;
  html += "\r\n" + SectionHeadingHtml("%s", title, "") + "\r\n";
  html +=
      "<FORM NAME=\"leafwright\" ACTION=\"\" ONSUBMIT=\"return false\"><INPUT TYPE=\"text\" "
      "NAME=\"q\" SIZE=\"40\"> <INPUT TYPE=\"submit\" VALUE=\"" +
      title + "\"></FORM>\r\n";
  html += "<P ID=\"leafwright-none\" STYLE=\"display:none\">" + nothingFound + "</P>\r\n";
  html += "<DIV ID=\"leafwright-results\"></DIV>\r\n";
  // The index stands before the search script: plain scripts run in page order, so it has been
  // loaded when the search script starts.
  html += "<SCRIPT TYPE=\"text/javascript\" SRC=\"" + SearchIndexName(search.Page) +
          "\" CHARSET=\"" + charset + "\"></SCRIPT>\r\n";
  html += "<SCRIPT TYPE=\"text/javascript\">\r\n" + WithCrLf(SearchScript()) + "</SCRIPT>\r\n";
  html += "</BODY></HTML>\r\n";
  return html;
}
