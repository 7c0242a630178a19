#include "preview/listen_socket.h"

// SO_EXCLUSIVEADDRUSE: without it, Windows lets a second server bind the same port with
// SO_REUSEADDR and take its connections.
void SetListenOptions(boost::asio::ip::tcp::acceptor& acceptor) {
  const BOOL yes = TRUE;
  setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
             reinterpret_cast<const char*>(&yes), sizeof yes);
}
