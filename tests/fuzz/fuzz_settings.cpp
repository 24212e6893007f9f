// The settings file on any content (settings_checks.h).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/settings_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::fuzz::CheckSettingsFile(data, size);
  return 0;
}
