#pragma once
// A real exFAT card for one test, as most users' SD cards are formatted: an
// image made with mkfs.exfat (Debian exfatprogs) beside the mount point, on a
// loop device, mounted with mount.exfat-fuse (Debian exfat-fuse). What only a
// real card shows is tried on it: clusters, directories that take room,
// names matched without regard to case, coarse timestamps, modes the card
// makes up, and a card that is pulled. The card is unmounted at the end of
// its scope, also when the test fails. Where root, FUSE, loop devices or the
// tools are missing the test skips with the reason. Linux only: its tests
// (*_linux_test.cpp) are not built for Windows.
#include <cstdint>
#include <string>

namespace cs::test {

class ExfatCard {
 public:
  // A card of about bytes, formatted with clusters of clusterBytes, mounted
  // at dir (made when missing). The image lies beside dir, in the test's own
  // scratch directory, so parallel test processes never share one.
  ExfatCard(const std::string& dir, std::uint64_t bytes, std::uint32_t clusterBytes = 4096);
  ~ExfatCard();
  ExfatCard(const ExfatCard&) = delete;
  ExfatCard& operator=(const ExfatCard&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  // The mount point as a directory value.
  const std::string& Path() const { return path_; }
  std::uint32_t ClusterBytes() const { return clusterBytes_; }

  // What the card reports a user may still write (statvfs).
  std::uint64_t AvailableBytes() const;
  // Writes a filler file so that exactly bytes (whole clusters) stay
  // available; false when the card cannot be brought there.
  bool LeaveAvailable(std::uint64_t bytes);

  // Pulls the card as a reader that loses it does: the file system stops
  // answering at once (every open file of it fails), then its mount point
  // is detached (fusermount -u -z) and stays behind, empty.
  void Pull();

 private:
  std::string path_;
  std::string image_;
  std::string why_;
  std::uint32_t clusterBytes_;
  int daemon_ = -1;  // the process of mount.exfat-fuse serving this card
  bool mounted_ = false;
};

}  // namespace cs::test

// Skips the current test when the card could not be had.
#define CS_REQUIRE_CARD(card) \
  if (!(card).Mounted()) GTEST_SKIP() << (card).WhyNot()
