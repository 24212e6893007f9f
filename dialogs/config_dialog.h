#pragma once
// The configuration dialog: the only place where the user chooses the ROM
// directory, the RAM directory, the zip drive and how the zip disk keeps saves. OK takes the choices over
// into the main window's places and stores them in the settings file; Cancel
// and the close box drop them. Created once and reused for every opening.
#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/settings/places.h"
#include "dialogs/drive_box.h"
#include "dialogs/window_hooks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cs::gui {

class DirectoryBox;

class ConfigDialog : public QDialog {
  Q_OBJECT
 public:
  // places belongs to the main window; OK changes its zipDir, romDir, ramDir, zipLayout and homeSaves.
  ConfigDialog(cs::Places& places, std::string iniPath, QWidget* parent = nullptr);

  // Hooks for tests and other desktops: where the drive boxes take the
  // volumes from, and how a failed settings write is shown (a message box).
  void SetVolumeSource(const VolumeSource& source);
  void SetErrorSink(ErrorSink sink) { showError_ = std::move(sink); }
  // Asks whether a folder that is not on the card yet is made (a question box).
  void SetConfirm(std::function<bool(const QString&)> confirm) { confirm_ = std::move(confirm); }
  // Lets the user pick a folder, starting in the given one; none when cancelled (a folder dialog).
  void SetFolderPicker(std::function<std::optional<std::string>(const std::string&)> pick) {
    pickFolder_ = std::move(pick);
  }

  // Event handlers.
  void FormShown();
  void RomDriveChanged();
  void RamDriveChanged();
  void ZipDriveChanged();
  void ZipFolderButtonClicked();    // "..." beside the card folder
  void CreatePictureDirsClicked();  // Create Picturedirectorys
  void OkClicked();                 // OK
  void CancelClicked();             // Cancel

  // Controls.
  DriveBox* RomDrive() const { return romDrive_; }
  DriveBox* RamDrive() const { return ramDrive_; }
  DriveBox* ZipDrive() const { return zipDrive_; }
  // The folder of the zip drive's volume that holds the ROMs, relative to its root; empty for the root.
  QLineEdit* ZipFolder() const { return zipFolder_; }
  QPushButton* ZipFolderButton() const { return zipFolderButton_; }
  // The zip directory as OK would take it, whole.
  QLabel* ZipFolderShown() const { return zipFolderShown_; }
  // The layouts, in the order of kZipLayouts.
  QComboBox* ZipLayoutBox() const { return zipLayoutBox_; }
  // The home forms: the console's, then mupen64plus's.
  QComboBox* HomeSavesBox() const { return homeSavesBox_; }
  DirectoryBox* RomDirs() const { return romDirs_; }
  DirectoryBox* RamDirs() const { return ramDirs_; }
  QPushButton* CreatePictureDirsButton() const { return createPictureDirsButton_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void FollowDrive(DriveBox* drive, DirectoryBox* dirs);
  void Remember(DriveBox* drive, const DirectoryBox* dirs);
  // The zip directory the drive box and the folder box name together.
  std::string ChosenZipDirectory() const;
  void ShowChosenZipDirectory();
  // Makes the chosen folder on the card after asking; false when the dialog must stay open.
  bool MakeZipFolderIfMissing(const std::string& zipDir);

  cs::Places& places_;
  std::string iniPath_;
  ErrorSink showError_;
  std::function<bool(const QString&)> confirm_;
  std::function<std::optional<std::string>(const std::string&)> pickFolder_;
  bool centred_ = false;
  // The directory last opened on each drive, which a drive choice returns to.
  std::map<std::string, std::string> lastDirectoryOnDrive_;

  QLabel* romCaption_ = nullptr;
  QLabel* ramCaption_ = nullptr;
  QLabel* zipCaption_ = nullptr;
  DriveBox* romDrive_ = nullptr;
  DriveBox* ramDrive_ = nullptr;
  DriveBox* zipDrive_ = nullptr;
  QLineEdit* zipFolder_ = nullptr;
  QPushButton* zipFolderButton_ = nullptr;
  QLabel* zipFolderShown_ = nullptr;
  QLabel* zipLayoutCaption_ = nullptr;
  QComboBox* zipLayoutBox_ = nullptr;
  QLabel* homeSavesCaption_ = nullptr;
  QComboBox* homeSavesBox_ = nullptr;
  DirectoryBox* romDirs_ = nullptr;
  DirectoryBox* ramDirs_ = nullptr;
  QPushButton* createPictureDirsButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace cs::gui
