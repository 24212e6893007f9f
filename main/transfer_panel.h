#pragma once
// The wait panel of a transfer: in the place of "please wait..." over the ROM
// list, a raised panel with a progress bar, the file being copied, the bytes
// done of the bytes in all, the time left (once known) and a "Cancel" button.
#include <QFrame>

#include "core/transfers/transfer_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace cs::gui {

class TransferPanel : public QFrame {
  Q_OBJECT
 public:
  // Centred over the ROM list of the main window, hidden until a transfer shows it.
  explicit TransferPanel(QWidget* parent);

  // Shows snapshot: the bar in thousandths of the bytes in all, the file name, the byte counts, the time left.
  void Show(const ProgressSnapshot& snapshot);

  QProgressBar* Bar() const { return bar_; }
  QLabel* FileLabel() const { return file_; }
  QLabel* BytesLabel() const { return bytes_; }
  QLabel* TimeLeftLabel() const { return timeLeft_; }
  QPushButton* CancelButton() const { return cancel_; }

 signals:
  void CancelClicked();

 private:
  QProgressBar* bar_;
  QLabel* file_;
  QLabel* bytes_;
  QLabel* timeLeft_;
  QPushButton* cancel_;
};

}  // namespace cs::gui
