// What the test support does differently on Windows.
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN 1
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_standard_path.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs::test {

// The read-only attribute binds every user, so there is nothing to give up.
AsUnprivilegedUser::AsUnprivilegedUser() = default;
AsUnprivilegedUser::~AsUnprivilegedUser() = default;

UserMask::UserMask(unsigned) {}  // no modes to mask

UserMask::~UserMask() = default;

UnreadableFiles::UnreadableFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const HANDLE file = CreateFileW(fs::StandardPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path + " open without sharing");
    handles_.push_back(reinterpret_cast<std::intptr_t>(file));
  }
}

UnreadableFiles::~UnreadableFiles() {
  for (const std::intptr_t handle : handles_) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

void MakeHidden(const std::string& path) {
  const std::filesystem::path name = fs::StandardPath(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)) {
    throw std::runtime_error("cannot hide " + path);
  }
}

std::string SystemShortDate(const std::tm& local) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(local.tm_year + 1900);
  st.wMonth = static_cast<WORD>(local.tm_mon + 1);
  st.wDay = static_cast<WORD>(local.tm_mday);
  wchar_t buffer[128];
  const int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128);
  // As UTF-8, as the core gives its texts.
  return n > 0 ? fs::FromStandardPath(std::wstring(buffer, static_cast<std::size_t>(n - 1))) : std::string();
}

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // An empty value removes the variable.
  _putenv_s(name.c_str(), value ? value->c_str() : "");
}

bool RunsAsRoot() { return false; }

std::uint64_t ThisProcessId() { return GetCurrentProcessId(); }

std::uint64_t RunningOtherProcessId() {
  // The parent when it still runs, else any other process the system lists.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot list the processes");
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  std::vector<DWORD> running;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
    if (entry.th32ProcessID != self && entry.th32ProcessID != 0) running.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  if (running.empty()) throw std::runtime_error("no other process runs");
  return std::find(running.begin(), running.end(), parent) != running.end() ? parent : running.front();
}

std::uint64_t EndedProcessId() {
  // This program again, ended before it starts.
  char self[MAX_PATH + 1];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) throw std::runtime_error("cannot name the running program");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    throw std::runtime_error("cannot start " + std::string(self));
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}

HeldOpen::HeldOpen(const std::string& path) {
  // No delete sharing: the file cannot go while it is held.
  const HANDLE file = CreateFileW(fs::StandardPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path + " open");
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

HeldOpen::~HeldOpen() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

bool MakeFifo(const std::string&) { return false; }

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

std::uint64_t AllocatedBytes(const std::string& path) {
  // The allocation size of the standard information (GetCompressedFileSize
  // gives the length under wine).
  const HANDLE file = CreateFileW(fs::StandardPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  FILE_STANDARD_INFO info = {};
  const bool ok = GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info) != 0;
  CloseHandle(file);
  if (!ok) throw std::runtime_error("cannot read the allocation of " + path);
  return static_cast<std::uint64_t>(info.AllocationSize.QuadPart);
}

namespace {

constexpr unsigned long long kLargestScratchDrive = 64ull << 20;

void EmptyVolume(const std::string& root) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fs::StandardPath(root), ec))
    RemoveTree(fs::FromStandardPath(entry.path()));
}

}  // namespace

ScratchVolume::ScratchVolume(const std::string&, const std::string& size) {
  const char* drive = std::getenv("CARTSHELF_TEST_VOLUME");
  if (drive == nullptr || *drive == '\0') {
    why_ =
        "no scratch volume: CARTSHELF_TEST_VOLUME names none (scripts/test-windows.sh provides one when run as root)";
    return;
  }
  // The drive is emptied and padded full: a large one is someone's real disk, not a scratch drive.
  const std::string root = WithTrailingSeparator(drive);
  ULARGE_INTEGER total = {};
  if (!GetDiskFreeSpaceExA(root.c_str(), nullptr, &total, nullptr) || total.QuadPart > kLargestScratchDrive) {
    why_ = "CARTSHELF_TEST_VOLUME names " + root + ", which is not a small drive of its own (at most 64 MiB)";
    return;
  }
  // One drive serves every test process that ctest runs at once: they take turns.
  const HANDLE turn = CreateMutexA(nullptr, FALSE, ("cartshelf-test-drive-" + root.substr(0, 1)).c_str());
  if (turn == nullptr) {
    why_ = "cannot wait for the scratch volume " + root;
    return;
  }
  WaitForSingleObject(turn, INFINITE);  // an abandoned turn (a test process that died) is taken too
  turn_ = turn;
  // The test works in a folder of its own, so the padding beside it stays out of its listings.
  root_ = root;
  EmptyVolume(root_);
  path_ = root_ + "scratch" + fs::kSeparator;
  const auto free = fs::VolumeFreeBytes(root_);
  const unsigned long long wanted = ScratchVolumeBytes(size);
  if (!free || *free < wanted) {
    why_ = "the scratch volume " + root_ + " has less free space than " + size;
    return;
  }
  // Real bytes, not a sparse length: only they take the space.
  if (*free > wanted) {
    std::ofstream padding(root_ + "padding.bin", std::ios::binary);
    const std::string chunk(65536, 'P');
    for (unsigned long long left = *free - wanted; left > 0 && padding;) {
      const auto n = static_cast<std::streamsize>(std::min<unsigned long long>(left, chunk.size()));
      padding.write(chunk.data(), n);
      left -= static_cast<unsigned long long>(n);
    }
    padding.close();
    if (!padding) {
      why_ = "cannot pad the scratch volume " + root_;
      EmptyVolume(root_);
      return;
    }
  }
  if (!CreateDirectoryA(path_.c_str(), nullptr)) {
    why_ = "cannot create " + path_;
    EmptyVolume(root_);
    return;
  }
  mounted_ = true;
}

ScratchVolume::~ScratchVolume() {
  if (!root_.empty()) EmptyVolume(root_);
  if (turn_ != nullptr) {
    ReleaseMutex(static_cast<HANDLE>(turn_));
    CloseHandle(static_cast<HANDLE>(turn_));
  }
}

// A drive cannot be made read-only or taken away from inside the process
// that uses it; the tests of a write-protected or pulled disk say so and skip.
bool ScratchVolume::RemountReadOnly() { return false; }

void ScratchVolume::Pull() { mounted_ = false; }

}  // namespace cs::test
