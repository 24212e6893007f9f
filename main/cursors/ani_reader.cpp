#include "main/cursors/ani_reader.h"

#include <algorithm>
#include <cstdint>

namespace cs::gui {
namespace {

constexpr std::size_t kChunkHeader = 8;  // four-character id and a little-endian size
constexpr std::size_t kAniHeader = 36;   // nine DWORDs
constexpr std::uint32_t kFlagIcon = 1;   // frames are ICO/CUR images, not raw bitmaps
constexpr int kMinMs = 17;               // one jiffy, rounded
constexpr int kMaxMs = 60000;

std::uint32_t Dword(std::string_view data, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

struct Chunk {
  std::string_view id;
  std::string_view body;
};

// Splits a run of RIFF chunks. Sizes are checked against what is left, so a
// size beyond the end is an error; each step consumes at least the 8-byte
// chunk header, so even zero-sized chunks cannot loop. A missing pad byte
// after an odd-sized last chunk is tolerated.
std::optional<std::vector<Chunk>> SplitChunks(std::string_view data, std::string& error) {
  std::vector<Chunk> chunks;
  std::size_t at = 0;
  while (at < data.size()) {
    if (data.size() - at < kChunkHeader) {
      error = "truncated chunk header";
      return std::nullopt;
    }
    const std::uint32_t size = Dword(data, at + 4);
    if (size > data.size() - at - kChunkHeader) {
      error = "chunk \"" + std::string(data.substr(at, 4)) + "\" extends beyond the end of the file";
      return std::nullopt;
    }
    chunks.push_back({data.substr(at, 4), data.substr(at + kChunkHeader, size)});
    at += kChunkHeader + size;
    if (size % 2 != 0 && at < data.size()) ++at;
  }
  return chunks;
}

std::optional<AniAnimation> Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace

int JiffiesToMs(unsigned long long jiffies) {
  const unsigned long long ms = (std::min<unsigned long long>(jiffies, 1000000ULL) * 1000 + 30) / 60;
  return static_cast<int>(std::clamp<unsigned long long>(ms, kMinMs, kMaxMs));
}

std::optional<AniAnimation> ParseAni(std::string_view data, std::string* error) {
  if (data.size() < 12 || data.substr(0, 4) != "RIFF") return Fail(error, "not a RIFF file");
  if (data.substr(8, 4) != "ACON") return Fail(error, "RIFF file is not an animated cursor");
  const std::uint32_t riffSize = Dword(data, 4);
  if (riffSize < 4 || riffSize > data.size() - kChunkHeader) return Fail(error, "RIFF size does not match the file");

  std::string reason;
  const auto chunks = SplitChunks(data.substr(12, riffSize - 4), reason);
  if (!chunks) return Fail(error, reason);

  // The first chunk of each kind counts; later duplicates are ignored.
  std::optional<std::string_view> header, rate, seq, frames;
  for (const Chunk& chunk : *chunks) {
    if (chunk.id == "anih" && !header) header = chunk.body;
    else if (chunk.id == "rate" && !rate) rate = chunk.body;
    else if (chunk.id == "seq " && !seq) seq = chunk.body;
    else if (chunk.id == "LIST" && !frames && chunk.body.size() >= 4 && chunk.body.substr(0, 4) == "fram")
      frames = chunk.body.substr(4);
  }
  if (!header) return Fail(error, "no \"anih\" header");
  if (header->size() < kAniHeader || Dword(*header, 0) < kAniHeader) return Fail(error, "\"anih\" header too short");
  if (!frames) return Fail(error, "no LIST \"fram\" with the frames");

  const std::uint32_t frameCount = Dword(*header, 4);
  const std::uint32_t headerSteps = Dword(*header, 8);
  const std::uint32_t displayRate = Dword(*header, 28);
  const std::uint32_t flags = Dword(*header, 32);
  if ((flags & kFlagIcon) == 0) return Fail(error, "frames are raw bitmaps, not icons");
  if (frameCount == 0) return Fail(error, "no frames");

  const auto frameChunks = SplitChunks(*frames, reason);
  if (!frameChunks) return Fail(error, reason);
  AniAnimation animation;
  for (const Chunk& chunk : *frameChunks) {
    if (chunk.id != "icon") continue;
    if (animation.frames.size() == frameCount) break;
    animation.frames.emplace_back(chunk.body);
  }
  // Compared after collecting, so a huge frame count never sizes an allocation.
  if (animation.frames.size() < frameCount) return Fail(error, "fewer \"icon\" chunks than frames announced");

  // Without a sequence the frames play once each in stored order.
  const std::size_t stepCount = seq ? headerSteps : frameCount;
  if (stepCount == 0) return Fail(error, "no steps");
  if (seq && seq->size() / 4 < stepCount) return Fail(error, "\"seq \" table shorter than the step count");
  if (rate && rate->size() / 4 < stepCount) return Fail(error, "\"rate\" table shorter than the step count");

  for (std::size_t step = 0; step < stepCount; ++step) {
    const std::uint32_t frame = seq ? Dword(*seq, step * 4) : static_cast<std::uint32_t>(step);
    if (frame >= frameCount) return Fail(error, "\"seq \" names a frame that does not exist");
    animation.steps.push_back({frame, JiffiesToMs(rate ? Dword(*rate, step * 4) : displayRate)});
  }
  return animation;
}

}  // namespace cs::gui
