/*
 * Does nothing, so callers can make the call on either platform.
 */
#include "platform/binary_streams.h"

namespace platform {

void UseBinaryStandardStreams() {}

}  // namespace platform
