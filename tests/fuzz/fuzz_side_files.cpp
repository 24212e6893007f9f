// Side files of a ROM for any ROM name and RamDir content (side_file_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/side_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckSideFiles(data, size);
  return 0;
}
