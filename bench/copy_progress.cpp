// The copy of a transfer, block by block with its progress and stop check,
// against the plain copy tool followed by a flush of everything to the disk
// (`cp` then `sync`), for a 64 MB ROM with two saves. The measured copy
// flushes each file itself, so both times include getting the bytes onto the
// disk. Time ratio <= 1.053 is speed >= 0.95 of the plain copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "core/platform_fs.h"
#include "core/transfer_progress.h"

namespace {

constexpr std::uint64_t kRomBytes = 64ull << 20;
const char* const kFiles[] = {"Game.v64", "Game.eep", "Game.sra"};

const cs::bench::Collection& TheCollection() {
  static const cs::bench::Collection c = [] {
    cs::bench::Collection made = cs::bench::MakeCollection("cartshelf-copy-bench");
    // Bytes that no file system can store as holes or compress away.
    std::mt19937_64 random(64);
    const auto write = [&](const std::string& path, std::uint64_t bytes) {
      std::string content(bytes, '\0');
      for (std::size_t i = 0; i + 8 <= content.size(); i += 8) {
        const std::uint64_t word = random();
        std::memcpy(content.data() + i, &word, 8);
      }
      cs::fs::WriteFileAtomically(path, content);
    };
    write(made.places.romDir + kFiles[0], kRomBytes);
    write(made.places.ramDir + kFiles[1], 2048);
    write(made.places.ramDir + kFiles[2], 32768);
    return made;
  }();
  return c;
}

void ClearTargets(const cs::bench::Collection& c) {
  for (const char* name : kFiles) ::unlink((c.places.zipDir + name).c_str());
  ::sync();
}

void BM_CopyWithProgress(benchmark::State& state) {
  const cs::bench::Collection& c = TheCollection();
  for (auto _ : state) {
    state.PauseTiming();
    ClearTargets(c);
    state.ResumeTiming();
    cs::TransferProgress progress(kRomBytes + 2048 + 32768);
    std::uint64_t told = 0;
    progress.SetListener([&](const cs::ProgressSnapshot& s) { told = s.bytesDone; });
    bool ok = cs::fs::CopyFileReplacing(c.places.romDir + kFiles[0], c.places.zipDir + kFiles[0], &progress).ok();
    for (int i = 1; i < 3; ++i) {
      ok = cs::fs::CopyFileReplacing(c.places.ramDir + kFiles[i], c.places.zipDir + kFiles[i], &progress).ok() && ok;
    }
    if (!ok) state.SkipWithError("copy failed");
    benchmark::DoNotOptimize(told);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRomBytes));
}

void BM_CpThenSync(benchmark::State& state) {
  const cs::bench::Collection& c = TheCollection();
  const std::string command = "cp '" + c.places.romDir + kFiles[0] + "' '" + c.places.ramDir + kFiles[1] + "' '" +
                              c.places.ramDir + kFiles[2] + "' '" + c.places.zipDir + "' && sync";
  for (auto _ : state) {
    state.PauseTiming();
    ClearTargets(c);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRomBytes));
}

BENCHMARK(BM_CopyWithProgress)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpThenSync)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cs::bench::RatioReporter reporter(
      "BM_CopyWithProgress", "BM_CpThenSync", 1.053,
      " for a 64 MB ROM and two saves, block " + std::to_string(cs::fs::kCopyBlockBytes >> 10) + " KB");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
