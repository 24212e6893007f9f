// `cartshelf64 list` as a whole process (start, loading, settings, scan,
// output) against a process that makes only the system calls no list can
// avoid (bench/floor/list_floor.cpp, each ROM opened relative to its
// directory), for 1,000, 10,000 and 100,000 ROMs with two side files each,
// from interleaved pairs. Also shown: the command's start on an empty
// directory against /bin/true. Target: ratio <= 1.25 at 10,000 and 100,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/list_collection.h"

namespace {

constexpr int kRoms = 10000;  // for the Google Benchmark runs

const cs::bench::ListCollection& Collection(int roms) {
  static std::vector<std::unique_ptr<cs::bench::ListCollection>> made;
  for (const auto& c : made) {
    if (c->roms == roms) return *c;
  }
  return *made.emplace_back(std::make_unique<cs::bench::ListCollection>("cartshelf-command-bench", roms));
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (!cs::bench::RunToEnd(args)) state.SkipWithError(("failed: " + args[0]).c_str());
  }
}

std::vector<std::string> CommandList(const cs::bench::ListCollection& c, const std::string& dir) {
  return {CARTSHELF_COMMAND, "--ini", c.ini, "list", dir};
}

std::vector<std::string> Floor(const cs::bench::ListCollection& c) {
  return {CARTSHELF_LIST_FLOOR, c.places.romDir, c.places.ramDir};
}

double SecondsOfProcess(const std::vector<std::string>& args) {
  double seconds = 0;
  if (!cs::bench::RunToEnd(args, &seconds)) std::fprintf(stderr, "failed: %s\n", args[0].c_str());
  return seconds;
}

void BM_CommandList(benchmark::State& state) {
  const cs::bench::ListCollection& c = Collection(kRoms);
  RunProcess(state, CommandList(c, c.places.romDir));
}

void BM_Floor(benchmark::State& state) { RunProcess(state, Floor(Collection(kRoms))); }

void BM_CommandListEmpty(benchmark::State& state) {
  const cs::bench::ListCollection& c = Collection(kRoms);
  RunProcess(state, CommandList(c, c.emptyDir));
}

void BM_True(benchmark::State& state) { RunProcess(state, {"/bin/true"}); }

BENCHMARK(BM_CommandList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommandListEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_True)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const int roms : {1000, 10000, 100000}) {
    const cs::bench::ListCollection& c = Collection(roms);
    cs::bench::ReportInterleavedRatio(
        {"list", "floor", [&] { return SecondsOfProcess(CommandList(c, c.places.romDir)); },
         [&] { return SecondsOfProcess(Floor(c)); }, 9},
        1.25,
        " for " + std::to_string(roms) + " ROMs and " + std::to_string(2 * roms) + " side files, whole processes");
  }
  return 0;
}
