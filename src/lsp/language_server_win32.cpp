#include <iostream>

#include "base/product.h"
#include "lsp/language_server.h"

// The Windows build has no iconv and no JSON library to hand; editors there run the server of a
// Linux build (WSL) until it has.
int RunLanguageServer(std::istream&, std::ostream&, const LanguageServerSettings&) {
  std::cerr << kMessagePrefix << "--lsp is not available in the Windows build\n" << std::flush;
  return 1;
}
