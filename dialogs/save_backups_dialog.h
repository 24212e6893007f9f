#pragma once
// The backups of one ROM's saves, opened from the details window: each backup
// with its save, date and size, newest first, and "Restore" to put the chosen
// one back (the current save is kept as a backup first).
#include <QDialog>
#include <string>

#include "dialogs/window_hooks.h"

class QPushButton;
class QTreeWidget;

namespace cs::gui {

class SaveBackupsDialog : public QDialog {
  Q_OBJECT
 public:
  SaveBackupsDialog(std::string ramDir, std::string base, QWidget* parent = nullptr);

  // Reads the backups afresh; a folder that cannot be read is shown through the error sink.
  void Reload();
  // Restores the chosen backup; each problem goes to the error sink. Refused
  // while a transfer runs: it may be replacing that very save.
  void RestoreClicked();

  void SetErrorSink(ErrorSink sink) { showError_ = std::move(sink); }
  void SetTransferCheck(TransferCheck running) { transferRunning_ = std::move(running); }

  QTreeWidget* List() const { return list_; }
  QPushButton* RestoreButton() const { return restore_; }

 signals:
  // A backup was put back: the save in RamDir changed.
  void Restored(const QString& saveName);

 private:
  // Makes the list wide enough for its columns whole, up to a width any screen holds.
  void WidenToTheNames();

  std::string ramDir_;
  std::string base_;
  ErrorSink showError_;
  TransferCheck transferRunning_;
  QTreeWidget* list_;
  QPushButton* restore_;
};

}  // namespace cs::gui
