// The window program as users start it (the same RunGui, in the working
// directory's settings), ended as soon as its first tick has filled the ROM
// list and the window has painted it: what bench/gui_start times from start
// to the filled list.
//   window_start_probe EXPECTED_ROWS [PAINTED_AT_FILE]
// Exits 0 when the ROM list holds EXPECTED_ROWS ROMs, 3 otherwise. With
// PAINTED_AT_FILE it writes there the moment the filled list was painted, in
// nanoseconds of the steady clock, so the time to the list can be told from
// the window's teardown after it.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/gui/gui_app.h"
#include "main/romgrid/rom_grid.h"

namespace {

int expectedRows = 0;
const char* paintedAtFile = nullptr;

// Ends the program once the first tick, which the window's first show queued, has run.
class FilledListWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !seen_ && watched->objectName() == QStringLiteral("TMain")) {
      seen_ = true;
      auto* window = static_cast<QWidget*>(watched);
      // This filter sees the show before the window does: the second turn of
      // the event loop comes after the tick the window queues in its show.
      QTimer::singleShot(0, window, [window] { QTimer::singleShot(0, window, [window] { End(window); }); });
    }
    return false;
  }

 private:
  static void End(QWidget* window) {
    window->repaint();
    if (paintedAtFile != nullptr) {
      if (std::FILE* file = std::fopen(paintedAtFile, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::fclose(file);
      }
    }
    const auto* grid = window->findChild<cs::gui::RomGrid*>(QStringLiteral("romgrid"));
    const int rows = grid == nullptr ? 0 : grid->RowCount();
    QCoreApplication::exit(rows == expectedRows ? 0 : 3);
  }
  bool seen_ = false;
};

void WatchForTheFilledList() {
  ::alarm(120);  // a message box would wait for a user that is not there
  qApp->installEventFilter(new FilledListWatch(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(WatchForTheFilledList)

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) expectedRows = std::atoi(argv[1]);
  if (argc > 2) paintedAtFile = argv[2];
  return cs::gui::RunGui(argc, argv);
}
