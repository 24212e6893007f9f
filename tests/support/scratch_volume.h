#pragma once
// A small tmpfs mounted for one test, for what only a second volume, a full,
// read-only or pulled disk shows. Mounting needs root; without it the test skips.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace cs::test {

class ScratchVolume {
 public:
  // Mounts a tmpfs of the given size ("512k") on dir (created when missing).
  ScratchVolume(const std::string& dir, const std::string& size) : dir_(dir) {
    if (::geteuid() != 0) {
      why_ = "mounting a scratch volume needs root";
      return;
    }
    std::filesystem::create_directories(dir);
    const std::string options = "size=" + size;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~ScratchVolume() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  ScratchVolume(const ScratchVolume&) = delete;
  ScratchVolume& operator=(const ScratchVolume&) = delete;

  bool mounted() const { return mounted_; }
  // Makes the volume read-only, as a write-protected card is.
  bool RemountReadOnly() { return mounted_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // Detaches the volume as a pulled disk is (umount -l); the mount point stays behind, empty.
  void Pull() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  const std::string& whyNot() const { return why_; }

 private:
  std::string dir_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace cs::test

// Skips the current test when the volume could not be mounted.
#define CS_REQUIRE_VOLUME(volume) \
  if (!(volume).mounted()) GTEST_SKIP() << (volume).whyNot()
