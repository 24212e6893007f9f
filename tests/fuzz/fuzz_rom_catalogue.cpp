// The ROM catalogue on any content (rom_catalogue_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/rom_catalogue_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckRomCatalogue(data, size);
  return 0;
}
