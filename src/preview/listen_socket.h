#pragma once

#include <httplib.h>

// Sets the options of the socket the preview listens on, before it is bound: no second server may
// share or take over a port that a preview holds, and a preview started again gets its port back
// at once. The library's default options let a second server in.
void SetListenOptions(socket_t socket);
