// ReadRomRecord on any file content (rom_header_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/rom_header_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckRomHeader(data, size);
  return 0;
}
