// The window's start to its filled ROM list (bench/window_probe: the window
// program, which notes when its first tick has filled and painted the list),
// less its start to the first frame with no ROMs, against the `list` command
// on the same collection as a whole process, for 1,000, 10,000 and 100,000
// ROMs, from interleaved repetitions. Target: ratio <= 1.15. Also shown: the
// same with the window timed to the end of its process (its teardown
// included), and the window's peak resident memory with the collection less
// that with no ROMs, per ROM. Target: <= 1 KiB at 100,000 ROMs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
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
  double seconds = 0;         // start to the end of the process
  double paintedSeconds = 0;  // start to the filled list painted
  long peakKib = 0;
};

WindowRun StartWindow(const ListCollection& c) {
  WindowRun run;
  const std::string paintedAtFile = c.root + "painted-at";
  const auto start = std::chrono::steady_clock::now();
  if (!cs::bench::RunToEnd({CARTSHELF_WINDOW_PROBE, std::to_string(c.roms), paintedAtFile}, &run.seconds, &run.peakKib,
                           c.appDir)) {
    std::fprintf(stderr, "the window did not show %d ROMs\n", c.roms);
  }
  long long paintedAt = 0;
  if (std::FILE* file = std::fopen(paintedAtFile.c_str(), "r")) {
    if (std::fscanf(file, "%lld", &paintedAt) != 1) paintedAt = 0;
    std::fclose(file);
  }
  const std::chrono::steady_clock::time_point painted{std::chrono::steady_clock::duration(paintedAt)};
  run.paintedSeconds = std::chrono::duration<double>(painted - start).count();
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
    std::vector<double> toTheEnd, lists;
    cs::bench::ReportInterleavedRatio(
        {"start to filled list less first frame", "list",
         [&] {
           const WindowRun none = StartWindow(empty), full = StartWindow(c);
           extraKibPerRom.push_back(static_cast<double>(full.peakKib - none.peakKib) / roms);
           toTheEnd.push_back(full.seconds - none.seconds);
           return full.paintedSeconds - none.paintedSeconds;
         },
         [&] {
           lists.push_back(ListSeconds(c));
           return lists.back();
         },
         9},
        1.15, " for " + std::to_string(roms) + " ROMs, the list process whole");
    // The same pairs with the window timed to its end (the first of each, the warm-up, left out).
    std::vector<double> endRatios;
    for (std::size_t i = 1; i < toTheEnd.size() && i < lists.size(); ++i) endRatios.push_back(toTheEnd[i] / lists[i]);
    const cs::bench::Spread end = cs::bench::SpreadOf(endRatios);
    std::printf(
        "ratio with the window timed to the end of its process: median %.3f (min %.3f, max %.3f) over %zu pairs for %d "
        "ROMs\n",
        end.median, end.min, end.max, endRatios.size(), roms);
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
