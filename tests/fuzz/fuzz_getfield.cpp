// GetField, PadLeft and Trim against a reference split (field_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/field_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckFieldHelpers(data, size);
  return 0;
}
