#pragma once
// The commands of the main window's buttons and pop-up menus: copies to and
// from the zip disk, updating saves, deleting on the zip disk, renaming a
// ROM's file set, the details window, the configuration dialog and the about
// window. They work on the two lists through RomLists and are started through
// CommandTriggers; they never see the window's controls. Each handler lets an
// unexpected file-system error pass; the connections made by Connect() report
// it and the program goes on.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/transfers/zip_deletion.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace cs::gui {

class AboutWindow;
class CommandTriggers;
class ConfigDialog;
class DetailsWindow;
class RomLists;

// The question of "Delete all": Yes and No, Yes the default, Escape and the close box answer No.
QMessageBox* NewDeleteAllQuestion(QWidget* parent);

class MainCommands : public QObject {
  Q_OBJECT
 public:
  // Asked before "Delete all"; true goes on.
  using Confirm = std::function<bool()>;
  // The rename box: the text exactly as typed, nullopt for Cancel.
  using AskText =
      std::function<std::optional<QString>(const QString& caption, const QString& prompt, const QString& text)>;
  // Runs a modal dialog and gives its result.
  using RunDialog = std::function<int(QDialog& dialog)>;

  // The windows are created by the program entry and outlive the commands;
  // the question boxes open over dialogParent.
  MainCommands(RomLists& lists, DetailsWindow& details, ConfigDialog& conf, AboutWindow& about, QWidget* dialogParent,
               QObject* parent = nullptr);

  // Binds the handlers to the commands' buttons and menu entries and to the ROM list's click event.
  void Connect(CommandTriggers& triggers);

  // Hooks (message boxes and modal dialogs unless replaced).
  void SetConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
  void SetAskText(AskText ask) { askText_ = std::move(ask); }
  void SetRunDialog(RunDialog run) { runDialog_ = std::move(run); }

  // Handlers.
  void CopyToZip();
  void UpdateMarked();
  void UpdateAll();
  void DeleteOnZip();
  void DeleteAllOnZip();
  void RenameRom();
  void ToggleDetails();
  void ShowDetails();  // opens the window, or brings it to the front
  void RomListClicked();
  void OpenConfig();
  void OpenAbout();

 private:
  // Deletes the files, last to first; when there were any, refills the zip
  // list and shows doneMessage when every one went, else what was not done.
  void DeleteZipFiles(const std::vector<ZipFileToDelete>& files, const QString& doneMessage);

  RomLists& lists_;
  DetailsWindow& details_;
  ConfigDialog& conf_;
  AboutWindow& about_;
  Confirm confirm_;
  AskText askText_;
  RunDialog runDialog_;
};

}  // namespace cs::gui
