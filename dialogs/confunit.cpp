#include "dialogs/confunit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/errors.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/settings_file.h"
#include "dialogs/directory_box.h"
#include "dialogs/pixel_font.h"
#include "dialogs/window_look.h"

namespace cs::gui {

TConf::TConf(cs::Places& places, std::string iniPath, QWidget* parent)
    : QDialog(parent), places_(places), iniPath_(std::move(iniPath)), showError_(ErrorBoxOver(this)) {
  BuildLayout();
  connect(drive1_, &DriveBox::valueChanged, this, &TConf::DriveComboBox1Change);
  connect(drive2_, &DriveBox::valueChanged, this, &TConf::DriveComboBox2Change);
  connect(dirs1_, &DirectoryBox::directoryOpened, this, [this] { Remember(drive1_, dirs1_); });
  connect(dirs2_, &DirectoryBox::directoryOpened, this, [this] { Remember(drive2_, dirs2_); });
  connect(button1_, &QPushButton::clicked, this, &TConf::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &TConf::Button2Click);
  connect(button3_, &QPushButton::clicked, this, &TConf::Button3Click);
}

void TConf::BuildLayout() {
  setWindowTitle(QStringLiteral("Configuration"));
  setFont(ArialPx(15));
  resize(470, 276);  // a resizable frame; the controls keep their places

  const auto label = [this](const char* text, int x) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setGeometry(x, 4, 145, 18);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  label1_ = label("ROM-Directory", 8);
  label2_ = label("RAM-Directory", 160);
  label3_ = label("ZIP-Drive", 312);

  const QFont boxFont = ArialPx(12);
  const auto box = [&]<class Box>(Box* created, const char* name, int x, int y, int height) {
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(x, y, 145, height);
    created->setFont(boxFont);
    return created;
  };
  drive1_ = box(new DriveBox(this), "DriveComboBox1", 8, 24, 21);
  dirs1_ = box(new DirectoryBox(this), "DirectoryListBox1", 8, 48, 177);
  drive2_ = box(new DriveBox(this), "DriveComboBox2", 160, 24, 21);
  dirs2_ = box(new DirectoryBox(this), "DirectoryListBox2", 160, 48, 177);
  drive3_ = box(new DriveBox(this), "DriveComboBox3", 312, 24, 21);

  const auto button = [this](const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Neither Enter nor Escape ends the dialog: only a click does.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  button1_ = button("Button1", "Create Picturedirectorys", QRect(160, 226, 145, 19));
  button1_->setFont(ArialPx(11, false));
  button3_ = button("Button3", "Cancel", QRect(321, 221, 64, 25));
  button2_ = button("Button2", "OK", QRect(394, 221, 63, 25));

  QWidget* order[] = {drive1_, dirs1_, dirs2_, drive2_, drive3_, button1_, button2_, button3_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TConf::setVolumeSource(const VolumeSource& source) {
  for (DriveBox* box : {drive1_, drive2_, drive3_}) {
    box->setVolumeSource(source);
    box->refresh();
  }
}

void TConf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
  FormShow();
}

void TConf::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TConf::FormShow() {
  // Drives come and go between openings (the zip disk above all).
  for (DriveBox* box : {drive1_, drive2_, drive3_}) box->refresh();
  if (!places_.romDir.empty()) dirs1_->openDirectory(places_.romDir);
  if (!places_.ramDir.empty()) dirs2_->openDirectory(places_.ramDir);
  drive1_->setValue(DriveOfDirectory(dirs1_->value(), drive1_->volumes()));
  drive2_->setValue(DriveOfDirectory(dirs2_->value(), drive2_->volumes()));
  // The zip drive is a drive, not a directory in one: its value is taken as
  // it stands, also when that drive is not present now.
  drive3_->setValue(DriveValueOfRoot(places_.zipDir));
}

void TConf::Remember(DriveBox* drive, const DirectoryBox* dirs) {
  const std::string onDrive = DriveOfDirectory(dirs->value(), drive->volumes());
  if (onDrive.empty()) return;
  lastDirectoryOnDrive_[onDrive] = dirs->value();
  drive->setValue(onDrive);
}

void TConf::FollowDrive(DriveBox* drive, DirectoryBox* dirs) {
  const std::string chosen = drive->value();
  if (chosen.empty() || chosen == DriveOfDirectory(dirs->value(), drive->volumes())) return;
  const auto remembered = lastDirectoryOnDrive_.find(chosen);
  const std::string target = remembered != lastDirectoryOnDrive_.end() ? remembered->second : RootOfDriveValue(chosen);
  // A drive that cannot be read (no disk) leaves the directory where it was.
  if (!dirs->openDirectory(target)) drive->setValue(DriveOfDirectory(dirs->value(), drive->volumes()));
}

void TConf::DriveComboBox1Change() { FollowDrive(drive1_, dirs1_); }
void TConf::DriveComboBox2Change() { FollowDrive(drive2_, dirs2_); }

void TConf::Button1Click() {
  // Not configured yet: there is no RAM directory to put them in (an empty
  // value would make them relative to wherever the program runs).
  if (places_.ramDir.empty()) return;
  for (const char* name : {"screens", "boxart"}) {
    const std::string dir = places_.ramDir + name;
    if (!cs::fs::DirectoryExists(dir)) cs::fs::CreateOneDirectory(dir);
  }
}

void TConf::Button2Click() {
  places_.zipDir = cs::WithTrailingSeparator(RootOfDriveValue(drive3_->value()));
  places_.romDir = cs::WithTrailingSeparator(dirs1_->value());
  places_.ramDir = cs::WithTrailingSeparator(dirs2_->value());
  try {
    cs::WriteSetting(iniPath_, "Files", "zipdir", places_.zipDir);
    cs::WriteSetting(iniPath_, "Files", "romdir", places_.romDir);
    cs::WriteSetting(iniPath_, "Files", "ramdir", places_.ramDir);
  } catch (const cs::FileSystemError& error) {
    // The values taken over stay in effect; the dialog stays open so the
    // user can try again or cancel.
    showError_(QString::fromLocal8Bit(error.what()));
    return;
  }
  accept();
}

void TConf::Button3Click() { reject(); }

}  // namespace cs::gui
