// `cartshelf64 list` of a 10,000-ROM directory as a whole process (start,
// loading, settings, scan, output) against a process that makes only the
// system calls no list can avoid (bench/floor/list_floor.cpp). Also shown:
// the command's start on an empty directory against /bin/true.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/rom_header.h"

extern char** environ;

namespace {

constexpr int kRoms = 10000;
constexpr int kSideFilesPerRom = 2;  // a save and a note: 20,000 files in RamDir

struct Scratch {
  cs::bench::Collection collection;
  std::string ini;
  std::string emptyDir;
};

const Scratch& TheScratch() {
  static const Scratch s = [] {
    Scratch made{cs::bench::MakeCollection("cartshelf-command-bench"), "", ""};
    const cs::Places& p = made.collection.places;
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Game " + std::to_string(10000 + i);
      const char id[2] = {'N', static_cast<char>('A' + i % 26)};
      const bool swapped = i % 3 == 0;
      cs::bench::WriteSparseFile(
          p.romDir + base + (swapped ? ".v64" : ".rom"),
          cs::bench::RomHeader("GAME NUMBER " + std::to_string(i), id, "EJPDFEEI"[i % 8], swapped),
          64 * cs::kBytesPerMbit);
      cs::bench::WriteSparseFile(p.ramDir + base + ".eep", "x", 512);
      cs::bench::WriteSparseFile(p.ramDir + base + ".txt", "x", 1);
    }
    static_assert(kSideFilesPerRom == 2);
    made.ini = made.collection.root + "cshelf.ini";
    const std::string ini =
        "[files]\r\nzipdir=" + p.zipDir + "\r\nromdir=" + p.romDir + "\r\nramdir=" + p.ramDir + "\r\n";
    cs::bench::WriteSparseFile(made.ini, ini, ini.size());
    made.emptyDir = made.collection.root + "empty/";
    std::filesystem::create_directory(made.emptyDir);
    return made;
  }();
  return s;
}

// Starts the program with its output going to /dev/null and waits for it; false unless it exits 0.
bool RunToEnd(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (!RunToEnd(args)) state.SkipWithError(("failed: " + args[0]).c_str());
  }
}

void BM_CommandList(benchmark::State& state) {
  const Scratch& s = TheScratch();
  RunProcess(state, {CARTSHELF_COMMAND, "--ini", s.ini, "list", s.collection.places.romDir});
}

void BM_Floor(benchmark::State& state) {
  const Scratch& s = TheScratch();
  RunProcess(state, {CARTSHELF_LIST_FLOOR, s.collection.places.romDir, s.collection.places.ramDir});
}

void BM_CommandListEmpty(benchmark::State& state) {
  const Scratch& s = TheScratch();
  RunProcess(state, {CARTSHELF_COMMAND, "--ini", s.ini, "list", s.emptyDir});
}

void BM_True(benchmark::State& state) { RunProcess(state, {"/bin/true"}); }

BENCHMARK(BM_CommandList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommandListEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_True)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Whole processes on a shared machine vary from run to run, and a drift
  // between two benchmarks run one after the other would show in the ratio:
  // unless told otherwise, each runs nine times, interleaved, and the medians are compared.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, {repetitions.data(), interleaved.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  cs::bench::RatioReporter reporter("BM_CommandList", "BM_Floor", 1.3,
                                    " for " + std::to_string(kRoms) + " ROMs and " +
                                        std::to_string(kRoms * kSideFilesPerRom) + " side files, whole processes");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheScratch().collection.root, ec);
  return 0;
}
