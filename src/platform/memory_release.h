#pragma once

namespace platform {

// Hands the memory that the program has freed back to the system where the allocator keeps it
// (glibc keeps the pages of many small blocks): a long-running server that freed a large
// analysis should not go on holding it.
void ReleaseFreedMemory();

}  // namespace platform
