// What the test support does differently on POSIX systems.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/platform/paths.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs::test {

namespace {
constexpr uid_t kUser = 65534;  // nobody
constexpr gid_t kGroup = 65534;
}  // namespace

// Only the effective ids change, so the saved ones let the destructor return. When the caller is
// not root, changed_ stays false and both ends do nothing.
AsUnprivilegedUser::AsUnprivilegedUser() {
  if (::geteuid() != 0) return;
  // A size of 0 asks only for the number of groups.
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (count > 0 && ::getgroups(count, groups.data()) != count) groups.clear();
  groups_.assign(groups.begin(), groups.end());
  // Groups first: without root's effective id they can no longer be changed.
  if (::setgroups(0, nullptr) != 0 || ::setegid(kGroup) != 0 || ::seteuid(kUser) != 0) {
    ADD_FAILURE() << "cannot take on the rights of user " << kUser;
  }
  // Set also after a failed step above, so the destructor undoes whichever steps succeeded.
  changed_ = true;
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
  if (!changed_) return;
  const std::vector<gid_t> groups(groups_.begin(), groups_.end());
  // The user comes back first: resetting the groups needs root's effective id.
  if (::seteuid(0) != 0 || ::setegid(0) != 0 ||
      ::setgroups(groups.size(), groups.empty() ? nullptr : groups.data()) != 0) {
    ADD_FAILURE() << "cannot return to root";
  }
}

UserMask::UserMask(unsigned mask) : old_(::umask(static_cast<mode_t>(mask))) {}

UserMask::~UserMask() { ::umask(static_cast<mode_t>(old_)); }

// The modes are saved and cleared before the rights are given up, since the unprivileged user may
// not change files of root. Dropping root matters too, as root reads a file even at mode 0.
UnreadableFiles::UnreadableFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    modes_.emplace_back(path, ModeOf(path));
    SetMode(path, 0);
  }
  user_.emplace();
}

UnreadableFiles::~UnreadableFiles() {
  // Back to root before the modes are restored.
  user_.reset();
  for (const auto& [path, mode] : modes_) SetMode(path, mode);
}

void MakeHidden(const std::string&) {}

std::string SystemShortDate(const std::tm& local) {
  char buffer[128];
  // A date that does not fit gives n = 0, hence an empty string.
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &local);
  return std::string(buffer, n);
}

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // An empty string sets the variable to empty; only nullopt removes it.
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

bool RunsAsRoot() { return ::geteuid() == 0; }

std::uint64_t ThisProcessId() { return static_cast<std::uint64_t>(::getpid()); }

std::uint64_t RunningOtherProcessId() { return static_cast<std::uint64_t>(::getppid()); }

std::uint64_t EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The child has been waited for, so it is not even a zombie, which would still answer to
  // kill(pid, 0).
  return static_cast<std::uint64_t>(child);
}

// The lock belongs to the open file, so O_CLOEXEC keeps a program started meanwhile from holding
// it on. LOCK_EX waits while another holder has it.
HeldOpen::HeldOpen(const std::string& path) : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (handle_ < 0 || ::flock(static_cast<int>(handle_), LOCK_EX) != 0) {
    throw std::runtime_error("cannot hold " + path + " open: " + std::strerror(errno));
  }
}

HeldOpen::~HeldOpen() { ::close(static_cast<int>(handle_)); }

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  ::localtime_r(&t, &local);
  return local;
}

std::uint64_t AllocatedBytes(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
  // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are 4096
  // bytes. A sparse file can give less than its length.
  return static_cast<std::uint64_t>(st.st_blocks) * 512u;
}

ScratchVolume::ScratchVolume(const std::string& dir, const std::string& size) : path_(WithTrailingSeparator(dir)) {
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

ScratchVolume::~ScratchVolume() {
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

bool ScratchVolume::RemountReadOnly() {
  // A remount keeps the contents, but is refused while a file is open for writing.
  return mounted_ && ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void ScratchVolume::Pull() {
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  // Keeps the destructor from detaching a second time.
  mounted_ = false;
}

}  // namespace cs::test
