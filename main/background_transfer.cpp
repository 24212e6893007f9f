/*
 * Runs a transfer on a worker thread while a nested event loop keeps the window alive, so the
 * caller still waits for the end. A timer and the cancel button work on the shared progress
 * object; the worker ends the loop with a queued quit.
 */
#include "main/background_transfer.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <thread>

#include "main/transfer_panel.h"

namespace cs::gui {

namespace {

TransferProgress* running = nullptr;  // only the window's thread reads and writes it
QPointer<QWidget> closeAfterwards;

// Disables the controls and shows the panel for its lifetime, also when the work throws.
class FrozenWindow {
 public:
  FrozenWindow(TransferPanel& panel, const std::vector<QWidget*>& frozen) : panel_(panel) {
    for (QWidget* widget : frozen) {
      if (widget == nullptr) continue;
      // The state is noted before disabling, so a widget may be listed only once: a second entry
      // would note "disabled" and restore that last. The QPointer turns null if the widget is
      // deleted meanwhile.
      controls_.emplace_back(widget, widget->isEnabled());
      widget->setEnabled(false);
    }
    panel_.raise();
    panel_.show();
  }
  ~FrozenWindow() {
    panel_.hide();
    for (auto& [widget, enabled] : controls_) {
      if (widget) widget->setEnabled(enabled);
    }
  }
  FrozenWindow(const FrozenWindow&) = delete;
  FrozenWindow& operator=(const FrozenWindow&) = delete;

 private:
  TransferPanel& panel_;
  std::vector<std::pair<QPointer<QWidget>, bool>> controls_;
};

}  // namespace

bool TransferRunning() { return running != nullptr; }

bool StopTransferAndClose(QWidget* window) {
  if (running == nullptr) return false;
  running->RequestStop();
  closeAfterwards = window;
  return true;
}

void RunOffTheWindowThread(TransferPanel& panel, const std::vector<QWidget*>& frozen, TransferProgress& progress,
                           const std::function<void()>& work) {
  running = &progress;
  std::exception_ptr failure;
  {
    const FrozenWindow freeze(panel, frozen);
    panel.Show(progress.Snapshot());
    QEventLoop loop;
    QTimer refresh;
    refresh.setInterval(100);
    QObject::connect(&refresh, &QTimer::timeout, &panel, [&] { panel.Show(progress.Snapshot()); });
    const QMetaObject::Connection cancel = QObject::connect(&panel, &TransferPanel::CancelClicked, &panel, [&] {
      progress.RequestStop();
      panel.Show(progress.Snapshot());
    });
    refresh.start();
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      // Queued: the loop runs it even when the work ended before exec() began.
      QMetaObject::invokeMethod(
          &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The worker uses the local loop and failure, so it must have ended before either is read or
    // destroyed.
    worker.join();
    // The panel outlives this call, but the handler refers to its progress.
    QObject::disconnect(cancel);
    panel.Show(progress.Snapshot());
  }
  running = nullptr;
  if (closeAfterwards) {
    // Queued, so the window does not close inside this call.
    QMetaObject::invokeMethod(
        closeAfterwards.data(),
        [window = closeAfterwards] {
          if (window) window->close();
        },
        Qt::QueuedConnection);
    closeAfterwards = nullptr;
  }
  // Rethrown last, when the controls and the running state are already restored.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace cs::gui
