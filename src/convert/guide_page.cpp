#include "convert/guide_page.h"

#include "guide_url.h"

std::string GuidePageUrl(DiagnosticKind kind) {
  return kGuideBaseUrl + ("w-" + std::string(KindName(kind))) + ".html";
}
