// The zip-list scan with the comparison of every save against home (one more
// listing, of RamDir, and a date and size query per save on both sides)
// against the same scan without it, for 2,000 ROMs on the disk (Google
// Benchmark runs). Then `compare` as the command runs it (CompareDiskWithHome)
// against its floor, which lists the three directories, asks the length and
// date of each save on both sides and reads only the pairs of equal length
// and different date, for 1,000 ROMs on a disk of the benchmark's own (a
// tmpfs, and exFAT through FUSE where it can be had), from interleaved pairs;
// each side is timed right after an untimed run of its own, so both find the
// caches warm (FUSE keeps attributes for a second). Target: ratio <= 1.3.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/scratch_volumes.h"
#include "core/files/file_listing.h"
#include "core/rom/rom_header.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/transfers/save_comparison.h"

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
std::vector<cs::RomRecord> Scan(const cs::bench::Collection& c, cs::LazyDirectorySnapshot& sideFiles) {
  return cs::ScanRomFiles(c.places.zipDir, cs::ListFiles(c.places.zipDir, cs::kRomPatterns), c.places, sideFiles);
}

// One scan; false when it did not give a record per ROM.
bool ZipScan() {
  const cs::bench::Collection& c = TheCollection();
  cs::LazyDirectorySnapshot sideFiles(c.places.zipDir);
  const auto records = Scan(c, sideFiles);
  benchmark::DoNotOptimize(records.data());
  return records.size() == kRoms;
}

// One scan with the comparison; false when the records or the states came out wrong.
bool ZipScanCompared() {
  const cs::bench::Collection& c = TheCollection();
  cs::LazyDirectorySnapshot sideFiles(c.places.zipDir);
  const auto records = Scan(c, sideFiles);
  const cs::DirectorySnapshot home(c.places.ramDir);
  const auto saves = cs::CompareRecordSaves(records, c.places, sideFiles, home);
  std::size_t differing = 0;
  for (const auto& s : saves) differing += cs::AnySaveDiffers(s) ? 1 : 0;
  return records.size() == kRoms && differing == kRoms / 10 + kRoms / 20;
}

void BM_ZipScan(benchmark::State& state) {
  for (auto _ : state) {
    if (!ZipScan()) state.SkipWithError("wrong record count");
  }
}

void BM_ZipScanCompared(benchmark::State& state) {
  for (auto _ : state) {
    if (!ZipScanCompared()) state.SkipWithError("wrong comparison");
  }
}

// A collection of cardRoms ROMs (their headers only: compare reads no ROM)
// and saves on a disk in diskDir: of each ten saves, eight came from home
// unchanged, one was changed by the console (equal length, later date) and
// one was copied back without its date (equal bytes, other date).
constexpr int kCardRoms = 1000;

cs::Places CardCollection(const std::string& diskDir) {
  const cs::bench::Collection home = cs::bench::MakeCollection("cartshelf-compare-home");
  cs::Places places = home.places;
  places.zipDir = diskDir;
  for (int i = 0; i < kCardRoms; ++i) {
    const std::string base = "Game " + std::to_string(10000 + i);
    const char id[2] = {'N', static_cast<char>('A' + i % 26)};
    const std::string header = cs::bench::RomHeader("GAME " + std::to_string(i), id, 'E', false);
    cs::bench::WriteSparseFile(places.romDir + base + ".v64", header, header.size());
    cs::bench::WriteSparseFile(places.zipDir + base + ".v64", header, header.size());
    const std::string save = std::string(2048, static_cast<char>('a' + i % 26));
    Dated(places.ramDir + base + ".eep", save, 1700000000);
    const bool changed = i % 10 == 3, undated = i % 10 == 7;
    Dated(places.zipDir + base + ".eep", changed ? save.substr(1) + "!" : save,
          1700000000 + (changed || undated ? 60 : 0));
  }
  return places;
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  return names;
}

bool SameBytes(int dirA, int dirB, const char* name, off_t length) {
  std::string a(static_cast<std::size_t>(length), '\0'), b = a;
  const int fa = ::openat(dirA, name, O_RDONLY | O_CLOEXEC), fb = ::openat(dirB, name, O_RDONLY | O_CLOEXEC);
  const bool same = ::read(fa, a.data(), a.size()) == length && ::read(fb, b.data(), b.size()) == length && a == b;
  ::close(fa);
  ::close(fb);
  return same;
}

// The floor of a comparison: the listings, a stat of each save on both sides, the reads that cannot be avoided.
int CompareFloor(const cs::Places& p) {
  const std::vector<std::string> disk = NamesIn(p.zipDir), home = NamesIn(p.ramDir), roms = NamesIn(p.romDir);
  const std::set<std::string> atHome(home.begin(), home.end());
  const int diskFd = ::open(p.zipDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int homeFd = ::open(p.ramDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int differing = 0;
  for (const std::string& name : disk) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".eep") != 0 || atHome.count(name) == 0) continue;
    struct stat d, h;
    if (::fstatat(diskFd, name.c_str(), &d, 0) != 0 || ::fstatat(homeFd, name.c_str(), &h, 0) != 0) continue;
    if (d.st_size != h.st_size) {
      ++differing;
    } else if (d.st_mtime != h.st_mtime && !SameBytes(diskFd, homeFd, name.c_str(), d.st_size)) {
      ++differing;
    }
  }
  ::close(diskFd);
  ::close(homeFd);
  benchmark::DoNotOptimize(roms);
  return differing;
}

int CompareAsTheCommandDoes(const cs::Places& p) {
  int differing = 0;
  for (const cs::DiskRomComparison& rom : cs::CompareDiskWithHome(p)) differing += cs::AnySaveDiffers(rom.saves);
  return differing;
}

// The seconds of a run of compare that follows an untimed one.
double WarmSeconds(const std::function<int()>& compare) {
  if (compare() != kCardRoms / 10) std::fprintf(stderr, "wrong comparison\n");
  return cs::bench::SecondsOf([&] { benchmark::DoNotOptimize(compare()); });
}

BENCHMARK(BM_ZipScan)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ZipScanCompared)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cs::bench::ReportInterleavedRatio(
      {"scan with comparison", "scan", [] { return cs::bench::SecondsOf([] { ZipScanCompared(); }); },
       [] { return cs::bench::SecondsOf([] { ZipScan(); }); }, 9},
      1.3, " for " + std::to_string(kRoms) + " ROMs on the zip disk, one save each");
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);

  cs::bench::ScratchVolumes volumes("cartshelf-compare-bench");
  for (const cs::bench::ScratchVolume& volume : volumes.All()) {
    const cs::Places places = CardCollection(volume.dir);
    cs::bench::ReportInterleavedRatio(
        {"compare", "its floor", [&] { return WarmSeconds([&] { return CompareAsTheCommandDoes(places); }); },
         [&] { return WarmSeconds([&] { return CompareFloor(places); }); }, 9},
        1.3, " for " + std::to_string(kCardRoms) + " ROMs and saves on " + volume.kind);
    std::filesystem::remove_all(std::filesystem::path(places.romDir).parent_path().parent_path(), ec);
  }
  return 0;
}
