// The file-name pattern matcher and LiteralPattern (pattern_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/pattern_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckPatterns(data, size);
  return 0;
}
