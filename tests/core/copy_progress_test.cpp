/*
 * Checks how a file copy and its progress object work together, and how progress is put into
 * words. The object is made with the total byte count and handed to the copy, which reports to it
 * block by block; the tests read it through a listener or a snapshot. A stop, asked for in the
 * listener or from another thread, must make the copy fail and leave the target directory as it
 * was. The later tests feed the object by hand, without files.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/platform/platform_fs.h"
#include "core/transfers/transfer_progress.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;

// i * 7 runs through all 256 byte values, and i / 4096 shifts each 4096-byte piece by one: byte 0
// is 0, byte 4096 is 1. Neighbouring pieces therefore differ.
std::string Pattern(std::size_t bytes) {
  std::string text(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>(i * 7 + i / 4096);
  return text;
}

TEST(CopyProgressTest, CopyReportsEveryBlockUpToTheWholeFile) {
  test::TempDir dir;
  // Two full blocks and a short one, so the count must end at the exact size, not at a multiple of
  // the block.
  const std::string bytes = Pattern(fs::kCopyBlockBytes * 2 + 12345);
  WriteFile(dir / "src.v64", bytes);
  TransferProgress progress(bytes.size());
  std::vector<ProgressSnapshot> told;
  // The zero interval lets every report through, however fast the copy is.
  progress.SetListener([&](const ProgressSnapshot& s) { told.push_back(s); }, std::chrono::seconds(0));
  ASSERT_TRUE(fs::CopyFileReplacing(dir / "src.v64", dir / "dst.v64", &progress));
  EXPECT_EQ(ReadFile(dir / "dst.v64"), bytes);
  const ProgressSnapshot end = progress.Snapshot();
  EXPECT_EQ(end.bytesDone, bytes.size());
  EXPECT_EQ(end.bytesTotal, bytes.size());
  EXPECT_EQ(end.file, dir / "src.v64");
  ASSERT_GE(told.size(), 4u);  // the start and three blocks
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i].bytesDone, told[i - 1].bytesDone);
}

TEST(CopyProgressTest, StopInTheMiddleLeavesTheOldTargetWholeAndNoTemporaryFile) {
  test::TempDir dir;
  const std::string bytes = Pattern(fs::kCopyBlockBytes * 6);
  WriteFile(dir / "src.v64", bytes);
  WriteFile(dir / "dst.v64", "old target");
  TransferProgress progress(bytes.size());
  progress.SetPausePerBlock(std::chrono::milliseconds(20));
  progress.SetListener(
      [&](const ProgressSnapshot& s) {
        // Called from within the listener, so the progress object must accept a stop while it is
        // reporting.
        if (s.bytesDone >= 2 * fs::kCopyBlockBytes) progress.RequestStop();
      },
      std::chrono::seconds(0));
  EXPECT_FALSE(fs::CopyFileReplacing(dir / "src.v64", dir / "dst.v64", &progress));
  EXPECT_TRUE(progress.StopRequested());
  EXPECT_LT(progress.Snapshot().bytesDone, bytes.size());
  EXPECT_EQ(ReadFile(dir / "dst.v64"), "old target");
  EXPECT_EQ(EntriesOf(dir.Path()), (std::vector<std::string>{"dst.v64", "src.v64"}));
}

TEST(CopyProgressTest, StopFromAnotherThreadEndsASlowedCopy) {
  test::TempDir dir;
  const std::string bytes = Pattern(fs::kCopyBlockBytes * 8);
  WriteFile(dir / "src.v64", bytes);
  TransferProgress progress(bytes.size());
  // Eight blocks with 50 ms each give this thread time to see the first one and stop the copy
  // before its end.
  progress.SetPausePerBlock(std::chrono::milliseconds(50));
  // Starts as true, so the check below passes only if the thread stored a failure.
  bool copied = true;
  std::thread copy([&] { copied = fs::CopyFileReplacing(dir / "src.v64", dir / "dst.v64", &progress).Ok(); });
  while (progress.Snapshot().bytesDone == 0) std::this_thread::yield();
  progress.RequestStop();
  copy.join();
  EXPECT_FALSE(copied);
  EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"src.v64"});
}

TEST(CopyProgressTest, TimeLeftOnlyAfterTheFirstSecond) {
  TransferProgress progress(1000);
  progress.FileStarted("a.v64", 1000);
  progress.BlockCopied(100);
  EXPECT_FALSE(progress.Snapshot().secondsLeft.has_value());
  // Without an estimate the line ends after the byte counts.
  EXPECT_EQ(ProgressLine(progress.Snapshot()), "a.v64  100 bytes of 1000 bytes");
}

TEST(CopyProgressTest, AFileEndedEarlyStillCountsAsHandled) {
  TransferProgress progress(300);
  progress.FileStarted("a.eep", 100);
  progress.BlockCopied(40);  // the copy failed here
  progress.FileStarted("b.eep", 200);
  // Starting b.eep counts a.eep in full, 100 rather than the 40 copied; b.eep itself has added
  // nothing yet.
  EXPECT_EQ(progress.Snapshot().bytesDone, 100u);
}

TEST(ProgressTextTest, BytesAndDurationsAsPeopleReadThem) {
  EXPECT_EQ(ByteCountText(512), "512 bytes");
  EXPECT_EQ(ByteCountText(2048), "2 KB");
  EXPECT_EQ(ByteCountText(64ull << 20), "64.0 MB");
  // The ull suffix matters: 3 << 30 is 3221225472, too large for a 32-bit int.
  EXPECT_EQ(ByteCountText(3ull << 30), "3.0 GB");
  // Part seconds round up, 6.2 to 7. Hours appear only when needed: 765 is 12 * 60 + 45, 3723 is
  // 3600 + 2 * 60 + 3.
  EXPECT_EQ(DurationText(6.2), "0:07");
  EXPECT_EQ(DurationText(765), "12:45");
  EXPECT_EQ(DurationText(3723), "1:02:03");
}

}  // namespace
}  // namespace cs
