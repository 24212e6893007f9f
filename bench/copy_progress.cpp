// The copy of a transfer, block by block with its progress and stop check,
// against the plain copy tool followed by a flush of the files it wrote
// (`cp` then `sync FILE...`), for a 64 MB ROM with two saves copied from the
// collection's volume to another one, as every copy to a card goes: a tmpfs
// of the benchmark's own and, where FUSE and exFAT tools are there, an exFAT
// image mounted through FUSE (both need root; without it /dev/shm stands in
// for the other volume). The measured copy flushes each file itself, so both
// times include getting the bytes onto the target. Target: ratio <= 1.05.
#include <benchmark/benchmark.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/scratch_volumes.h"
#include "core/platform/platform_fs.h"
#include "core/transfers/transfer_progress.h"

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

std::string Source(int i) {
  const cs::Places& p = TheCollection().places;
  return (i == 0 ? p.romDir : p.ramDir) + kFiles[i];
}

void ClearTargets(const std::string& targetDir) {
  for (const char* name : kFiles) ::unlink((targetDir + name).c_str());
}

double CopyWithProgress(const std::string& targetDir) {
  ClearTargets(targetDir);
  return cs::bench::SecondsOf([&] {
    cs::TransferProgress progress(kRomBytes + 2048 + 32768);
    std::uint64_t told = 0;
    progress.SetListener([&](const cs::ProgressSnapshot& s) { told = s.bytesDone; });
    bool ok = true;
    for (int i = 0; i < 3; ++i) ok = cs::fs::CopyFileReplacing(Source(i), targetDir + kFiles[i], &progress).Ok() && ok;
    if (!ok) std::fprintf(stderr, "copy into %s failed\n", targetDir.c_str());
    benchmark::DoNotOptimize(told);
  });
}

double CpThenSync(const std::string& targetDir) {
  ClearTargets(targetDir);
  std::vector<std::string> cp{"/bin/cp"}, sync{"/bin/sync"};
  for (int i = 0; i < 3; ++i) {
    cp.push_back(Source(i));
    sync.push_back(targetDir + kFiles[i]);
  }
  cp.push_back(targetDir);
  return cs::bench::SecondsOf([&] {
    if (!cs::bench::RunToEnd(cp) || !cs::bench::RunToEnd(sync)) std::fprintf(stderr, "cp or sync failed\n");
  });
}

cs::bench::ScratchVolumes& Volumes() {
  static cs::bench::ScratchVolumes volumes("cartshelf-copy-bench");
  return volumes;
}

void BM_CopyWithProgress(benchmark::State& state) {
  const std::string dir = Volumes().All().front().dir;
  for (auto _ : state) state.SetIterationTime(CopyWithProgress(dir));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRomBytes));
}

void BM_CpThenSync(benchmark::State& state) {
  const std::string dir = Volumes().All().front().dir;
  for (auto _ : state) state.SetIterationTime(CpThenSync(dir));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRomBytes));
}

BENCHMARK(BM_CopyWithProgress)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_CpThenSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TheCollection();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const cs::bench::ScratchVolume& volume : Volumes().All()) {
    cs::bench::ReportInterleavedRatio(
        {"copy with progress", "cp then sync of each file", [&] { return CopyWithProgress(volume.dir); },
         [&] { return CpThenSync(volume.dir); }, 11},
        1.05,
        " for a 64 MB ROM and two saves onto " + volume.kind + ", buffer " +
            std::to_string(cs::fs::kCopyBlockBytes >> 10) + " KB");
  }
  Volumes().Release();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  return 0;
}
