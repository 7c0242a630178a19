/*
 * Runs the second conversion over the pages in sequence order, one page at a time.
 * LinkPageSequence works out a page's neighbours from the file names beside it, takes each line
 * through LineAsScanned, which rebuilds a heading's table, and joins the results into one text for
 * `linked`.
 */
#include "convert/link_pages.h"

#include "convert/headings.h"
#include "text/byte_string.h"

std::string_view LineAsScanned(const HelpPages& pages, const HelpPage& page, int line,
                               std::size_t& heading, const HelpTables& tables, std::string& room) {
  const std::string_view held = page.Lines.Get(line);
  if (heading == page.Headings.size() || page.Headings[heading].Line != line) return held;
  room = HeadingHtmlAsIn(held, pages.HeadingStates[page.Headings[heading++].State], tables);
  return room;
}

void LinkPageSequence(HelpPages& pages, InlineConverter& converter, InlineChecks* checks,
                      const std::function<void(HelpPage&, std::string text)>& linked) {
  bool linking = false;
  const auto& sequence = pages.Pages;
  const int pageCount = static_cast<int>(sequence.size());
  for (int i = 0; i < pageCount; ++i) {
    HelpPage& page = *sequence[i];
    // Read before `linking` is set below, so the main page itself gets no previous page.
    const std::string_view previous =
        linking ? std::string_view(sequence[i - 1]->FileName) : PagePlace::kNoNeighbour;
    if (page.FileName == pages.MainPage) linking = true;
    const bool hasNext = linking && i < pageCount - 1 && page.FileName != pages.MainEndPage;
    const std::string_view next =
        hasNext ? std::string_view(sequence[i + 1]->FileName) : PagePlace::kNoNeighbour;
    const bool followsEnd = linking && i > 0 && !pages.MainEndPage.empty() &&
                            sequence[i - 1]->FileName == pages.MainEndPage;
    const PagePlace place{previous, next, i, linking, followsEnd, pages.MainPage};
    std::string text;
    text.reserve(page.Lines.Text().size());
    std::string table;
    std::size_t heading = 0;
    for (int line = 0; line < page.Lines.Count(); ++line) {
      const std::string_view written =
          LineAsScanned(pages, page, line, heading, converter.Tables(), table);
      const std::string_view trimmed = Trim(written);
      // A line with neither outer blanks nor markup is copied as it is and never reaches `checks`.
      if (trimmed.size() == written.size() && !InlineConverter::HasMarkup(trimmed)) {
        text.append(written);
      } else {
        text.append(checks != nullptr
                        ? checks->SecondConversion(converter, written, trimmed, place, line)
                        : converter.SecondConversion(trimmed, place));
      }
      text.append("\r\n");
    }
    page.Lines.Release();
    // Swapping with an empty vector gives up the storage, which clear() would keep.
    std::vector<HeadingLine>().swap(page.Headings);
    linked(page, std::move(text));
  }
}
