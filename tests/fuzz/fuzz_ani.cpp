// Animated cursor files come from the program directory, where anything may
// lie: the parser must reject every malformed input without reading past it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/cursors/ani_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto animation = cs::gui::ParseAni(bytes)) {
    // Every step must name a frame, and every frame must lie inside the input.
    cs::fuzz::Check(!animation->frames.empty() && !animation->steps.empty(), "an animation has frames and steps");
    for (const cs::gui::AniStep& step : animation->steps)
      cs::fuzz::Check(step.frame < animation->frames.size() && step.durationMs > 0, "a step names a frame and lasts");
    for (const std::string& frame : animation->frames)
      cs::fuzz::Check(frame.size() <= size, "a frame lies inside the input");
  }
  return 0;
}
