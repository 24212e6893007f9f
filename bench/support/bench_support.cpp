#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "core/rom_header.h"

namespace cs::bench {

void WriteSparseFile(const std::string& path, const std::string& bytes, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
