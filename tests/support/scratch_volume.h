#pragma once
// A small volume of its own for one test, for what only a second volume, a
// full, read-only or pulled disk shows. On Linux a tmpfs is mounted at the
// directory asked for, which needs root. On Windows the volume is the drive that
// CARTSHELF_TEST_VOLUME names (an empty, small drive of its own, as
// scripts/test-windows.sh provides under wine): the test waits for its turn
// at the drive (other test processes use it too), gets a folder on it, the
// free space is padded down to the size asked for, and the drive is emptied
// again at the end. Where neither can be had the test skips.
#include <string>

namespace cs::test {

class ScratchVolume {
 public:
  // A volume of about size bytes ("512k", "8m") at dir, or at the Windows drive.
  ScratchVolume(const std::string& dir, const std::string& size);
  // As above, and dir is set to path() (on Windows the folder on the drive),
  // so that the test goes on under the name it already uses.
  ScratchVolume(std::string& dir, const std::string& size) : ScratchVolume(static_cast<const std::string&>(dir), size) {
    if (mounted_) dir = path_;
  }
  ~ScratchVolume();
  ScratchVolume(const ScratchVolume&) = delete;
  ScratchVolume& operator=(const ScratchVolume&) = delete;

  bool Mounted() const { return mounted_; }
  // Makes the volume read-only, as a write-protected card is; false where that cannot be had.
  bool RemountReadOnly();
  // Detaches the volume as a pulled disk is (umount -l); the mount point stays behind, empty.
  void Pull();
  const std::string& WhyNot() const { return why_; }
  // The directory value to work in: dir itself on Linux, a folder on the drive on Windows.
  const std::string& Path() const { return path_; }
  // The volume's root: path() on Linux, the drive root (holding path() and the padding) on Windows.
  const std::string& Root() const { return root_.empty() ? path_ : root_; }

 private:
  std::string path_;
  std::string root_;      // Windows: the drive root holding path_ and the padding
  void* turn_ = nullptr;  // Windows: this process's turn at the drive
  std::string why_;
  bool mounted_ = false;
};

// "512k" as bytes.
unsigned long long ScratchVolumeBytes(const std::string& size);

}  // namespace cs::test

// Skips the current test when the volume could not be had.
#define CS_REQUIRE_VOLUME(volume) \
  if (!(volume).Mounted()) GTEST_SKIP() << (volume).WhyNot()
