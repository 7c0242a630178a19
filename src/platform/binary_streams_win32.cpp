/*
 * Switches stdin and stdout to binary mode; stderr keeps its own mode.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/binary_streams.h"

namespace platform {

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace platform
