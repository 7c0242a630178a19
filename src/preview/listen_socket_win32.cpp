#include "preview/listen_socket.h"

// Only SO_EXCLUSIVEADDRUSE: SO_REUSEADDR, which the library's default sets as well, means on
// Windows that a second server may bind the same port and take its connections.
void SetListenOptions(socket_t socket) {
  const BOOL yes = TRUE;
  setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes),
             sizeof yes);
}
