#include "platform/memory_release.h"

namespace platform {

// The Windows heap gives large freed blocks back by itself.
void ReleaseFreedMemory() {}

}  // namespace platform
