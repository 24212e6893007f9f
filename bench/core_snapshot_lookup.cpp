// Side-file lookups in one reading of a directory of 50,000 names: 200
// lookups by base name through the snapshot's index against the same 200
// answered by matching every name (what a listing per ROM would cost). The
// index is what keeps a fill of a large collection linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/bench_support.h"
#include "core/files/file_listing.h"

namespace {

// Fills a scratch directory with 10,000 base names in five extensions each, reads it into a
// snapshot and puts the same 200 questions to it in two ways. The snapshots are built before the
// timed loops, so only the lookups are measured, not the reading of the directory. Both ways must
// find 200 * 5 = 1,000 files, which shows that they did the same work.
constexpr int kBases = 10000;
constexpr int kLookups = 200;
const char* const kExtensions[] = {"v64", "eep", "sra", "txt", "zcc"};

const cs::bench::Collection& TheCollection() {
  static const cs::bench::Collection c = [] {
    cs::bench::Collection made = cs::bench::MakeCollection("cartshelf-bench-lookup");
    for (int i = 0; i < kBases; ++i) {
      for (const char* ext : kExtensions) {
        cs::bench::WriteSparseFile(made.places.ramDir + "Game " + std::to_string(i) + "." + ext, "", 0);
      }
    }
    return made;
  }();
  return c;
}

std::size_t IndexedLookups(const cs::DirectorySnapshot& snapshot) {
  std::size_t found = 0;
  // The files are called Game but asked for as GAME, so the expected count also depends on lookups
  // that ignore case. The step of 5 spreads the bases from 0 to 995, all below kBases, so each one
  // exists.
  for (int i = 0; i < kLookups; ++i) found += snapshot.FilesOfBase("GAME " + std::to_string(i * 5)).size();
  return found;
}

std::size_t MatchingEveryName(const cs::DirectorySnapshot& snapshot) {
  std::size_t found = 0;
  // The dot before the star ends the base name: GAME 5.* takes the five files of Game 5 and none
  // of Game 50.
  for (int i = 0; i < kLookups; ++i) found += snapshot.FilesMatching("GAME " + std::to_string(i * 5) + ".*").size();
  return found;
}

void BM_IndexedLookups(benchmark::State& state) {
  const cs::DirectorySnapshot snapshot(TheCollection().places.ramDir);
  for (auto _ : state) {
    if (IndexedLookups(snapshot) != kLookups * std::size(kExtensions)) state.SkipWithError("wrong count");
  }
}

void BM_MatchingEveryName(benchmark::State& state) {
  const cs::DirectorySnapshot snapshot(TheCollection().places.ramDir);
  for (auto _ : state) {
    if (MatchingEveryName(snapshot) != kLookups * std::size(kExtensions)) state.SkipWithError("wrong count");
  }
}

BENCHMARK(BM_IndexedLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchingEveryName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Both sides share this one snapshot by reference, so it has to outlive the report call below.
  const cs::DirectorySnapshot snapshot(TheCollection().places.ramDir);
  cs::bench::ReportInterleavedRatio(
      {"indexed lookups", "matching every name",
       [&] { return cs::bench::SecondsOf([&] { benchmark::DoNotOptimize(IndexedLookups(snapshot)); }); },
       [&] { return cs::bench::SecondsOf([&] { benchmark::DoNotOptimize(MatchingEveryName(snapshot)); }); }, 9},
      0.01,
      " (" + std::to_string(kLookups) + " lookups among " + std::to_string(kBases * std::size(kExtensions)) +
          " names)");
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
