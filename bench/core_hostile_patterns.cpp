// Pattern matching against a hostile pattern (200 stars over a 4,000-byte
// name, the worst a greedy matcher with backtracking meets) set against one
// literal pattern over the same name. A matcher that went back further than
// the last star would take exponential time; this one stays within name
// length times pattern length, so the ratio stays below the pattern length.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_support.h"
#include "core/file_listing.h"

namespace {

const std::string kName(4000, 'a');

std::string StarPattern() {
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  return pattern;
}

void BM_ManyStars(benchmark::State& state) {
  const std::string failing = StarPattern() + "*b";
  const std::string matching = StarPattern() + "*";
  for (auto _ : state) {
    if (cs::MatchesPattern(kName, failing) || !cs::MatchesPattern(kName, matching)) state.SkipWithError("wrong match");
  }
}

void BM_LiteralPattern(benchmark::State& state) {
  const std::string failing = std::string(3999, 'a') + "b";
  const std::string matching = kName;
  for (auto _ : state) {
    if (cs::MatchesPattern(kName, failing) || !cs::MatchesPattern(kName, matching)) state.SkipWithError("wrong match");
  }
}

BENCHMARK(BM_ManyStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralPattern)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cs::bench::RatioReporter reporter("BM_ManyStars", "BM_LiteralPattern", 402, " (4000-byte name, 401-byte pattern)");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
