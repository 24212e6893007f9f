#pragma once
// The details window of one ROM, in parts: the information block (record,
// check, save type, web link), the box art and screenshot, the note editor and
// the cheat editor. Created hidden once at start; the main
// window shows it and refills it for the current row of the ROM list.
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "core/files/side_files.h"
#include "core/settings/places.h"
#include "dialogs/details_cheat_editor.h"
#include "dialogs/details_info_block.h"
#include "dialogs/details_note_editor.h"
#include "dialogs/note_printing.h"
#include "dialogs/window_hooks.h"

class QDialog;
class QLabel;

namespace cs::gui {

// The box art and the screenshot. The pictures shown when a ROM has none are
// held as data: they are never shown on their own.
struct DetailsPictures {
  QLabel* boxart = nullptr;
  QLabel* screen = nullptr;
  QPixmap noArt;
  QPixmap testCard;
};

class DetailsWindow : public QWidget {
  Q_OBJECT
 public:
  using CurrentRomPath = std::function<std::string()>;     // the path of romList's current ROM
  using StatusSink = std::function<void(const QString&)>;  // the main window's status line

  static constexpr const char* kPlacementName = "Trom";

  // places is kept by reference: the configuration dialog changes RamDir.
  DetailsWindow(const cs::Places& places, CurrentRomPath currentRomPath, StatusSink showStatus,
                QWidget* parent = nullptr);
  ~DetailsWindow() override;

  // Fills the window for the ROM in the current row of the ROM list. Throws
  // FileSystemError when the ROM's record cannot be read (the window is left
  // as it was); side files that cannot be read are reported on the status line.
  void ShowRomDetails();

  // The context menu of the information block: "Save backups..." opens the
  // backups of the shown ROM's saves (the fixed layout keeps no room for a button).
  void SaveBackupsRequested();

  // The program's arrow (from its cursor file) over the window and its
  // controls; the link keeps its hand and the text boxes their text cursor.
  void SetArrowCursor(const QCursor& arrow);

  // At program end: keeps the placement when the window was shown during the run.
  void SavePlacementAtExit();

  // The window's parts, with their controls.
  const DetailsInfoBlock& Info() const { return info_; }
  const DetailsNoteEditor& Note() const { return note_; }
  const DetailsCheatEditor& Cheats() const { return cheats_; }
  const DetailsPictures& Pictures() const { return pictures_; }

  // The five side-file paths of the last fill.
  const SideFilePaths& SideFiles() const { return paths_; }

  // Hooks: where printing goes (default printer), how a link is opened
  // (QDesktopServices), how failures are shown (a message box).
  void SetPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }
  void SetLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }
  void SetErrorSink(ErrorSink sink) { showError_ = std::move(sink); }
  // Tells the backups dialog when a transfer runs (none unless set).
  void SetTransferCheck(TransferCheck running) { transferRunning_ = std::move(running); }
  // Runs the backups dialog (modal unless replaced).
  using DialogRunner = std::function<void(QDialog& dialog)>;
  void SetDialogRunner(DialogRunner run) { runDialog_ = std::move(run); }

  void setVisible(bool visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ShowPlaceholders();
  void WriteSideFile(const std::string& path, const std::string& bytes, const QString& doneMessage);

  // Button handlers.
  void PrintNote();
  void SaveNote();
  void SaveCheats();
  void EditLink();
  void OpenLink();

  const cs::Places& places_;
  CurrentRomPath currentRomPath_;
  StatusSink showStatus_;
  ErrorSink showError_;
  TransferCheck transferRunning_;
  PrinterFactory printerFactory_;
  LinkOpener openLink_;
  DialogRunner runDialog_;

  DetailsInfoBlock info_;
  DetailsNoteEditor note_;
  DetailsCheatEditor cheats_;
  DetailsPictures pictures_;

  SideFilePaths paths_;
  std::string base_;  // of the ROM last shown
  bool shownDuringRun_ = false;
};

}  // namespace cs::gui
