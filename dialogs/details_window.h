#pragma once
// The details window of one ROM: its record, web link, box art, screenshot,
// formatted note and cheat list. Created hidden once at start; the main
// window shows it and refills it for the current row of the ROM list.
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "core/files/side_files.h"
#include "core/settings/places.h"
#include "dialogs/note_printing.h"
#include "dialogs/window_hooks.h"

class QDialog;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;

namespace cs::gui {

class FormatButtons;
class RomCheckRunner;
class UrlLabel;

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

  // Button handlers.
  void printNoteClicked();   // print note
  void saveNoteClicked();    // save note
  void saveCheatsClicked();  // save cheats
  void newCheatClicked();    // new cheat
  void editLinkClicked();    // edit link
  void linkClicked();        // open link
  void noteChanged();        // refresh the format buttons
  // The context menu of the information block: "Save backups..." opens the
  // backups of the shown ROM's saves (the fixed layout keeps no room for a button).
  void saveBackupsRequested();

  // The program's arrow (from its cursor file) over the window and its
  // controls; the link keeps its hand and the text boxes their text cursor.
  void SetArrowCursor(const QCursor& arrow);

  // At program end: keeps the placement when the window was shown during the run.
  void SavePlacementAtExit();

  // Controls.
  QTextEdit* note() const { return note_; }
  QPlainTextEdit* cheats() const { return cheats_; }
  QLabel* info() const { return info_; }
  // The boot code and checksum line of the information block, filled when
  // the check that each fill starts off the window's thread answers.
  QLabel* checkLine() const { return checkLine_; }
  // The catalogue's name of the ROM and its save kind with where the kind
  // was learnt, on the free right part of the cheats' caption line; the
  // whole line in its tooltip when the name is cut.
  QLabel* saveTypeLine() const { return saveTypeLine_; }
  UrlLabel* linkLabel() const { return linkLabel_; }
  QLabel* boxartPicture() const { return boxartPicture_; }
  QLabel* screenPicture() const { return screenPicture_; }
  QLabel* noArtPicture() const { return noArtPicture_; }
  QLabel* testCardPicture() const { return testCardPicture_; }
  FormatButtons* formatButtons() const { return formatButtons_; }
  QToolButton* button(int number) const;  // 1..5

  // The information block as text, each line ended by CR LF.
  const QString& infoCaption() const { return infoCaption_; }

  // The five side-file paths of the last fill.
  const SideFilePaths& sideFiles() const { return paths_; }
  const std::string& BoxartFile() const { return paths_.boxart; }
  const std::string& ScreenFile() const { return paths_.screen; }
  const std::string& CheatFile() const { return paths_.cheat; }
  const std::string& NoteFile() const { return paths_.note; }
  const std::string& LinkFile() const { return paths_.link; }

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
  void SetLink(const QString& link);
  // Returns a problem text for the status line, empty when there is none.
  QString ShowSaveType(const std::string& romPath);
  void WriteSideFile(const std::string& path, const std::string& bytes, const QString& doneMessage);

  const cs::Places& places_;
  CurrentRomPath currentRomPath_;
  StatusSink showStatus_;
  ErrorSink showError_;
  TransferCheck transferRunning_;
  PrinterFactory printerFactory_;
  LinkOpener openLink_;
  DialogRunner runDialog_;

  QLabel* captionsLabel_ = nullptr;
  QLabel* info_ = nullptr;
  QLabel* checkLine_ = nullptr;
  QLabel* saveTypeLine_ = nullptr;
  RomCheckRunner* checkRunner_ = nullptr;
  UrlLabel* linkLabel_ = nullptr;
  QLabel* boxartPicture_ = nullptr;
  QLabel* screenPicture_ = nullptr;
  QLabel* cheatsLabel_ = nullptr;
  QPlainTextEdit* cheats_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  QTextEdit* note_ = nullptr;
  FormatButtons* formatButtons_ = nullptr;
  QToolButton* buttons_[5] = {};
  QLabel* noArtPicture_ = nullptr;
  QLabel* testCardPicture_ = nullptr;

  QString infoCaption_;
  SideFilePaths paths_;
  std::string base_;  // of the ROM last shown
  bool shownDuringRun_ = false;
};

}  // namespace cs::gui
