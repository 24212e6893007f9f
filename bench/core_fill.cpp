// The cost of a list fill (the scan behind `cartshelf64 list`) against the
// system calls no fill can avoid: one listing of the ROM and RAM directories
// and, per ROM, one open, one 64-byte read, one size query and one close.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/rom/rom_header.h"
#include "core/rom/rom_scan.h"

namespace {

// Makes one scratch collection and times two ways of going through it: a full scan that yields
// records, and a bare loop of directory and file calls that yields only a sum. Both take their
// paths from TheCollection, whose static is filled on the first call and shared from then on. They
// are timed on their own first, then in interleaved pairs for the ratio, and main deletes the tree
// last.
constexpr int kRoms = 2000;
constexpr int kSideFilesPerRom = 3;  // 6,000 files in RamDir

// The second id letter and the country cycle with i: 27 gives the id NB (27 % 26 = 1) and country
// D (27 % 8 = 3). id has no terminating zero, so it must not be read as a C string.
std::string Header(int i, bool swapped) {
  static const char kCountries[] = "EJPDFEEI";
  const char id[2] = {'N', static_cast<char>('A' + i % 26)};
  return cs::bench::RomHeader("GAME NUMBER " + std::to_string(i), id, kCountries[i % 8], swapped);
}

const cs::bench::Collection& TheCollection() {
  static const cs::bench::Collection c = [] {
    cs::bench::Collection made = cs::bench::MakeCollection("cartshelf-bench");
    // The fixed seed draws the same sizes in each run, so separate runs measure the same
    // collection.
    std::mt19937 random(64);
    static const std::uint64_t kMbit[] = {32, 64, 96, 128, 256, 256, 512};
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Game " + std::to_string(10000 + i);
      const bool swapped = i % 3 == 0;
      const std::uint64_t size = kMbit[random() % std::size(kMbit)] * cs::kBytesPerMbit;
      cs::bench::WriteSparseFile(made.places.romDir + base + (swapped ? ".v64" : ".rom"), Header(i, swapped), size);
      // Saves, notes and cheats; every tenth ROM has a link file, which the fill reads.
      const char* third = i % 10 == 0 ? ".txl" : ".zcc";
      for (const char* ext : {".eep", ".txt", third}) {
        // Compared as a std::string, since == on two char pointers would compare addresses.
        const std::string bytes = std::string(ext) == ".txl" ? "http://example.org/\r\n" : "x";
        cs::bench::WriteSparseFile(made.places.ramDir + base + ext, bytes, bytes.size());
      }
    }
    // The constant feeds the printed total (2000 * 3 = 6,000), so it has to change together with
    // the extension list above.
    static_assert(kSideFilesPerRom == 3);
    return made;
  }();
  return c;
}

// One fill; false when it did not give a record per ROM.
bool ListFill() {
  const cs::bench::Collection& c = TheCollection();
  auto records = cs::ScanRomDirectory(c.places.romDir, c.places);
  benchmark::DoNotOptimize(records);
  return records.size() == kRoms;
}

void BM_ListFill(benchmark::State& state) {
  for (auto _ : state) {
    if (!ListFill()) state.SkipWithError("wrong record count");
  }
}

std::vector<std::string> ReadNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

void Baseline() {
  const cs::bench::Collection& c = TheCollection();
  {
    const std::vector<std::string> roms = ReadNames(c.places.romDir);
    benchmark::DoNotOptimize(ReadNames(c.places.ramDir));
    std::uint64_t sum = 0;
    for (const std::string& name : roms) {
      // ReadNames keeps the . and .. entries, which are directories with no header to read.
      if (name[0] == '.') continue;
      const int fd = ::open((c.places.romDir + name).c_str(), O_RDONLY);
      char header[64];
      sum += static_cast<std::uint64_t>(::pread(fd, header, sizeof header, 0));
      struct stat st;
      ::fstat(fd, &st);
      // Adding to sum makes the size and the header byte count as used; the unsigned char cast
      // keeps a byte above 127 from being added as a negative number.
      sum += static_cast<std::uint64_t>(st.st_size) + static_cast<unsigned char>(header[1]);
      ::close(fd);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Baseline(benchmark::State& state) {
  for (auto _ : state) Baseline();
}

BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cs::bench::ReportInterleavedRatio(
      {"list fill", "its system calls", [] { return cs::bench::SecondsOf([] { ListFill(); }); },
       [] { return cs::bench::SecondsOf(Baseline); }, 9},
      1.5, " for " + std::to_string(kRoms) + " ROMs and " + std::to_string(kRoms * kSideFilesPerRom) + " side files");
  std::error_code ec;
  // With an error_code a failed removal does not throw, so the exit code stays 0.
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
