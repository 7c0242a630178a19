/*
 * Appends the kind's page name directly to the installed guide's folder, adding no separator, and
 * returns the URI.
 */
#include "convert/guide_page.h"

#include "platform/installed_guide.h"
#include "text/file_uri.h"

std::string GuidePageUrl(DiagnosticKind kind) {
  std::string page = platform::InstalledGuideFolder();
  page.append(WarningKindOf(kind).GuidePage);
  return UriOfPath(page);
}
