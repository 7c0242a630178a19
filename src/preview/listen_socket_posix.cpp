#include "preview/listen_socket.h"

// Only SO_REUSEADDR, which lets a restart bind past the old connections still closing: the
// library's default SO_REUSEPORT lets a second server share a taken port instead of saying so.
void SetListenOptions(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}
