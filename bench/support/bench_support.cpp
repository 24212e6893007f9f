/*
 * Sets up throwaway ROM directories, runs programs to their end and turns timings into printed
 * figures. MakeCollection lays out directories for WriteSparseFile to fill, with RomHeader giving
 * the leading bytes. RunToEnd and SecondsOf both read the steady clock, one around a child
 * process, the other around a call in this process. ReportInterleavedRatio runs its two sides in
 * turn and passes their times and pairwise ratios through SpreadOf. Failed setup throws, while a
 * failed run is a false result.
 */
#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "core/rom/rom_header.h"

extern char** environ;

namespace cs::bench {

void WriteSparseFile(const std::string& path, const std::string& bytes, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A short write counts as a failure too. ftruncate then sets the final size: one byte with
  // length 512 leaves 511 bytes that read as zeros.
  const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

std::string RomHeader(const std::string& name, const char id[2], char country, bool swapped) {
  RomHeaderFields fields;
  fields.name = name;
  fields.cartridgeId = std::string(id, 2);
  fields.country = country;
  fields.order = swapped ? RomByteOrder::kByteSwapped : RomByteOrder::kBigEndian;
  return RomHeaderBytes(fields);
}

Collection MakeCollection(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp fills in the X's in place, so from here on pattern holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  Collection made;
  made.root = pattern + "/";
  made.places.romDir = made.root + "roms/";
  made.places.ramDir = made.root + "ram/";
  made.places.zipDir = made.root + "zip/";
  made.places.currentDir = made.places.romDir;
  for (const std::string& dir : {made.places.romDir, made.places.ramDir, made.places.zipDir}) {
    if (::mkdir(dir.c_str(), 0755) != 0) throw std::runtime_error("cannot create " + dir);
  }
  return made;
}

bool RunToEnd(const std::vector<std::string>& args, double* seconds, long* peakKib, const std::string& workingDir) {
  std::vector<char*> argv;
  // The pointers borrow from args, which must stay unchanged until the spawn.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // posix_spawn returns the error number itself and does not search PATH, so args[0] has to be a
  // path. When the start fails, seconds and peakKib stay untouched.
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  struct rusage usage {};
  // wait4 gives the usage of this child alone; RUSAGE_CHILDREN would mix in the peak of earlier
  // runs.
  const bool reaped = ::wait4(pid, &status, 0, &usage) == pid;
  if (seconds != nullptr) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (peakKib != nullptr) *peakKib = usage.ru_maxrss;
  return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Spread SpreadOf(std::vector<double> figures) {
  if (figures.empty()) return {};
  std::sort(figures.begin(), figures.end());
  const std::size_t n = figures.size();
  // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5; sorted 1, 2, 9 gives the middle figure 2.
  const double median = n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
  return {median, figures.front(), figures.back()};
}

Spread ReportInterleavedRatio(const Interleaved& pair, double target, const std::string& note) {
  const int repetitions = std::max(pair.repetitions, 9);
  pair.runMeasured();  // warm-up: caches, the first touch of each file
  pair.runBase();
  std::vector<double> measured, base, ratios;
  for (int i = 0; i < repetitions; ++i) {
    measured.push_back(pair.runMeasured());
    base.push_back(pair.runBase());
    // Each ratio pairs two neighbouring runs; a base time of 0 gives 0 instead of a division by
    // zero.
    ratios.push_back(base.back() > 0 ? measured.back() / base.back() : 0);
  }
  // The median of the ratios is not the ratio of the medians: 2, 4, 9 against 1, 4, 3 gives ratios
  // 2, 1, 3 with median 2, while the medians give 4/3.
  const Spread m = SpreadOf(measured), b = SpreadOf(base), r = SpreadOf(ratios);
  std::printf("%s %.2f ms (min %.2f, max %.2f), %s %.2f ms (min %.2f, max %.2f)\n", pair.measured.c_str(),
              m.median * 1e3, m.min * 1e3, m.max * 1e3, pair.base.c_str(), b.median * 1e3, b.min * 1e3, b.max * 1e3);
  std::printf("ratio %s/%s: median %.4g (min %.4g, max %.4g) over %d interleaved pairs, target <= %.4g: %s%s\n",
              pair.measured.c_str(), pair.base.c_str(), r.median, r.min, r.max, repetitions, target,
              r.median <= target ? "met" : "NOT met", note.c_str());
  std::fflush(stdout);
  return r;
}

}  // namespace cs::bench
