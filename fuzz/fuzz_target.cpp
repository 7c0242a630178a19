#include <cstddef>
#include <cstdint>

#include "entry_points.h"

// One libFuzzer target per entry point: the build names the entry as LEAFWRIGHT_FUZZ_ENTRY.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LEAFWRIGHT_FUZZ_ENTRY({reinterpret_cast<const char*>(data), size});
  return 0;
}
