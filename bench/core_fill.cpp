// The cost of a list fill (the scan behind `cartshelf64 list`) against the
// system calls no fill can avoid: one listing of the ROM and RAM directories
// and, per ROM, one open, one 64-byte read, one size query and one close.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/places.h"
#include "core/rom_scan.h"

namespace {

constexpr int kRoms = 2000;
constexpr int kSideFilesPerRom = 3;  // 6,000 files in RamDir

struct Collection {
  std::string root;
  cs::Places places;
};

void WriteBytes(const std::string& path, const std::string& bytes, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::ftruncate(fd, static_cast<off_t>(length)) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
  ::close(fd);
}

std::string Header(int i, bool swapped) {
  static const char kCountries[] = "EJPDFEEI";
  std::string h(64, '\0');
  h[0] = static_cast<char>(0x80);
  h[1] = 0x37;
  h[2] = 0x12;
  h[3] = 0x40;
  std::string name = "GAME NUMBER " + std::to_string(i);
  name.resize(20, ' ');
  h.replace(32, 20, name);
  h[60] = 'N';
  h[61] = static_cast<char>('A' + i % 26);
  h[62] = kCountries[i % 8];
  if (swapped) {
    for (std::size_t k = 0; k < h.size(); k += 2) std::swap(h[k], h[k + 1]);
  }
  return h;
}

const Collection& TheCollection() {
  static Collection c = [] {
    Collection made;
    char pattern[] = "/tmp/cartshelf-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    made.root = std::string(pattern) + "/";
    made.places.romDir = made.root + "roms/";
    made.places.ramDir = made.root + "ram/";
    made.places.zipDir = made.root + "zip/";
    made.places.currentDir = made.places.romDir;
    for (const auto& d : {made.places.romDir, made.places.ramDir, made.places.zipDir}) ::mkdir(d.c_str(), 0755);
    std::mt19937 random(64);
    static const std::uint64_t kMbit[] = {32, 64, 96, 128, 256, 256, 512};
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Game " + std::to_string(10000 + i);
      const bool swapped = i % 3 == 0;
      const std::uint64_t size = kMbit[random() % std::size(kMbit)] * 131072;
      WriteBytes(made.places.romDir + base + (swapped ? ".v64" : ".rom"), Header(i, swapped), size);
      // Saves, notes and cheats; every tenth ROM has a link file, which the fill reads.
      const char* third = i % 10 == 0 ? ".txl" : ".zcc";
      for (const char* ext : {".eep", ".txt", third}) {
        WriteBytes(made.places.ramDir + base + ext, std::string(ext) == ".txl" ? "http://example.org/\r\n" : "x", 0);
      }
    }
    static_assert(kSideFilesPerRom == 3);
    return made;
  }();
  return c;
}

void BM_ListFill(benchmark::State& state) {
  const Collection& c = TheCollection();
  for (auto _ : state) {
    auto records = cs::ScanRomDirectory(c.places.romDir, c.places);
    if (records.size() != kRoms) state.SkipWithError("wrong record count");
    benchmark::DoNotOptimize(records);
  }
}

std::vector<std::string> ReadNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

void BM_Baseline(benchmark::State& state) {
  const Collection& c = TheCollection();
  for (auto _ : state) {
    const std::vector<std::string> roms = ReadNames(c.places.romDir);
    benchmark::DoNotOptimize(ReadNames(c.places.ramDir));
    std::uint64_t sum = 0;
    for (const std::string& name : roms) {
      if (name[0] == '.') continue;
      const int fd = ::open((c.places.romDir + name).c_str(), O_RDONLY);
      char header[64];
      sum += static_cast<std::uint64_t>(::pread(fd, header, sizeof header, 0));
      struct stat st;
      ::fstat(fd, &st);
      sum += static_cast<std::uint64_t>(st.st_size) + static_cast<unsigned char>(header[1]);
      ::close(fd);
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

// Prints the fill time against the baseline once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With --benchmark_repetitions the median stands for the benchmark, else its one run.
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;  // reported in ms
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto fill = seconds_.find("BM_ListFill");
    const auto base = seconds_.find("BM_Baseline");
    if (fill != seconds_.end() && base != seconds_.end() && base->second > 0) {
      std::printf("fill %.2f ms, baseline %.2f ms, ratio %.2f (target <= 1.5) for %d ROMs and %d side files\n",
                  fill->second * 1e3, base->second * 1e3, fill->second / base->second, kRoms,
                  kRoms * kSideFilesPerRom);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
