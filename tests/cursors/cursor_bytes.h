#pragma once
// Builders for small cursor files written byte by byte, so the tests control
// every size and count field the readers must check.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace cs::test {

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A CUR (type 2) or ICO (type 1) file with one 32-bit image of side x side
// pixels. Pixel colour is opaque, so the decoded picture has no holes.
inline std::string CursorFile(int side, int hotX, int hotY, std::uint16_t type = 2, std::uint32_t colour = 0xff204080) {
  std::string dib;
  PutLe(dib, 40, 4);
  PutLe(dib, static_cast<std::uint32_t>(side), 4);
  PutLe(dib, static_cast<std::uint32_t>(side * 2), 4);  // colour rows and mask rows
  PutLe(dib, 1, 2);
  PutLe(dib, 32, 2);
  for (int i = 0; i < 6; ++i) PutLe(dib, 0, 4);
  for (int i = 0; i < side * side; ++i) PutLe(dib, colour, 4);
  const int maskRow = ((side + 31) / 32) * 4;
  dib.append(static_cast<std::size_t>(maskRow * side), '\0');

  std::string file;
  PutLe(file, 0, 2);
  PutLe(file, type, 2);
  PutLe(file, 1, 2);
  file.push_back(static_cast<char>(side == 256 ? 0 : side));
  file.push_back(static_cast<char>(side == 256 ? 0 : side));
  file.push_back(0);
  file.push_back(0);
  PutLe(file, static_cast<std::uint32_t>(type == 2 ? hotX : 1), 2);
  PutLe(file, static_cast<std::uint32_t>(type == 2 ? hotY : 32), 2);
  PutLe(file, static_cast<std::uint32_t>(dib.size()), 4);
  PutLe(file, 22, 4);
  return file + dib;
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  if (body.size() % 2 != 0) out.push_back('\0');
  return out;
}

inline std::string Dwords(const std::vector<std::uint32_t>& values) {
  std::string out;
  for (std::uint32_t v : values) PutLe(out, v, 4);
  return out;
}

struct AniLayout {
  std::vector<std::string> frames;          // the "icon" chunk bodies
  std::optional<std::uint32_t> frameCount;  // anih nFrames; frames.size() when unset
  std::optional<std::uint32_t> stepCount;   // anih nSteps; seq size or frame count when unset
  std::uint32_t displayRate = 6;            // jiffies
  std::uint32_t flags = 1;                  // AF_ICON, plus AF_SEQUENCE when seq is given
  std::optional<std::vector<std::uint32_t>> rate;
  std::optional<std::vector<std::uint32_t>> seq;
};

inline std::string AniHeader(const AniLayout& layout) {
  const auto frames = layout.frameCount.value_or(static_cast<std::uint32_t>(layout.frames.size()));
  const auto steps = layout.stepCount.value_or(layout.seq ? static_cast<std::uint32_t>(layout.seq->size()) : frames);
  return Dwords({36, frames, steps, 32, 32, 32, 1, layout.displayRate, layout.flags | (layout.seq ? 2u : 0u)});
}

// Chunks in the order anih, rate, seq, LIST "fram" — the frames last, so any
// truncation of the file cuts into them.
inline std::string AniFile(const AniLayout& layout) {
  std::string body = "ACON" + Chunk("anih", AniHeader(layout));
  if (layout.rate) body += Chunk("rate", Dwords(*layout.rate));
  if (layout.seq) body += Chunk("seq ", Dwords(*layout.seq));
  std::string frames = "fram";
  for (const std::string& frame : layout.frames) frames += Chunk("icon", frame);
  body += Chunk("LIST", frames);
  std::string file = "RIFF";
  PutLe(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

inline std::vector<std::string> ThreeFrames() {
  return {CursorFile(32, 1, 1), CursorFile(32, 2, 2), CursorFile(32, 3, 3)};
}

struct BrokenFile {
  const char* what;
  std::string bytes;
};

inline std::string Patched(std::string file, std::size_t at, std::uint32_t value) {
  std::string dword;
  PutLe(dword, value, 4);
  file.replace(at, 4, dword);
  return file;
}

// Damaged animated cursors, each with a name for the failure message.
inline std::vector<BrokenFile> BrokenFiles() {
  AniLayout good;
  good.frames = ThreeFrames();
  const std::string file = AniFile(good);
  const std::size_t anih = 12;  // "anih" chunk header; its body starts 8 bytes later
  const std::size_t list = anih + 8 + 36;

  AniLayout hugeCount = good;
  hugeCount.frameCount = 0x7fffffff;
  AniLayout noFrames = good;
  noFrames.frameCount = 0;
  AniLayout badIndex = good;
  badIndex.seq = std::vector<std::uint32_t>{0, 3};
  AniLayout shortSeq = good;
  shortSeq.seq = std::vector<std::uint32_t>{0, 1};
  shortSeq.stepCount = 0xffffffff;
  AniLayout shortRate = good;
  shortRate.rate = std::vector<std::uint32_t>{6, 6};
  AniLayout noSteps = good;
  noSteps.seq = std::vector<std::uint32_t>{};
  AniLayout rawBitmaps = good;
  rawBitmaps.flags = 0;

  std::mt19937 random(64);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());

  return {
      {"empty", ""},
      {"RIFF only", "RIFF"},
      {"RIFF but not ACON", "RIFF" + file.substr(4, 4) + "WAVE" + file.substr(12)},
      {"random bytes", noise},
      {"RIFF size beyond the end", Patched(file, 4, static_cast<std::uint32_t>(file.size()))},
      {"RIFF size below its type", Patched(file, 4, 2)},
      {"anih size beyond the end", Patched(file, anih + 4, 0xfffffff0)},
      {"fram list size beyond the end", Patched(file, list + 4, static_cast<std::uint32_t>(file.size()))},
      {"icon size beyond its list", Patched(file, list + 12 + 4, 0x10000)},
      {"anih too short", Patched(file, anih + 8, 20)},
      {"nFrames 0x7fffffff", AniFile(hugeCount)},
      {"nFrames 0", AniFile(noFrames)},
      {"seq index out of range", AniFile(badIndex)},
      {"seq shorter than nSteps", AniFile(shortSeq)},
      {"rate shorter than the steps", AniFile(shortRate)},
      {"empty seq", AniFile(noSteps)},
      {"frames not icons", AniFile(rawBitmaps)},
      {"no anih", "RIFF" + std::string("\x04\0\0\0", 4) + "ACON"},
      {"no fram list", file.substr(0, 4) + std::string("\x30\0\0\0", 4) + file.substr(8, 4 + 44)},
  };
}

}  // namespace cs::test
