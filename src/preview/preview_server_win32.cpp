#include "base/error.h"
#include "preview/preview_server.h"

// The Windows build has no HTTP library to hand yet: "--serve" ends with a clear error there.
struct PreviewServer::State {};

PreviewServer::PreviewServer(ServedFolders, const PreviewSettings&) {
  throw LeafwrightError("--serve is not available in the Windows build");
}

PreviewServer::~PreviewServer() = default;

std::string PreviewServer::UrlOf(const std::string&) const {
  return {};
}

void PreviewServer::Publish(const std::vector<std::string>&, std::vector<std::string>) {}
