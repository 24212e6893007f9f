// The zip-list scan with the comparison of every save against home (one more
// listing, of RamDir, and a date and size query per save on both sides)
// against the same scan without it, for 2,000 ROMs on the disk.
#include <benchmark/benchmark.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/file_listing.h"
#include "core/rom_header.h"
#include "core/rom_reader.h"
#include "core/rom_scan.h"
#include "core/save_comparison.h"

namespace {

constexpr int kRoms = 2000;

void Dated(const std::string& path, const std::string& bytes, std::time_t modified) {
  cs::bench::WriteSparseFile(path, bytes, bytes.size());
  const struct utimbuf times { modified, modified };
  ::utime(path.c_str(), &times);
}

const cs::bench::Collection& TheCollection() {
  static const cs::bench::Collection c = [] {
    cs::bench::Collection made = cs::bench::MakeCollection("cartshelf-zipcompare-bench");
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Game " + std::to_string(10000 + i);
      const char id[2] = {'N', static_cast<char>('A' + i % 26)};
      cs::bench::WriteSparseFile(made.places.zipDir + base + ".v64",
                                 cs::bench::RomHeader("GAME " + std::to_string(i), id, 'E', false),
                                 64 * cs::kBytesPerMbit);
      // Most saves came from home unchanged; every tenth the console changed, every twentieth is only on the disk.
      const std::string save = std::string(512, static_cast<char>('a' + i % 26));
      Dated(made.places.zipDir + base + ".eep", i % 10 == 0 ? save + "!" : save, 1700000000 + (i % 10 == 0 ? 60 : 0));
      if (i % 20 != 5) Dated(made.places.ramDir + base + ".eep", save, 1700000000);
      Dated(made.places.ramDir + base + ".txt", "note", 1700000000);
    }
    return made;
  }();
  return c;
}

// The zip list's scan as the fill does it, keeping the disk's one listing in sideFiles.
std::vector<cs::RomRecord> Scan(benchmark::State& state, const cs::bench::Collection& c,
                                cs::LazyDirectorySnapshot& sideFiles) {
  auto records =
      cs::ScanRomFiles(c.places.zipDir, cs::ListFiles(c.places.zipDir, cs::kRomPatterns), c.places, sideFiles);
  if (records.size() != kRoms) state.SkipWithError("wrong record count");
  return records;
}

void BM_ZipScan(benchmark::State& state) {
  const cs::bench::Collection& c = TheCollection();
  for (auto _ : state) {
    cs::LazyDirectorySnapshot sideFiles(c.places.zipDir);
    benchmark::DoNotOptimize(Scan(state, c, sideFiles));
  }
}

void BM_ZipScanCompared(benchmark::State& state) {
  const cs::bench::Collection& c = TheCollection();
  for (auto _ : state) {
    cs::LazyDirectorySnapshot sideFiles(c.places.zipDir);
    const auto records = Scan(state, c, sideFiles);
    const cs::DirectorySnapshot home(c.places.ramDir);
    auto saves = cs::CompareRecordSaves(records, c.places, sideFiles, home);
    std::size_t differing = 0;
    for (const auto& s : saves) differing += cs::AnySaveDiffers(s) ? 1 : 0;
    if (differing != kRoms / 10 + kRoms / 20) state.SkipWithError("wrong comparison");
    benchmark::DoNotOptimize(saves);
  }
}

BENCHMARK(BM_ZipScan)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ZipScanCompared)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cs::bench::RatioReporter reporter("BM_ZipScanCompared", "BM_ZipScan", 1.3,
                                    " for " + std::to_string(kRoms) + " ROMs on the zip disk, one save each");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
