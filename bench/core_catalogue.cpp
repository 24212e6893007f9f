// The ROM catalogue as Debian's mupen64plus-data installs it: reading and
// parsing it (once per run) against reading its bytes alone, the heap it
// keeps, and a lookup by checksum pair as info and the details window do it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_catalogue_file.h"

namespace {

// Gives no path when the list of candidates is empty or its last entry does not exist as a file;
// the benchmarks then skip themselves instead of failing.
std::optional<std::string> InstalledCatalogue() {
  const std::optional<std::string> dataDir = cs::fs::SystemDataDirectory();
  const std::vector<std::string> candidates = cs::RomCatalogueCandidates(std::nullopt, "", dataDir.value_or(""));
  // Only the last candidate counts: earlier ones are not tried, even if they exist. The test for
  // an empty list has to come first, since back() needs an element.
  if (candidates.empty() || !cs::fs::FileExists(candidates.back())) return std::nullopt;
  return candidates.back();
}

// The search runs on the first call and its result is kept, a missing catalogue included, so all
// measurements of a run use the same file.
const std::optional<std::string>& ThePath() {
  static const std::optional<std::string> path = InstalledCatalogue();
  return path;
}

void BM_ReadAndParse(benchmark::State& state) {
  if (!ThePath()) return state.SkipWithError("no installed catalogue (install mupen64plus-data)");
  std::size_t entries = 0;
  for (auto _ : state) {
    // The catalogue is local to the loop body, so freeing it is part of the measured time, as
    // freeing the bytes is in the read-only benchmark.
    const cs::RomCatalogue catalogue = cs::ReadRomCatalogue(*ThePath());
    entries = catalogue.Size();
    benchmark::DoNotOptimize(catalogue);
  }
  state.counters["entries"] = static_cast<double>(entries);
}

void BM_ReadBytesOnly(benchmark::State& state) {
  if (!ThePath()) return state.SkipWithError("no installed catalogue (install mupen64plus-data)");
  for (auto _ : state) {
    const std::string bytes = cs::fs::ReadWholeFile(*ThePath());
    benchmark::DoNotOptimize(bytes.data());
  }
}

// Every checksum pair of the catalogue looked up once.
void BM_LookUpEveryPair(benchmark::State& state) {
  // The return matters here: the next line dereferences the path before the timing loop begins.
  if (!ThePath()) return state.SkipWithError("no installed catalogue (install mupen64plus-data)");
  const cs::RomCatalogue catalogue = cs::ReadRomCatalogue(*ThePath());
  std::vector<cs::HeaderChecksums> pairs;
  for (const cs::CatalogueEntry& entry : catalogue.Entries()) {
    // Entries without checksums are left out, as there is no pair to look up; a pair that stands
    // in two entries is looked up twice.
    if (entry.checksums) pairs.push_back(*entry.checksums);
  }
  for (auto _ : state) {
    for (const cs::HeaderChecksums& pair : pairs) benchmark::DoNotOptimize(catalogue.LookUp(pair, nullptr));
  }
  // One iteration covers the whole list, so 3 iterations over 1,000 pairs count as 3,000 items and
  // the reported rate is per lookup.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pairs.size()));
}

// main asks for aggregates only, which hides the single repetitions; min and max bring their
// spread back into the report.
BENCHMARK(BM_ReadAndParse)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_ReadBytesOnly)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_LookUpEveryPair)->Unit(benchmark::kMicrosecond);

// The heap the parsed catalogue keeps, as the C library counts it.
void ReportMemory() {
  if (!ThePath()) return;
  const std::size_t before = mallinfo2().uordblks;
  // The path was already resolved by the check above, so its memory is in the first reading. The
  // catalogue has to stay alive until the second one, or the difference would not show what it
  // keeps.
  std::optional<cs::RomCatalogue> catalogue = cs::ReadRomCatalogue(*ThePath());
  const std::size_t after = mallinfo2().uordblks;
  const std::optional<std::uint64_t> fileBytes = cs::fs::FileSize(*ThePath());
  std::printf(
      "%s: %zu entries; file %llu bytes; the parsed catalogue keeps %zu bytes on the heap (%.2f MB; %zu by "
      "its own count)\n",
      ThePath()->c_str(), catalogue->Size(), static_cast<unsigned long long>(fileBytes.value_or(0)), after - before,
      (after - before) / 1e6, catalogue->HeapBytes());
}

}  // namespace

int main(int argc, char** argv) {
  // Nine interleaved repetitions each, unless told otherwise: a drift of the
  // shared machine then falls on both sides of the comparison alike.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  // The defaults go right after the program name and before the caller's flags. Flags are parsed
  // in order, so a --benchmark_repetitions=3 given by the caller comes later and wins. The vector
  // holds pointers into the three strings, which therefore have to outlive the parsing.
  args.insert(args.begin() + 1, {repetitions.data(), interleaved.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  // Initialize takes out the flags it knows and lowers count, so the check below sees only what is
  // left.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  ReportMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Without a catalogue the benchmarks have skipped themselves and the comparison has no path to
  // read; this still counts as a normal end.
  if (!ThePath()) return 0;
  // A read and parse takes about 3 ms: each timed sample is 10 of them.
  constexpr int kPerSample = 10;
  const std::string& path = *ThePath();
  // Both sides repeat their work kPerSample times, so the factor cancels out of the ratio: ten
  // parses of about 3 ms give a sample of about 30 ms, set against ten plain reads.
  cs::bench::ReportInterleavedRatio({"read and parse", "read bytes",
                                     [&] {
                                       return cs::bench::SecondsOf([&] {
                                         for (int i = 0; i < kPerSample; ++i)
                                           benchmark::DoNotOptimize(cs::ReadRomCatalogue(path));
                                       });
                                     },
                                     [&] {
                                       return cs::bench::SecondsOf([&] {
                                         for (int i = 0; i < kPerSample; ++i)
                                           benchmark::DoNotOptimize(cs::fs::ReadWholeFile(path));
                                       });
                                     },
                                     15},
                                    200.0, " for the installed catalogue, once per run");
  return 0;
}
