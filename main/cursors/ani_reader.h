#pragma once
// Reader for animated cursor files (".ani"): a RIFF "ACON" container with an
// "anih" header, optional "rate" and "seq " tables and a LIST "fram" of
// "icon" chunks, each a complete ICO/CUR image. Plain C++ so it can be fuzzed
// and tested without a display. The files come from the program directory,
// where anyone may have put anything: every size, count and index is checked
// against the bytes actually present, and a bad file gives an error, never a
// read past the end or an allocation sized by an untrusted count.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs::gui {

struct AniStep {
  std::size_t frame = 0;  // index into AniAnimation::frames
  int durationMs = 0;     // how long the frame stays, at least one jiffy
};

struct AniAnimation {
  std::vector<std::string> frames;  // the bytes of each "icon" chunk (an ICO or CUR file)
  std::vector<AniStep> steps;       // the play order, repeated for as long as the cursor shows
};

// Parses an ".ani" file. nullopt for anything malformed or truncated; the
// reason goes to *error when given.
std::optional<AniAnimation> ParseAni(std::string_view data, std::string* error = nullptr);

// The display time of a rate given in jiffies (1/60 s), clamped to [one jiffy, a minute]
// so that a zero rate cannot spin the timer and a huge one cannot overflow it.
int JiffiesToMs(unsigned long long jiffies);

}  // namespace cs::gui
