#include "dialogs/config_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/home_save_form.h"
#include "core/paths.h"
#include "core/place_settings.h"
#include "core/platform_fs.h"
#include "core/settings_location.h"
#include "core/zip_layout.h"
#include "dialogs/common/pixel_font.h"
#include "dialogs/common/text_bytes.h"
#include "dialogs/common/window_placement.h"
#include "dialogs/directory_box.h"

namespace cs::gui {

ConfigDialog::ConfigDialog(cs::Places& places, std::string iniPath, QWidget* parent)
    : QDialog(parent), places_(places), iniPath_(std::move(iniPath)), showError_(ErrorBoxOver(this)) {
  BuildLayout();
  connect(romDrive_, &DriveBox::valueChanged, this, &ConfigDialog::romDriveChanged);
  connect(ramDrive_, &DriveBox::valueChanged, this, &ConfigDialog::ramDriveChanged);
  connect(romDirs_, &DirectoryBox::directoryOpened, this, [this] { Remember(romDrive_, romDirs_); });
  connect(ramDirs_, &DirectoryBox::directoryOpened, this, [this] { Remember(ramDrive_, ramDirs_); });
  connect(createPictureDirsButton_, &QPushButton::clicked, this, &ConfigDialog::createPictureDirsClicked);
  connect(okButton_, &QPushButton::clicked, this, &ConfigDialog::okClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &ConfigDialog::cancelClicked);
}

void ConfigDialog::BuildLayout() {
  setWindowTitle(QStringLiteral("Configuration"));
  setFont(ArialPx(15));
  resize(470, 276);  // a resizable frame; the controls keep their places

  const auto label = [this](const char* text, int x, int y = 4) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setGeometry(x, y, 145, 18);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  romCaption_ = label("ROM-Directory", 8);
  ramCaption_ = label("RAM-Directory", 160);
  zipCaption_ = label("ZIP-Drive", 312);

  const QFont boxFont = ArialPx(12);
  const auto box = [&]<class Box>(Box* created, const char* name, int x, int y, int height) {
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(x, y, 145, height);
    created->setFont(boxFont);
    return created;
  };
  romDrive_ = box(new DriveBox(this), "DriveComboBox1", 8, 24, 21);
  romDirs_ = box(new DirectoryBox(this), "DirectoryListBox1", 8, 48, 177);
  ramDrive_ = box(new DriveBox(this), "DriveComboBox2", 160, 24, 21);
  ramDirs_ = box(new DirectoryBox(this), "DirectoryListBox2", 160, 48, 177);
  zipDrive_ = box(new DriveBox(this), "DriveComboBox3", 312, 24, 21);
  // Below the zip drive, whose column has no directory box: how the disk keeps saves.
  zipLayoutCaption_ = label("Zip-Disk Layout", 312, 56);
  zipLayoutBox_ = box(new QComboBox(this), "ZipLayoutBox", 312, 76, 21);
  for (ZipLayout layout : cs::kZipLayouts) zipLayoutBox_->addItem(QString::fromLatin1(ZipLayoutCaption(layout)));
  zipLayoutCaption_->setBuddy(zipLayoutBox_);
  // Below it, the other side of every conversion: how saves are kept at home.
  homeSavesCaption_ = label("Saves at Home", 312, 108);
  homeSavesBox_ = box(new QComboBox(this), "HomeSavesBox", 312, 128, 21);
  for (HomeSaveForm form : {HomeSaveForm::Console, HomeSaveForm::Mupen64plus}) {
    homeSavesBox_->addItem(QString::fromLatin1(HomeSaveFormCaption(form)));
  }
  homeSavesCaption_->setBuddy(homeSavesBox_);

  const auto button = [this](const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Neither Enter nor Escape ends the dialog: only a click does.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  createPictureDirsButton_ = button("Button1", "Create Picturedirectorys", QRect(160, 226, 145, 19));
  createPictureDirsButton_->setFont(ArialPx(11, false));
  cancelButton_ = button("Button3", "Cancel", QRect(321, 221, 64, 25));
  okButton_ = button("Button2", "OK", QRect(394, 221, 63, 25));

  QWidget* order[] = {romDrive_, romDirs_,      ramDirs_,      ramDrive_,
                      zipDrive_, zipLayoutBox_, homeSavesBox_, createPictureDirsButton_,
                      okButton_, cancelButton_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void ConfigDialog::setVolumeSource(const VolumeSource& source) {
  for (DriveBox* box : {romDrive_, ramDrive_, zipDrive_}) {
    box->setVolumeSource(source);
    box->refresh();
  }
}

void ConfigDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
  formShown();
}

void ConfigDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ConfigDialog::formShown() {
  // Drives come and go between openings (the zip disk above all).
  for (DriveBox* box : {romDrive_, ramDrive_, zipDrive_}) box->refresh();
  if (!places_.romDir.empty()) romDirs_->openDirectory(places_.romDir);
  if (!places_.ramDir.empty()) ramDirs_->openDirectory(places_.ramDir);
  romDrive_->setValue(DriveOfDirectory(romDirs_->value(), romDrive_->volumes()));
  ramDrive_->setValue(DriveOfDirectory(ramDirs_->value(), ramDrive_->volumes()));
  // The zip drive is a drive, not a directory in one: its value is taken as
  // it stands, also when that drive is not present now.
  zipDrive_->setValue(DriveValueOfRoot(places_.zipDir));
  const auto layoutAt = std::find(std::begin(cs::kZipLayouts), std::end(cs::kZipLayouts), places_.zipLayout);
  zipLayoutBox_->setCurrentIndex(static_cast<int>(layoutAt - std::begin(cs::kZipLayouts)));
  homeSavesBox_->setCurrentIndex(places_.homeSaves == HomeSaveForm::Mupen64plus ? 1 : 0);
}

void ConfigDialog::Remember(DriveBox* drive, const DirectoryBox* dirs) {
  const std::string onDrive = DriveOfDirectory(dirs->value(), drive->volumes());
  if (onDrive.empty()) return;
  lastDirectoryOnDrive_[onDrive] = dirs->value();
  drive->setValue(onDrive);
}

void ConfigDialog::FollowDrive(DriveBox* drive, DirectoryBox* dirs) {
  const std::string chosen = drive->value();
  if (chosen.empty() || chosen == DriveOfDirectory(dirs->value(), drive->volumes())) return;
  const auto remembered = lastDirectoryOnDrive_.find(chosen);
  const std::string target = remembered != lastDirectoryOnDrive_.end() ? remembered->second : RootOfDriveValue(chosen);
  // A drive that cannot be read (no disk) leaves the directory where it was.
  if (!dirs->openDirectory(target)) drive->setValue(DriveOfDirectory(dirs->value(), drive->volumes()));
}

void ConfigDialog::romDriveChanged() { FollowDrive(romDrive_, romDirs_); }
void ConfigDialog::ramDriveChanged() { FollowDrive(ramDrive_, ramDirs_); }

void ConfigDialog::createPictureDirsClicked() {
  // Not configured yet: there is no RAM directory to put them in (an empty
  // value would make them relative to wherever the program runs).
  if (places_.ramDir.empty()) return;
  std::string problems;
  for (const char* name : {"screens", "boxart"}) {
    const std::string dir = places_.ramDir + name;
    if (cs::fs::DirectoryExists(dir)) continue;
    const cs::fs::FileOutcome created = cs::fs::CreateOneDirectory(dir);
    if (!created) problems += created.path() + ": " + created.cause() + "\n";
  }
  if (!problems.empty()) {
    problems.pop_back();
    showError_(FromBytes(problems));
  }
}

void ConfigDialog::okClicked() {
  // Each value as every reader of the settings takes it; a relative one (a
  // drive value that names no root) is refused before anything is taken over.
  const std::pair<const char*, std::string> chosen[] = {{cs::kZipDirKey, RootOfDriveValue(zipDrive_->value())},
                                                        {cs::kRomDirKey, romDirs_->value()},
                                                        {cs::kRamDirKey, ramDirs_->value()}};
  std::string normalised[std::size(chosen)];
  for (std::size_t i = 0; i < std::size(chosen); ++i) {
    const std::optional<std::string> place = cs::NormalisedPlace(chosen[i].second);
    if (!place) {
      showError_(FromBytes(cs::RelativePlaceMessage(chosen[i].first, chosen[i].second)));
      return;
    }
    normalised[i] = *place;
  }
  places_.zipDir = normalised[0];
  places_.romDir = normalised[1];
  places_.ramDir = normalised[2];
  const int layoutIndex = zipLayoutBox_->currentIndex();
  places_.zipLayout = layoutIndex >= 0 && layoutIndex < static_cast<int>(std::size(cs::kZipLayouts))
                          ? cs::kZipLayouts[layoutIndex]
                          : ZipLayout::SavesBeside;
  places_.homeSaves = homeSavesBox_->currentIndex() == 1 ? HomeSaveForm::Mupen64plus : HomeSaveForm::Console;
  try {
    cs::CreateSettingsDirectory(iniPath_);
    cs::WritePlaces(iniPath_, places_);
    cs::WriteZipLayout(iniPath_, places_.zipLayout);
    cs::WriteHomeSaveForm(iniPath_, places_.homeSaves);
  } catch (const cs::FileSystemError& error) {
    // The values taken over stay in effect; the dialog stays open so the
    // user can try again or cancel.
    showError_(FromBytes(error.what()));
    return;
  }
  accept();
}

void ConfigDialog::cancelClicked() { reject(); }

}  // namespace cs::gui
