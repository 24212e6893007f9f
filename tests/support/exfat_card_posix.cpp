// The exFAT card of the tests on Linux: mkfs.exfat, a loop device and
// mount.exfat-fuse, each run as its own process.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/platform/paths.h"
#include "tests/support/exfat_card.h"

namespace cs::test {

namespace {

// The first of the usual program folders that holds name; empty when none does.
std::string FindTool(const std::string& name) {
  for (const char* dir : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/", "/usr/local/sbin/", "/usr/local/bin/"}) {
    const std::string path = std::string(dir) + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Runs args (args[0] a full path) and waits for it; what it printed goes to
// output. True when it exited with 0.
bool Run(const std::vector<std::string>& args, std::string& output) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  output.clear();
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The process of mount.exfat-fuse that serves mountPoint (as it was given
// on its command line); -1 when there is none.
int DaemonOf(const std::string& mountPoint) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(file, arg, '\0');) args.push_back(arg);
    if (args.size() >= 3 && args[0].find("mount.exfat-fuse") != std::string::npos && args.back() == mountPoint) {
      return std::stoi(pid);
    }
  }
  return -1;
}

bool ProcessRuns(int pid) {
  if (::kill(pid, 0) != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field, state;
  stat >> field >> field >> state;  // pid, (name), state: a zombie has ended
  return state != "Z";
}

// mountPoint without its final separator, as the tools and the mount table name it.
std::string WithoutFinalSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

ExfatCard::ExfatCard(const std::string& dir, std::uint64_t bytes, std::uint32_t clusterBytes)
    : path_(WithTrailingSeparator(dir)), clusterBytes_(clusterBytes) {
  const std::string mkfs = FindTool("mkfs.exfat");
  const std::string mountTool = FindTool("mount.exfat-fuse");
  const std::string losetup = FindTool("losetup");
  if (::geteuid() != 0) {
    why_ = "an exFAT card needs root (a loop device and a FUSE mount)";
  } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    why_ = "an exFAT card needs FUSE: /dev/fuse is not available";
  } else if (::access("/dev/loop-control", R_OK | W_OK) != 0) {
    why_ = "an exFAT card needs loop devices: /dev/loop-control is not available";
  } else if (mkfs.empty() || mountTool.empty() || losetup.empty() || FindTool("fusermount").empty()) {
    why_ =
        "an exFAT card needs mkfs.exfat, mount.exfat-fuse, fusermount and losetup (Debian exfatprogs, exfat-fuse, "
        "mount; scripts/install-deps.sh installs them)";
  }
  if (!why_.empty()) return;

  const std::string mountPoint = WithoutFinalSeparator(path_);
  std::filesystem::create_directories(mountPoint);
  image_ = mountPoint + ".exfat.img";
  std::string output;
  { std::ofstream(image_, std::ios::binary | std::ios::trunc); }
  std::filesystem::resize_file(image_, bytes);
  if (!Run({mkfs, "-c", std::to_string(clusterBytes), image_}, output)) {
    why_ = "mkfs.exfat failed: " + output;
    return;
  }
  if (!Run({losetup, "--find", "--show", image_}, output) || output.rfind("/dev/", 0) != 0) {
    why_ = "no loop device for the card image: " + output;
    return;
  }
  const std::string loopDevice = output;
  const bool mountedNow = Run({mountTool, loopDevice, mountPoint}, output);
  const std::string mountOutput = output;
  // Busy while mounted: the device then goes by itself when the card is unmounted.
  Run({losetup, "--detach", loopDevice}, output);
  if (!mountedNow) {
    why_ = "mount.exfat-fuse failed: " + mountOutput;
    return;
  }
  daemon_ = DaemonOf(mountPoint);
  mounted_ = true;
}

ExfatCard::~ExfatCard() {
  if (mounted_) {
    std::string output;
    Run({FindTool("fusermount"), "-u", "-z", WithoutFinalSeparator(path_)}, output);
  }
  // The card's process ends once nothing holds the card; the image is deleted with the scratch directory.
  for (int waited = 0; daemon_ > 0 && ProcessRuns(daemon_) && waited < 200; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (daemon_ > 0 && ProcessRuns(daemon_)) ::kill(daemon_, SIGKILL);
}

std::uint64_t ExfatCard::AvailableBytes() const {
  struct statvfs info;
  if (!mounted_ || ::statvfs(path_.c_str(), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool ExfatCard::LeaveAvailable(std::uint64_t bytes) {
  if (!mounted_ || bytes % clusterBytes_ != 0) return false;
  const std::string filler = path_ + "filler.bin";
  std::uint64_t length = std::filesystem::exists(filler) ? std::filesystem::file_size(filler) : 0;
  // The filler's own directory entry may take a cluster: measure again until it stands.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::uint64_t available = AvailableBytes();
    if (available == bytes) return true;
    if (available > bytes) {
      length += available - bytes;
    } else if (length >= bytes - available) {
      length -= bytes - available;
    } else {
      return false;
    }
    if (::truncate(filler.c_str(), static_cast<off_t>(length)) != 0) {
      const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(length)) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
      }
      ::close(fd);
    }
  }
  return AvailableBytes() == bytes;
}

void ExfatCard::Pull() {
  if (!mounted_) return;
  // The card's process gone, the kernel answers every access to the card with an error.
  if (daemon_ > 0) ::kill(daemon_, SIGKILL);
  std::string output;
  Run({FindTool("fusermount"), "-u", "-z", WithoutFinalSeparator(path_)}, output);
  mounted_ = false;
}

}  // namespace cs::test
