// Pattern matching against a hostile pattern (200 stars over a 4,000-byte
// name, the worst a greedy matcher with backtracking meets) set against one
// literal pattern over the same name. A matcher that went back further than
// the last star would take exponential time; this one stays within name
// length times pattern length, so the ratio stays below the pattern length.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_support.h"
#include "core/files/file_listing.h"

namespace {

const std::string kName(4000, 'a');

std::string StarPattern() {
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  return pattern;
}

// Both matches of a pattern kind; false when one came out wrong.
bool ManyStars() {
  static const std::string failing = StarPattern() + "*b";
  static const std::string matching = StarPattern() + "*";
  return !cs::MatchesPattern(kName, failing) && cs::MatchesPattern(kName, matching);
}

bool LiteralPattern() {
  static const std::string failing = std::string(3999, 'a') + "b";
  return !cs::MatchesPattern(kName, failing) && cs::MatchesPattern(kName, kName);
}

void BM_ManyStars(benchmark::State& state) {
  for (auto _ : state) {
    if (!ManyStars()) state.SkipWithError("wrong match");
  }
}

void BM_LiteralPattern(benchmark::State& state) {
  for (auto _ : state) {
    if (!LiteralPattern()) state.SkipWithError("wrong match");
  }
}

// The seconds of times runs of match.
double SecondsOfRuns(bool (*match)(), int times) {
  return cs::bench::SecondsOf([&] {
    for (int i = 0; i < times; ++i) benchmark::DoNotOptimize(match());
  });
}

BENCHMARK(BM_ManyStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralPattern)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cs::bench::ReportInterleavedRatio({"many stars", "literal pattern", [] { return SecondsOfRuns(ManyStars, 20); },
                                     [] { return SecondsOfRuns(LiteralPattern, 20); }, 9},
                                    402, " (4000-byte name, 401-byte pattern)");
  return 0;
}
