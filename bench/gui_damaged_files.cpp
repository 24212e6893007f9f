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

// One pass over the damaged cursor files; false when one was taken.
bool DamagedAnis(const std::vector<cs::test::BrokenFile>& broken) {
  bool refused = true;
  for (const auto& file : broken) refused = !cs::gui::ParseAni(file.bytes) && refused;
  return refused;
}

// As many reads of a sound cursor file; false when one was refused.
bool SoundAnis(const std::string& sound, std::size_t times) {
  bool taken = true;
  for (std::size_t i = 0; i < times; ++i) taken = static_cast<bool>(cs::gui::ParseAni(sound)) && taken;
  return taken;
}

std::string SoundAni() {
  cs::test::AniLayout layout;
  layout.frames = cs::test::ThreeFrames();
  return cs::test::AniFile(layout);
}

void BM_DamagedAnis(benchmark::State& state) {
  const std::vector<cs::test::BrokenFile> broken = cs::test::BrokenFiles();
  for (auto _ : state) {
    if (!DamagedAnis(broken)) state.SkipWithError("a damaged file was taken");
  }
}

void BM_SoundAnis(benchmark::State& state) {
  const std::string sound = SoundAni();
  const std::size_t times = cs::test::BrokenFiles().size();
  for (auto _ : state) {
    if (!SoundAnis(sound, times)) state.SkipWithError("a sound file was refused");
  }
}

void ReadAndSaveOnce(const QByteArray& rtf) {
  QTextDocument document;
  cs::richtext::ReadRtf(rtf, &document);
  benchmark::DoNotOptimize(cs::richtext::WriteRtf(document));
}

void ReadAndSave(benchmark::State& state, const QByteArray& rtf) {
  for (auto _ : state) ReadAndSaveOnce(rtf);
}

constexpr int kGroups = 100000;

QByteArray NestedGroupsNote() { return "{\\rtf1 a" + QByteArray(kGroups, '{') + "x" + QByteArray(kGroups, '}') + "b}"; }
QByteArray PlainNote() { return "{\\rtf1 " + QByteArray(2 * kGroups, 'x') + "}"; }

void BM_NestedGroupsNote(benchmark::State& state) { ReadAndSave(state, NestedGroupsNote()); }
void BM_PlainNote(benchmark::State& state) { ReadAndSave(state, PlainNote()); }

BENCHMARK(BM_DamagedAnis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundAnis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedGroupsNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNote)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::vector<cs::test::BrokenFile> broken = cs::test::BrokenFiles();
  const std::string sound = SoundAni();
  constexpr int kPassesPerSample = 50;  // one pass takes microseconds
  cs::bench::ReportInterleavedRatio({"damaged cursor files", "sound cursor files",
                                     [&] {
                                       return cs::bench::SecondsOf([&] {
                                         for (int i = 0; i < kPassesPerSample; ++i)
                                           benchmark::DoNotOptimize(DamagedAnis(broken));
                                       });
                                     },
                                     [&] {
                                       return cs::bench::SecondsOf([&] {
                                         for (int i = 0; i < kPassesPerSample; ++i)
                                           benchmark::DoNotOptimize(SoundAnis(sound, broken.size()));
                                       });
                                     },
                                     9},
                                    2.0, " (damaged against sound cursor files)");
  const QByteArray nested = NestedGroupsNote(), plain = PlainNote();
  cs::bench::ReportInterleavedRatio(
      {"nested groups note", "plain note", [&] { return cs::bench::SecondsOf([&] { ReadAndSaveOnce(nested); }); },
       [&] { return cs::bench::SecondsOf([&] { ReadAndSaveOnce(plain); }); }, 9},
      20.0, " (100000 nested groups)");
  return 0;
}
