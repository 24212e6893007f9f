/*
 * Checks how ParseAni turns the bytes of an animated cursor into frames and timed steps, and how
 * it turns damaged files away. An AniLayout is written out by AniFile and parsed, and the steps
 * are compared as pairs of frame index and milliseconds. Times in the file are in jiffies of 1/60
 * second.
 */
#include "main/cursors/ani_reader.h"

#include <gtest/gtest.h>

#include "tests/cursors/cursor_bytes.h"

namespace cs::gui {
namespace {

using cs::test::AniFile;
using cs::test::AniLayout;
using cs::test::BrokenFile;
using cs::test::BrokenFiles;
using cs::test::Chunk;
using cs::test::CursorFile;
using cs::test::PutLe;

std::vector<std::pair<std::size_t, int>> Steps(const AniAnimation& animation) {
  std::vector<std::pair<std::size_t, int>> steps;
  for (const AniStep& step : animation.steps) steps.emplace_back(step.frame, step.durationMs);
  return steps;
}

TEST(AniReader, WithoutTablesEachFramePlaysOnceAtTheHeaderRate) {
  AniLayout layout;
  layout.frames = cs::test::ThreeFrames();
  layout.displayRate = 6;
  const auto animation = ParseAni(AniFile(layout));
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->frames, layout.frames);
  EXPECT_EQ(Steps(*animation), (std::vector<std::pair<std::size_t, int>>{{0, 100}, {1, 100}, {2, 100}}));
}

// The rate belongs to the step, not to the frame: frame 0 plays twice, for 6 jiffies (100 ms) and
// then for 12 (200 ms).
TEST(AniReader, SequenceAndRateTablesDecideOrderAndTiming) {
  AniLayout layout;
  layout.frames = cs::test::ThreeFrames();
  layout.seq = std::vector<std::uint32_t>{2, 0, 0, 1};
  layout.rate = std::vector<std::uint32_t>{3, 6, 12, 60};
  const auto animation = ParseAni(AniFile(layout));
  ASSERT_TRUE(animation);
  EXPECT_EQ(Steps(*animation), (std::vector<std::pair<std::size_t, int>>{{2, 50}, {0, 100}, {0, 200}, {1, 1000}}));

  layout.seq.reset();  // a rate table alone times the frames in stored order
  // The 0 is raised to one jiffy, 17 ms after rounding.
  layout.rate = std::vector<std::uint32_t>{30, 0, 120};
  const auto unsequenced = ParseAni(AniFile(layout));
  ASSERT_TRUE(unsequenced);
  EXPECT_EQ(Steps(*unsequenced), (std::vector<std::pair<std::size_t, int>>{{0, 500}, {1, 17}, {2, 2000}}));
}

TEST(AniReader, UnknownZeroSizedAndOddSizedChunksAreSkipped) {
  AniLayout layout;
  layout.frames = {CursorFile(16, 0, 0)};
  std::string file = AniFile(layout);
  // Insert junk after "ACON": an empty chunk, an odd-sized one with its pad byte, an INFO list.
  const std::string junk = Chunk("junk", "") + Chunk("odd ", "abc") + Chunk("LIST", "INFOxx");
  // Offset 12 is past "RIFF", the size and "ACON", 4 bytes each.
  file.insert(12, junk);
  std::string size;
  // The RIFF size counts what follows its own 8 header bytes, so it has to grow with the junk.
  PutLe(size, static_cast<std::uint32_t>(file.size() - 8), 4);
  file.replace(4, 4, size);
  const auto animation = ParseAni(file);
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->frames, layout.frames);
}

// One jiffy is 16.67 ms, rounded to 17, and 3,600 jiffies are 60,000 ms, the upper limit.
TEST(AniReader, RatesAreClampedToAtLeastOneJiffyAndAtMostAMinute) {
  EXPECT_EQ(JiffiesToMs(0), 17);
  EXPECT_EQ(JiffiesToMs(1), 17);
  EXPECT_EQ(JiffiesToMs(6), 100);
  EXPECT_EQ(JiffiesToMs(3600), 60000);
  EXPECT_EQ(JiffiesToMs(0xffffffffULL), 60000);
}

TEST(AniReader, EveryTruncationIsRejected) {
  AniLayout layout;
  layout.frames = cs::test::ThreeFrames();
  layout.seq = std::vector<std::uint32_t>{0, 1, 2};
  layout.rate = std::vector<std::uint32_t>{1, 2, 3};
  const std::string file = AniFile(layout);
  ASSERT_TRUE(ParseAni(file));
  for (std::size_t length = 0; length < file.size(); ++length)
    EXPECT_FALSE(ParseAni(std::string_view(file).substr(0, length))) << "cut at " << length;
}

TEST(AniReader, MalformedFilesGiveAReason) {
  for (const BrokenFile& broken : BrokenFiles()) {
    // A new string for each file, so a reason left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseAni(broken.bytes, &error)) << broken.what;
    EXPECT_FALSE(error.empty()) << broken.what;
  }
}

}  // namespace
}  // namespace cs::gui
