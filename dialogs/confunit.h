#pragma once
// The configuration dialog: the only place where the user chooses the ROM
// directory, the RAM directory and the zip drive. OK takes the choices over
// into the main window's places and stores them in the settings file; Cancel
// and the close box drop them. Created once and reused for every opening.
#include <QDialog>
#include <map>
#include <string>

#include "core/places.h"
#include "dialogs/drive_box.h"
#include "dialogs/window_hooks.h"

class QLabel;
class QPushButton;

namespace cs::gui {

class DirectoryBox;

class TConf : public QDialog {
  Q_OBJECT
 public:
  // places belongs to the main window; OK changes its zipDir, romDir and ramDir.
  TConf(cs::Places& places, std::string iniPath, QWidget* parent = nullptr);

  // Hooks for tests and other desktops: where the drive boxes take the
  // volumes from, and how a failed settings write is shown (a message box).
  void setVolumeSource(const VolumeSource& source);
  void setErrorSink(ErrorSink sink) { showError_ = std::move(sink); }

  // Event handlers.
  void FormShow();
  void DriveComboBox1Change();
  void DriveComboBox2Change();
  void Button1Click();  // Create Picturedirectorys
  void Button2Click();  // OK
  void Button3Click();  // Cancel

  // Controls.
  DriveBox* DriveComboBox1() const { return drive1_; }
  DriveBox* DriveComboBox2() const { return drive2_; }
  DriveBox* DriveComboBox3() const { return drive3_; }
  DirectoryBox* DirectoryListBox1() const { return dirs1_; }
  DirectoryBox* DirectoryListBox2() const { return dirs2_; }
  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  QPushButton* Button3() const { return button3_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void FollowDrive(DriveBox* drive, DirectoryBox* dirs);
  void Remember(DriveBox* drive, const DirectoryBox* dirs);

  cs::Places& places_;
  std::string iniPath_;
  ErrorSink showError_;
  bool centred_ = false;
  // The directory last opened on each drive, which a drive choice returns to.
  std::map<std::string, std::string> lastDirectoryOnDrive_;

  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  DriveBox* drive1_ = nullptr;
  DriveBox* drive2_ = nullptr;
  DriveBox* drive3_ = nullptr;
  DirectoryBox* dirs1_ = nullptr;
  DirectoryBox* dirs2_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;
};

}  // namespace cs::gui
