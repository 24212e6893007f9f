#pragma once
// Running a transfer off the window's thread. The command's work runs on a
// worker thread while the window's event loop goes on: the window repaints and
// can be moved, the transfer panel shows the progress ten times a second, its
// "Cancel" stops the copy at the next block. The controls that start file
// commands are disabled meanwhile, and the drive watch skips its ticks (the
// command still runs inside its handler).
#include <functional>
#include <vector>

#include "core/transfers/transfer_progress.h"

class QWidget;

namespace cs::gui {

class TransferPanel;

// True while a transfer runs.
bool TransferRunning();

// Asks the running transfer to stop (as its "Cancel" does) and to close window
// when it has ended; false when no transfer runs.
bool StopTransferAndClose(QWidget* window);

// Runs work on a worker thread and returns when it has ended, rethrowing its
// exception. frozen are disabled for the time (and given back their state).
void RunOffTheWindowThread(TransferPanel& panel, const std::vector<QWidget*>& frozen, TransferProgress& progress,
                           const std::function<void()>& work);

}  // namespace cs::gui
