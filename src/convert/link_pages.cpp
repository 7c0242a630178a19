#include "convert/leafwright.h"
#include "text/byte_string.h"

// Gives every page its neighbours in the reading sequence that starts at the main page and
// converts each page line a second time, now that neighbours, page numbers and the whole index are
// known. Once the main page is reached the chain never breaks again: the page after the main-end
// page links back to it.
void TLeafwright::LinkPages() {
  const std::string noNeighbour = "-";
  bool linking = false;
  const int pageCount = static_cast<int>(Pages.size());
  for (int i = 0; i < pageCount; ++i) {
    THTMLKeeper& page = *Pages[i];
    const std::string& previous = linking ? Pages[i - 1]->FileName : noNeighbour;
    if (page.FileName == MainPage) linking = true;
    const bool hasNext = linking && i < pageCount - 1 && page.FileName != MainEndPage;
    const std::string& next = hasNext ? Pages[i + 1]->FileName : noNeighbour;
    for (int line = 0; line < page.Lines.Count(); ++line) {
      page.Lines.Put(line, ConvertLine(Trim(page.Lines.Get(line)), previous, next, i));
    }
  }
}
