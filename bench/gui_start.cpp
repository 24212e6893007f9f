// The window's start to its filled ROM list (bench/window_probe: the window
// program ended once its first tick has filled and painted the list), less
// its start to the first frame with no ROMs, against the `list` command on
// the same collection, both whole processes, for 1,000, 10,000 and 100,000
// ROMs, from interleaved repetitions. Target: ratio <= 1.15. Also: the
// window's peak resident memory with the collection less that with no ROMs,
// per ROM. Target: <= 1 KiB at 100,000 ROMs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/list_collection.h"

namespace {

using cs::bench::ListCollection;

const ListCollection& Collection(int roms) {
  static std::vector<std::unique_ptr<ListCollection>> made;
  for (const auto& c : made) {
    if (c->roms == roms) return *c;
  }
  return *made.emplace_back(std::make_unique<ListCollection>("cartshelf-start-bench", roms));
}

struct WindowRun {
  double seconds = 0;
  long peakKib = 0;
};

WindowRun StartWindow(const ListCollection& c) {
  WindowRun run;
  if (!cs::bench::RunToEnd({CARTSHELF_WINDOW_PROBE, std::to_string(c.roms)}, &run.seconds, &run.peakKib, c.appDir)) {
    std::fprintf(stderr, "the window did not show %d ROMs\n", c.roms);
  }
  return run;
}

double ListSeconds(const ListCollection& c) {
  double seconds = 0;
  if (!cs::bench::RunToEnd({CARTSHELF_COMMAND, "--ini", c.ini, "list", c.places.romDir}, &seconds)) {
    std::fprintf(stderr, "list failed\n");
  }
  return seconds;
}

void BM_WindowStartEmpty(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(StartWindow(Collection(0)).seconds);
}
void BM_WindowStart1000(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(StartWindow(Collection(1000)).seconds);
}
BENCHMARK(BM_WindowStartEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_WindowStart1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Window placement goes to a scratch settings home, never the user's own.
  char home[] = "/tmp/cartshelf-startbench-home-XXXXXX";
  if (::mkdtemp(home) != nullptr) ::setenv("XDG_CONFIG_HOME", home, 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const ListCollection& empty = Collection(0);
  for (const int roms : {1000, 10000, 100000}) {
    const ListCollection& c = Collection(roms);
    std::vector<double> extraKibPerRom;
    cs::bench::ReportInterleavedRatio(
        {"start to filled list less first frame", "list",
         [&] {
           const WindowRun none = StartWindow(empty), full = StartWindow(c);
           extraKibPerRom.push_back(static_cast<double>(full.peakKib - none.peakKib) / roms);
           return full.seconds - none.seconds;
         },
         [&] { return ListSeconds(c); }, 9},
        1.15, " for " + std::to_string(roms) + " ROMs, whole processes");
    const cs::bench::Spread memory = cs::bench::SpreadOf(extraKibPerRom);
    std::printf(
        "window peak memory per ROM (with the collection less with none): median %.3f KiB (min %.3f, max %.3f) for "
        "%d ROMs, target <= 1 KiB at 100000: %s\n",
        memory.median, memory.min, memory.max, roms,
        roms < 100000          ? "-"
        : memory.median <= 1.0 ? "met"
                               : "NOT met");
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return 0;
}
