#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace cs::bench {

void WriteSparseFile(const std::string& path, const std::string& bytes, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

std::string RomHeader(const std::string& name, const char id[2], char country, bool swapped) {
  std::string h(64, '\0');
  h[0] = static_cast<char>(0x80);
  h[1] = 0x37;
  h[2] = 0x12;
  h[3] = 0x40;
  std::string padded = name;
  padded.resize(20, ' ');
  h.replace(32, 20, padded);
  h[60] = id[0];
  h[61] = id[1];
  h[62] = country;
  if (swapped) {
    for (std::size_t k = 0; k < h.size(); k += 2) std::swap(h[k], h[k + 1]);
  }
  return h;
}

Collection MakeCollection(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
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

RatioReporter::RatioReporter(std::string measured, std::string base, double target, std::string note)
    : measured_(std::move(measured)), base_(std::move(base)), target_(target), note_(std::move(note)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
      milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();  // the benchmarks report in ms
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  const auto measured = milliseconds_.find(measured_);
  const auto base = milliseconds_.find(base_);
  if (measured == milliseconds_.end() || base == milliseconds_.end() || base->second <= 0) return;
  std::printf("%s %.2f ms, %s %.2f ms, ratio %.3f (target <= %.2f)%s\n", measured_.c_str(), measured->second,
              base_.c_str(), base->second, measured->second / base->second, target_, note_.c_str());
}

}  // namespace cs::bench
