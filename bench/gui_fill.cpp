// A fill of the ROM list from 10,000 ROM files (the whole FillRomGrid: free
// space, reset, listing, wait panel and repaint, scan, rows, marks) against
// the core scan of the same directory alone. The window work on top of the
// scan is meant to stay under 30 % (the ratio from interleaved pairs).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_support.h"
#include "core/rom/rom_header.h"
#include "core/rom/rom_scan.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_location.h"
#include "main/main_window.h"
#include "main/romgrid/rom_grid.h"

namespace {

constexpr int kRoms = 10000;

struct Collection {
  cs::bench::Collection files;
  std::string appDir;
};

std::string Header(int i) {
  static const char kCountries[] = "EJPDFXEI";
  const char id[2] = {'N', static_cast<char>('A' + i % 26)};
  // Names not in file order, so the sort has work to do.
  return cs::bench::RomHeader("GAME " + std::to_string((i * 7919) % kRoms), id, kCountries[i % 8], false);
}

const Collection& TheCollection() {
  static const Collection c = [] {
    Collection made{cs::bench::MakeCollection("cartshelf-guibench"), {}};
    const cs::Places& places = made.files.places;
    made.appDir = made.files.root + "app/";
    ::mkdir(made.appDir.c_str(), 0755);
    static const std::uint64_t kMbit[] = {32, 64, 96, 128, 256, 512};
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Rom " + std::to_string(100000 + i);
      cs::bench::WriteSparseFile(places.romDir + base + (i % 4 == 0 ? ".v64" : ".rom"), Header(i),
                                 kMbit[i % 6] * cs::kBytesPerMbit);
      // Saves for every other ROM, a link file for every tenth (the fill reads its first line).
      if (i % 2 == 0) cs::bench::WriteSparseFile(places.ramDir + base + ".eep", "save", 4);
      if (i % 10 == 0) cs::bench::WriteSparseFile(places.ramDir + base + ".txl", "http://example.org/\n", 20);
    }
    cs::WritePlaces(made.appDir + cs::kSettingsFileName, places);
    return made;
  }();
  return c;
}

// The window goes before the QApplication does (a window left to the static
// destructors outlives it and crashes the exit).
std::unique_ptr<cs::gui::MainWindow> theWindow;

cs::gui::MainWindow& TheWindow() {
  if (!theWindow) {
    theWindow = std::make_unique<cs::gui::MainWindow>(QString::fromStdString(TheCollection().appDir), false);
    theWindow->Init();
    theWindow->show();
  }
  return *theWindow;
}

double CoreScanSeconds() {
  const cs::Places& places = TheCollection().files.places;
  return cs::bench::SecondsOf([&] { benchmark::DoNotOptimize(cs::ScanRomDirectory(places.romDir, places)); });
}

double GuiFillSeconds() {
  cs::gui::MainWindow& window = TheWindow();
  return cs::bench::SecondsOf([&] {
    window.FillRomGrid(TheCollection().files.places.romDir, window.RomList());
    QApplication::processEvents();
  });
}

void BM_CoreScan(benchmark::State& state) {
  const cs::Places& places = TheCollection().files.places;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto records = cs::ScanRomDirectory(places.romDir, places);
    rows = records.size();
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CoreScan)->Unit(benchmark::kMillisecond);

void BM_GuiFill(benchmark::State& state) {
  const cs::Places& places = TheCollection().files.places;
  cs::gui::MainWindow& window = TheWindow();
  cs::gui::RomGrid& grid = window.RomList();
  for (auto _ : state) {
    window.FillRomGrid(places.romDir, grid);
    QApplication::processEvents();  // the queued work of the fill (layout of the new rows) counts too
  }
  state.counters["rows"] = static_cast<double>(grid.RowCount());
}
BENCHMARK(BM_GuiFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Window placement goes to a scratch settings home, never the user's own.
  char home[] = "/tmp/cartshelf-guibench-home-XXXXXX";
  if (::mkdtemp(home) != nullptr) qputenv("XDG_CONFIG_HOME", home);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cs::bench::ReportInterleavedRatio({"window fill", "core scan", GuiFillSeconds, CoreScanSeconds, 9}, 1.3,
                                    " for " + std::to_string(kRoms) + " ROMs");
  theWindow.reset();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().files.root, ec);
  std::filesystem::remove_all(home, ec);
  return 0;
}
