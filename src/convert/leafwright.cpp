#include "convert/leafwright.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

#include "base/error.h"
#include "convert/link_pages.h"
#include "convert/list_files.h"
#include "convert/scan_source.h"
#include "convert/search_page.h"
#include "platform/produce_alongside.h"
#include "text/double_byte.h"
#include "text/code_page_charset.h"

namespace {

// The offset of the "%name%" reference in `line` whose record leads to `target`, or npos.
std::size_t ReferenceLeadingTo(const HelpTables& tables, std::string_view line,
                               std::string_view target) {
  for (std::size_t open = line.find('%'); open != std::string_view::npos;) {
    const std::size_t close = line.find('%', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = line.substr(open + 1, close - open - 1);
    if (name.starts_with('#') || name.starts_with('@')) name.remove_prefix(1);
    const bool associationOnly = name.starts_with('+');
    if (associationOnly) name.remove_prefix(1);
    std::string_view value =
        associationOnly ? std::string_view() : tables.IndexEntries.Values(name);
    if (value.empty()) value = tables.Associations.Values(name);
    if (!value.empty() && value.substr(0, value.find(';')) == target) return open;
    open = line.find('%', close + 1);
  }
  return std::string_view::npos;
}

}  // namespace

TLeafwright::TLeafwright(platform::FileInterface& files, const std::string& sourcePath,
                         ConvertSettings settings, Diagnostics& report)
    : files_(files),
      sourcePath_(sourcePath),
      settings_(std::move(settings)),
      source_(LoadText(files, sourcePath)),
      report_(report) {
  links_.FindMadeLinksWith([this](std::string_view line, std::string_view target) {
    return ReferenceLeadingTo(tables_, line, target);
  });
}

void TLeafwright::ScanSource(const std::string& StartTopic, const std::string& OutputFolder) {
  const ScanContext context{files_,
                            settings_.ProgramFolder,
                            OutputFolder,
                            StartTopic,
                            settings_.Expansion,
                            tables_,
                            pages_,
                            navigation_,
                            inline_,
                            report_,
                            checks_,
                            sourceFiles_};
  headingCount_ = ScanLines(context, source_, sourcePath_);
  pages_.CompleteCurrent();
  // Swapped out: a string assigned an empty one keeps its room.
  std::string().swap(source_);
  // Not tied to a line: a failure here names only the file.
  SaveStringList(files_, OutputFolder + "Index.lst", tables_.IndexEntries);
}

void TLeafwright::SaveNavigationPane(const std::string& OutputFolder) {
  navigation_.SavePane(files_, OutputFolder);
  if (report_.Enabled()) {
    links_.AddWritten(OutputFolder + "Navi.html", navigation_.Lines().Text(), 1,
                      navigation_.Origins());
  }
}

namespace {

// A page whose lines are converted the second time, joined into the text to write.
struct LinkedPage {
  HelpPage* Page;
  std::string Text;
};

// Enough to keep the writing thread busy, few enough that the converted pages held meanwhile
// stay a small part of the help.
constexpr std::size_t kPagesAhead = 4;

}  // namespace

// The pages are converted on a second thread while this one writes them, in order, and takes
// their links for the link check: the conversion reports alone.
// After a failed write the later pages are still converted, unwritten, before the error is
// raised: their second conversion renames images, and a failed run must leave the files that
// linking every page before the first write left.
void TLeafwright::LinkPages(const std::string& OutputFolder) {
  NameNumbers written;
  std::exception_ptr writeError;
  std::unique_ptr<SearchIndex> search;
  if (const std::optional<Diagnostic> fault = SearchPageFault(pages_)) {
    if (report_.Enabled()) report_.Report(*fault);
  } else if (!pages_.Search.Page.empty()) {
    search = std::make_unique<SearchIndex>(tables_.IndexEntries);
  }
  const auto link = [&](const std::function<void(LinkedPage)>& hand) {
    LinkPageSequence(pages_, inline_, report_.Enabled() ? &checks_ : nullptr,
                     [&](HelpPage& page, std::string text) {
                       hand({&page, std::move(text)});
                     });
  };
  const auto write = [&](LinkedPage linked) {
    if (writeError) return;
    HelpPage& page = *linked.Page;
    const std::string path = OutputFolder + page.FileName;
    try {
      SaveText(files_, path, linked.Text);
    } catch (const LeafwrightError&) {
      writeError = std::current_exception();
      return;
    }
    if (search) search->AddPage(page.FileName, linked.Text);
    if (!report_.Enabled()) return;
    if (written.Find(page.FileName) != NameNumbers::kNone) links_.AddReplaced(path);
    written.Add(page.FileName);
    links_.AddWritten(path, linked.Text, 1, std::move(page.Origins));
  };
  const bool twoThreads = pages_.Pages.size() > 1 && platform::HasSecondCore();
  platform::ProduceAlongside<LinkedPage>(twoThreads, kPagesAhead, link, write);
  if (report_.Enabled()) checks_.CheckRenamedIcons();
  std::vector<HeadingState>().swap(pages_.HeadingStates);
  if (writeError) std::rethrow_exception(writeError);
  if (search) SaveSearchPage(OutputFolder, *search);
}

void TLeafwright::SaveSearchPage(const std::string& OutputFolder, const SearchIndex& index) {
  const std::string indexPath = OutputFolder + SearchIndexName(pages_.Search.Page);
  SaveText(files_, indexPath, index.Script());
  const std::string pagePath = OutputFolder + pages_.Search.Page;
  SaveText(files_, pagePath,
           SearchPageHtml(pages_.Search, {CodePageCharset(settings_.AnsiCodePage.Number()),
                                          tables_.Definitions.Values("search_none"),
                                          index.HeadStyle(), index.BodyTag()}));
  // Their links are the converter's own, or the first page's, which that page reported.
  if (!report_.Enabled()) return;
  links_.AddWritten(indexPath, {});
  links_.AddWritten(pagePath, {});
}

void TLeafwright::SaveNavigationPages(const std::string& OutputFolder) {
  if (!report_.Enabled()) {
    navigation_.SavePages(files_, OutputFolder);
    return;
  }
  // The pane's own lines are checked once, in "Navi.html"; each navigation page adds its section.
  navigation_.SavePages(files_, OutputFolder, [&](int index, std::string ownText) {
    links_.AddWritten(OutputFolder + navigation_.Page(index).FileName, ownText,
                      navigation_.PageInsertAt(index) + 1, navigation_.Page(index).Origins);
  });
}

void TLeafwright::CheckLinks() {
  if (report_.Enabled()) links_.Check();
}
