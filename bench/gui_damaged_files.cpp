// Damaged cursor files and hostile notes must cost no more than sound ones of
// their size: every damaged ANI of the test set parsed (and refused) against
// a sound three-frame ANI parsed as often, and a hostile note of 100,000
// nested groups read and saved against a plain note of the same length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <string>

#include "bench/support/bench_support.h"
#include "dialogs/richtext/rtf_codec.h"
#include "main/cursors/ani_reader.h"
#include "tests/cursors/cursor_bytes.h"

namespace {

void BM_DamagedAnis(benchmark::State& state) {
  const std::vector<cs::test::BrokenFile> broken = cs::test::BrokenFiles();
  for (auto _ : state) {
    for (const auto& file : broken) {
      if (cs::gui::ParseAni(file.bytes)) state.SkipWithError("a damaged file was taken");
    }
  }
}

void BM_SoundAnis(benchmark::State& state) {
  cs::test::AniLayout layout;
  layout.frames = cs::test::ThreeFrames();
  const std::string sound = cs::test::AniFile(layout);
  const std::size_t times = cs::test::BrokenFiles().size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < times; ++i) {
      if (!cs::gui::ParseAni(sound)) state.SkipWithError("a sound file was refused");
    }
  }
}

void ReadAndSave(benchmark::State& state, const QByteArray& rtf) {
  for (auto _ : state) {
    QTextDocument document;
    cs::richtext::ReadRtf(rtf, &document);
    benchmark::DoNotOptimize(cs::richtext::WriteRtf(document));
  }
}

constexpr int kGroups = 100000;

void BM_NestedGroupsNote(benchmark::State& state) {
  ReadAndSave(state, "{\\rtf1 a" + QByteArray(kGroups, '{') + "x" + QByteArray(kGroups, '}') + "b}");
}

void BM_PlainNote(benchmark::State& state) { ReadAndSave(state, "{\\rtf1 " + QByteArray(2 * kGroups, 'x') + "}"); }

BENCHMARK(BM_DamagedAnis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundAnis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedGroupsNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNote)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    cs::bench::RatioReporter reporter("BM_DamagedAnis", "BM_SoundAnis", 2.0, " (damaged against sound cursor files)");
    benchmark::RunSpecifiedBenchmarks(&reporter, "Anis");
  }
  {
    cs::bench::RatioReporter reporter("BM_NestedGroupsNote", "BM_PlainNote", 20.0, " (100000 nested groups)");
    benchmark::RunSpecifiedBenchmarks(&reporter, "Note");
  }
  benchmark::Shutdown();
  return 0;
}
