#include "convert/link_pages.h"

#include "text/byte_string.h"

void LinkPageSequence(HelpPages& pages, InlineConverter& converter, InlineChecks* checks,
                      const std::function<void(THTMLKeeper&)>& linked) {
  bool linking = false;
  const auto& sequence = pages.Pages;
  const int pageCount = static_cast<int>(sequence.size());
  for (int i = 0; i < pageCount; ++i) {
    THTMLKeeper& page = *sequence[i];
    const std::string_view previous =
        linking ? std::string_view(sequence[i - 1]->FileName) : PagePlace::kNoNeighbour;
    if (page.FileName == pages.MainPage) linking = true;
    const bool hasNext = linking && i < pageCount - 1 && page.FileName != pages.MainEndPage;
    const std::string_view next =
        hasNext ? std::string_view(sequence[i + 1]->FileName) : PagePlace::kNoNeighbour;
    const PagePlace place{previous, next, i, linking};
    for (int line = 0; line < page.Lines.Count(); ++line) {
      const std::string& text = page.Lines.Get(line);
      const std::string_view trimmed = Trim(text);
      if (trimmed.size() == text.size() && !InlineConverter::HasMarkup(trimmed)) continue;
      page.Lines.Put(line, checks != nullptr
                               ? checks->SecondConversion(converter, text, trimmed, place, line)
                               : converter.SecondConversion(trimmed, place));
    }
    linked(page);
  }
}
