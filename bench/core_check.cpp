// The cost of `cartshelf64 check` on a 64 MB ROM against the one read it
// cannot avoid: open, pread of the first 1 MiB + 4 KB (boot code and the
// checksummed range), close. What the check adds is the boot-code CRC and the
// checksum loop over 262,144 words.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/rom/rom_check.h"

namespace {

constexpr std::uint64_t kFileLength = 64ull << 20;

// A real image (public domain, in the repository's test data) at the start of a sparse 64 MB file.
struct Files {
  cs::bench::Collection collection = cs::bench::MakeCollection("cartshelf-check");
  std::string bigEndian = collection.places.romDir + "game.z64";
  std::string byteSwapped = collection.places.romDir + "game.v64";
};

std::string Swapped(std::string bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

const Files& TheFiles() {
  static const Files files = [] {
    Files made;
    std::ifstream in(CARTSHELF_BENCH_ROM, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cs::bench::WriteSparseFile(made.bigEndian, image, kFileLength);
    cs::bench::WriteSparseFile(made.byteSwapped, Swapped(image), kFileLength);
    return made;
  }();
  return files;
}

void RunCheck(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    const std::optional<cs::RomCheck> check = cs::CheckRomFile(path);
    if (!check || check->verdict != cs::ChecksumVerdict::kOk) state.SkipWithError("check not ok");
    benchmark::DoNotOptimize(check);
  }
}

void BM_Check(benchmark::State& state) { RunCheck(state, TheFiles().bigEndian); }
void BM_CheckByteSwapped(benchmark::State& state) { RunCheck(state, TheFiles().byteSwapped); }

// A plain read of the bytes a check reads; false when it came short.
bool PlainRead(std::vector<char>& buffer) {
  const int fd = ::open(TheFiles().bigEndian.c_str(), O_RDONLY);
  const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), 0);
  ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
  return n == static_cast<ssize_t>(buffer.size());
}

void BM_Baseline(benchmark::State& state) {
  std::vector<char> buffer(cs::kChecksummedEnd);
  for (auto _ : state) {
    if (!PlainRead(buffer)) state.SkipWithError("short read");
  }
}

BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckByteSwapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A check takes about a millisecond: each timed sample is 20 of them.
  constexpr int kPerSample = 20;
  std::vector<char> buffer(cs::kChecksummedEnd);
  cs::bench::ReportInterleavedRatio({"check", "plain read",
                                     [] {
                                       return cs::bench::SecondsOf([] {
                                         for (int i = 0; i < kPerSample; ++i) {
                                           benchmark::DoNotOptimize(cs::CheckRomFile(TheFiles().bigEndian));
                                         }
                                       });
                                     },
                                     [&] {
                                       return cs::bench::SecondsOf([&] {
                                         for (int i = 0; i < kPerSample; ++i) PlainRead(buffer);
                                       });
                                     },
                                     15},
                                    12.0, " for a 64 MB ROM (1 MiB + 4 KB read)");
  std::error_code ec;
  std::filesystem::remove_all(TheFiles().collection.root, ec);
  return 0;
}
