#include "dialogs/config_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "core/files/disk_presence.h"
#include "core/files/side_files.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/settings/home_save_form.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_location.h"
#include "core/settings/zip_layout.h"
#include "core/text/fields.h"
#include "dialogs/directory_box.h"
#include "ui/pixel_font.h"
#include "ui/text_bytes.h"
#include "ui/window_placement.h"

namespace cs::gui {

namespace {

// True when a folder typed below a volume's root climbs out of it ("../x", "a/../../b").
bool LeavesItsVolume(const std::string& folder) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && !cs::fs::IsSeparator(folder[i])) continue;
    if (folder.compare(start, i - start, "..") == 0 && i - start == 2) return true;
    start = i + 1;
  }
  return false;
}

}  // namespace

ConfigDialog::ConfigDialog(cs::Places& places, std::string iniPath, QWidget* parent)
    : QDialog(parent), places_(places), iniPath_(std::move(iniPath)), showError_(ErrorBoxOver(this)) {
  confirm_ = [this](const QString& question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  pickFolder_ = [this](const std::string& start) -> std::optional<std::string> {
    const QString picked =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Folder of the ROMs on the card"), FromBytes(start));
    if (picked.isEmpty()) return std::nullopt;
    return ToBytes(picked);
  };
  BuildLayout();
  connect(romDrive_, &DriveBox::ValueChanged, this, &ConfigDialog::RomDriveChanged);
  connect(ramDrive_, &DriveBox::ValueChanged, this, &ConfigDialog::RamDriveChanged);
  connect(romDirs_, &DirectoryBox::DirectoryOpened, this, [this] { Remember(romDrive_, romDirs_); });
  connect(ramDirs_, &DirectoryBox::DirectoryOpened, this, [this] { Remember(ramDrive_, ramDirs_); });
  connect(zipDrive_, &DriveBox::ValueChanged, this, &ConfigDialog::ZipDriveChanged);
  connect(zipFolder_, &QLineEdit::textChanged, this, &ConfigDialog::ShowChosenZipDirectory);
  connect(zipFolderButton_, &QPushButton::clicked, this, &ConfigDialog::ZipFolderButtonClicked);
  connect(createPictureDirsButton_, &QPushButton::clicked, this, &ConfigDialog::CreatePictureDirsClicked);
  connect(okButton_, &QPushButton::clicked, this, &ConfigDialog::OkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &ConfigDialog::CancelClicked);
}

void ConfigDialog::BuildLayout() {
  setWindowTitle(QStringLiteral("Configuration"));
  setFont(ArialPx(15));
  // Three columns wide enough for a mount point under /media/USER/ and a
  // drive with its name, and for the longest layout caption at every scale.
  constexpr int kColumn = 190;
  constexpr int kX[] = {8, 8 + kColumn + 7, 8 + 2 * (kColumn + 7)};
  constexpr int kRight = kX[2] + kColumn;
  resize(kRight + 13, 276);  // a resizable frame; the controls keep their places

  const auto label = [this](const char* text, int x, int y = 4) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setGeometry(x, y, kColumn, 18);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  romCaption_ = label("ROM-Directory", kX[0]);
  ramCaption_ = label("RAM-Directory", kX[1]);
  zipCaption_ = label("ZIP-Drive", kX[2]);

  const QFont boxFont = ArialPx(12);
  const auto box = [&]<class Box>(Box* created, const char* name, int x, int y, int height) {
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(x, y, kColumn, height);
    created->setFont(boxFont);
    return created;
  };
  romDrive_ = box(new DriveBox(this), "DriveComboBox1", kX[0], 24, 21);
  romDirs_ = box(new DirectoryBox(this), "DirectoryListBox1", kX[0], 48, 177);
  ramDrive_ = box(new DriveBox(this), "DriveComboBox2", kX[1], 24, 21);
  ramDirs_ = box(new DirectoryBox(this), "DirectoryListBox2", kX[1], 48, 177);
  zipDrive_ = box(new DriveBox(this), "DriveComboBox3", kX[2], 24, 21);
  // Below the zip drive: the folder of its volume that holds the ROMs (the
  // root when empty), typed or picked with "...".
  zipFolder_ = box(new QLineEdit(this), "ZipFolderEdit", kX[2], 48, 21);
  zipFolder_->setGeometry(kX[2], 48, kColumn - 27, 21);
  zipFolder_->setPlaceholderText(QStringLiteral("folder on the card"));
  zipFolderButton_ = new QPushButton(QStringLiteral("..."), this);
  zipFolderButton_->setObjectName(QStringLiteral("ZipFolderButton"));
  zipFolderButton_->setGeometry(kRight - 25, 48, 25, 21);
  zipFolderButton_->setAutoDefault(false);
  // Below it, how the disk keeps saves.
  zipLayoutCaption_ = label("Zip-Disk Layout", kX[2], 72);
  zipLayoutBox_ = box(new QComboBox(this), "ZipLayoutBox", kX[2], 92, 21);
  for (ZipLayout layout : cs::kZipLayouts) zipLayoutBox_->addItem(QString::fromLatin1(ZipLayoutCaption(layout)));
  zipLayoutCaption_->setBuddy(zipLayoutBox_);
  // Below it, the other side of every conversion: how saves are kept at home.
  homeSavesCaption_ = label("Saves at Home", kX[2], 116);
  homeSavesBox_ = box(new QComboBox(this), "HomeSavesBox", kX[2], 136, 21);
  for (HomeSaveForm form : {HomeSaveForm::kConsole, HomeSaveForm::kMupen64plus}) {
    homeSavesBox_->addItem(QString::fromLatin1(HomeSaveFormCaption(form)));
  }
  homeSavesCaption_->setBuddy(homeSavesBox_);
  // The zip directory as OK takes it, whole: a long path wraps, never cut off.
  zipFolderShown_ = new QLabel(this);
  zipFolderShown_->setObjectName(QStringLiteral("ZipFolderShown"));
  zipFolderShown_->setGeometry(kX[2], 160, kColumn, 58);
  zipFolderShown_->setFont(ArialPx(11, false));
  zipFolderShown_->setWordWrap(true);
  zipFolderShown_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  zipFolderShown_->setTextFormat(Qt::PlainText);

  const auto button = [this](const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Enter never ends the dialog (it would store half-chosen places): only a click does.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  createPictureDirsButton_ = button("Button1", "Create Picturedirectorys", QRect(kX[1], 226, kColumn, 19));
  createPictureDirsButton_->setFont(ArialPx(11, false));
  cancelButton_ = button("Button3", "Cancel", QRect(kRight - 136, 221, 64, 25));
  okButton_ = button("Button2", "OK", QRect(kRight - 63, 221, 63, 25));

  QWidget* order[] = {romDrive_,  romDirs_,         ramDirs_,      ramDrive_,     zipDrive_,
                      zipFolder_, zipFolderButton_, zipLayoutBox_, homeSavesBox_, createPictureDirsButton_,
                      okButton_,  cancelButton_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void ConfigDialog::SetVolumeSource(const VolumeSource& source) {
  for (DriveBox* box : {romDrive_, ramDrive_, zipDrive_}) {
    box->SetVolumeSource(source);
    box->Refresh();
  }
}

void ConfigDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
  FormShown();
}

void ConfigDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    CancelClicked();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ConfigDialog::FormShown() {
  // Drives come and go between openings (the zip disk above all).
  for (DriveBox* box : {romDrive_, ramDrive_, zipDrive_}) box->Refresh();
  if (!places_.romDir.empty()) romDirs_->OpenDirectory(places_.romDir);
  if (!places_.ramDir.empty()) ramDirs_->OpenDirectory(places_.ramDir);
  romDrive_->SetValue(DriveOfDirectory(romDirs_->Value(), romDrive_->Volumes()));
  ramDrive_->SetValue(DriveOfDirectory(ramDirs_->Value(), ramDrive_->Volumes()));
  // The zip drive is a drive with perhaps a folder of it: a drive that is not
  // present now keeps its value as it stands.
  const auto [drive, folder] = SplitZipDirectory(places_.zipDir, zipDrive_->Volumes());
  zipDrive_->SetValue(drive);
  zipFolder_->setText(FromBytes(folder));  // after the drive, whose change empties it
  ShowChosenZipDirectory();
  const auto layoutAt = std::find(std::begin(cs::kZipLayouts), std::end(cs::kZipLayouts), places_.zipLayout);
  zipLayoutBox_->setCurrentIndex(static_cast<int>(layoutAt - std::begin(cs::kZipLayouts)));
  homeSavesBox_->setCurrentIndex(places_.homeSaves == HomeSaveForm::kMupen64plus ? 1 : 0);
}

void ConfigDialog::Remember(DriveBox* drive, const DirectoryBox* dirs) {
  const std::string onDrive = DriveOfDirectory(dirs->Value(), drive->Volumes());
  if (onDrive.empty()) return;
  lastDirectoryOnDrive_[onDrive] = dirs->Value();
  drive->SetValue(onDrive);
}

void ConfigDialog::FollowDrive(DriveBox* drive, DirectoryBox* dirs) {
  const std::string chosen = drive->Value();
  if (chosen.empty() || chosen == DriveOfDirectory(dirs->Value(), drive->Volumes())) return;
  const auto remembered = lastDirectoryOnDrive_.find(chosen);
  const std::string target = remembered != lastDirectoryOnDrive_.end() ? remembered->second : RootOfDriveValue(chosen);
  // A drive that cannot be read (no disk) leaves the directory where it was.
  if (!dirs->OpenDirectory(target)) drive->SetValue(DriveOfDirectory(dirs->Value(), drive->Volumes()));
}

void ConfigDialog::RomDriveChanged() { FollowDrive(romDrive_, romDirs_); }

void ConfigDialog::ZipDriveChanged() {
  // A folder of one volume means nothing on another: the new one starts at its root.
  zipFolder_->clear();
  ShowChosenZipDirectory();
}

std::string ConfigDialog::ChosenZipDirectory() const {
  const std::string root = RootOfDriveValue(zipDrive_->Value());
  std::string folder = cs::Trim(ToBytes(zipFolder_->text()));
  while (!folder.empty() && cs::fs::IsSeparator(folder.front())) folder.erase(0, 1);
  return folder.empty() ? root : cs::WithTrailingSeparator(root + folder);
}

void ConfigDialog::ShowChosenZipDirectory() {
  // A path has no blanks to wrap at: a zero-width space after each separator lets it wrap there.
  QString shown = FromBytes(ChosenZipDirectory());
  for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\')}) {
    shown.replace(separator, QString(separator) + QChar(0x200B));
  }
  zipFolderShown_->setText(shown);
  zipFolderShown_->setToolTip(FromBytes(ChosenZipDirectory()));
}

void ConfigDialog::ZipFolderButtonClicked() {
  const std::string root = RootOfDriveValue(zipDrive_->Value());
  if (root.empty()) return;
  const std::optional<std::string> picked = pickFolder_(ChosenZipDirectory());
  if (!picked) return;
  const std::string inside = cs::WithTrailingSeparator(*picked);
  if (inside.compare(0, root.size(), root) != 0) {
    showError_(FromBytes(*picked + " is not on the zip drive " + root + ": choose a folder of that volume."));
    return;
  }
  zipFolder_->setText(FromBytes(inside.substr(root.size())));
}

bool ConfigDialog::MakeZipFolderIfMissing(const std::string& zipDir) {
  const std::string root = RootOfDriveValue(zipDrive_->Value());
  if (zipDir == root || cs::fs::DirectoryExists(zipDir)) return true;
  // Never a folder in the empty mount point of a card that is not in.
  if (!cs::DiskPresent(root, places_.stateDir)) {
    showError_(FromBytes("The zip drive " + root + " has no disk in it, so " + zipDir + " cannot be made."));
    return false;
  }
  if (!confirm_(FromBytes("The folder " + zipDir + " is not on the card. Make it?"))) return false;
  try {
    cs::fs::CreateDirectories(zipDir);
  } catch (const cs::FileSystemError& error) {
    showError_(FromBytes(error.what()));
    return false;
  }
  return true;
}

void ConfigDialog::RamDriveChanged() { FollowDrive(ramDrive_, ramDirs_); }

void ConfigDialog::CreatePictureDirsClicked() {
  const cs::OperationReport made = cs::MakePictureFolders(places_.ramDir);
  std::string problems;
  for (const cs::FileProblem& problem : made.problems) {
    if (!problems.empty()) problems += "\n";
    problems += problem.path + ": " + problem.cause;
  }
  if (!problems.empty()) showError_(FromBytes(problems));
}

void ConfigDialog::OkClicked() {
  // Each value as every reader of the settings takes it; a relative one (a
  // drive value that names no root) is refused before anything is taken over.
  const std::pair<const char*, std::string> chosen[] = {
      {cs::kZipDirKey, ChosenZipDirectory()}, {cs::kRomDirKey, romDirs_->Value()}, {cs::kRamDirKey, ramDirs_->Value()}};
  std::string normalised[std::size(chosen)];
  for (std::size_t i = 0; i < std::size(chosen); ++i) {
    const std::optional<std::string> place = cs::NormalisedPlace(chosen[i].second);
    if (!place) {
      showError_(FromBytes(cs::RelativePlaceMessage(chosen[i].first, chosen[i].second)));
      return;
    }
    normalised[i] = *place;
  }
  if (LeavesItsVolume(ToBytes(zipFolder_->text()))) {
    showError_(QStringLiteral("The folder on the card may not go up with \"..\": ") + zipFolder_->text());
    return;
  }
  if (!MakeZipFolderIfMissing(normalised[0])) return;
  places_.zipDir = normalised[0];
  places_.romDir = normalised[1];
  places_.ramDir = normalised[2];
  const int layoutIndex = zipLayoutBox_->currentIndex();
  places_.zipLayout = layoutIndex >= 0 && layoutIndex < static_cast<int>(std::size(cs::kZipLayouts))
                          ? cs::kZipLayouts[layoutIndex]
                          : ZipLayout::kSavesBeside;
  places_.homeSaves = homeSavesBox_->currentIndex() == 1 ? HomeSaveForm::kMupen64plus : HomeSaveForm::kConsole;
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

void ConfigDialog::CancelClicked() { reject(); }

}  // namespace cs::gui
