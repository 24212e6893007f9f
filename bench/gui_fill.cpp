// A fill of the ROM list from 10,000 ROM files (the whole FillRomGrid: free
// space, reset, listing, wait panel and repaint, scan, rows, marks) against
// the core scan of the same directory alone. The window work on top of the
// scan is meant to stay under 30 %.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/rom_scan.h"
#include "core/settings_file.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace {

constexpr int kRoms = 10000;

struct Collection {
  std::string root;
  std::string appDir;
  cs::Places places;
};

void WriteBytes(const std::string& path, const std::string& bytes, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

std::string Header(int i) {
  static const char kCountries[] = "EJPDFXEI";
  std::string h(64, '\0');
  h[0] = static_cast<char>(0x80);
  h[1] = 0x37;
  h[2] = 0x12;
  h[3] = 0x40;
  std::string name = "GAME " + std::to_string((i * 7919) % kRoms);  // names not in file order
  name.resize(20, ' ');
  h.replace(32, 20, name);
  h[60] = 'N';
  h[61] = static_cast<char>('A' + i % 26);
  h[62] = kCountries[i % 8];
  return h;
}

const Collection& TheCollection() {
  static const Collection c = [] {
    Collection made;
    char pattern[] = "/tmp/cartshelf-guibench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    made.root = std::string(pattern) + "/";
    made.appDir = made.root + "app/";
    made.places.romDir = made.root + "roms/";
    made.places.ramDir = made.root + "ram/";
    made.places.zipDir = made.root + "zip/";
    made.places.currentDir = made.places.romDir;
    for (const auto& d : {made.appDir, made.places.romDir, made.places.ramDir, made.places.zipDir})
      ::mkdir(d.c_str(), 0755);
    static const std::uint64_t kMbit[] = {32, 64, 96, 128, 256, 512};
    for (int i = 0; i < kRoms; ++i) {
      const std::string base = "Rom " + std::to_string(100000 + i);
      WriteBytes(made.places.romDir + base + (i % 4 == 0 ? ".v64" : ".rom"), Header(i), kMbit[i % 6] * 131072);
      // Saves for every other ROM, a link file for every tenth (the fill reads its first line).
      if (i % 2 == 0) WriteBytes(made.places.ramDir + base + ".eep", "save", 4);
      if (i % 10 == 0) WriteBytes(made.places.ramDir + base + ".txl", "http://example.org/\n", 20);
    }
    const std::string ini = made.appDir + "cshelf.ini";
    cs::WriteSetting(ini, "Files", "zipdir", made.places.zipDir);
    cs::WriteSetting(ini, "Files", "romdir", made.places.romDir);
    cs::WriteSetting(ini, "Files", "ramdir", made.places.ramDir);
    return made;
  }();
  return c;
}

cs::gui::TMain& TheWindow() {
  static std::unique_ptr<cs::gui::TMain> window = [] {
    auto made = std::make_unique<cs::gui::TMain>(QString::fromStdString(TheCollection().appDir), false);
    made->init();
    made->show();
    return made;
  }();
  return *window;
}

void BM_CoreScan(benchmark::State& state) {
  const Collection& c = TheCollection();
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto records = cs::ScanRomDirectory(c.places.romDir, c.places);
    rows = records.size();
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CoreScan)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_GuiFill(benchmark::State& state) {
  const Collection& c = TheCollection();
  cs::gui::TMain& window = TheWindow();
  cs::gui::RomGrid& grid = *window.controls().romgrid;
  for (auto _ : state) {
    window.FillRomGrid(c.places.romDir, grid);
    QApplication::processEvents();  // the queued work of the fill (layout of the new rows) counts too
  }
  state.counters["rows"] = static_cast<double>(grid.RowCount() - 1);
}
BENCHMARK(BM_GuiFill)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Prints the runs as usual and, at the end, the ratio of the fill to the scan.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto scan = times_.find("BM_CoreScan");
    const auto fill = times_.find("BM_GuiFill");
    if (scan == times_.end() || fill == times_.end()) return;
    std::printf("core scan %.1f ms, window fill %.1f ms, ratio %.3f (target <= 1.30)\n", scan->second,
                fill->second, fill->second / scan->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Window placement goes to a scratch settings home, never the user's own.
  char home[] = "/tmp/cartshelf-guibench-home-XXXXXX";
  if (::mkdtemp(home) != nullptr) qputenv("XDG_CONFIG_HOME", home);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheCollection().root, ec);
  std::filesystem::remove_all(home, ec);
  return 0;
}
