/*
 * Trims the heap under glibc and does nothing elsewhere; cstdlib comes first so that __GLIBC__ is
 * defined before it is tested.
 */
#include <cstdlib>

#include "platform/memory_release.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
