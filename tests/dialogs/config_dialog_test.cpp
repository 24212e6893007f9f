/*
 * Drives the configuration dialog through its own widgets and checks what reaches the Places value
 * and the settings file. The fixture builds a scratch directory tree, lends the dialog places_ and
 * supplies made-up volumes and an error sink. The dialog loads its boxes from places_ when it
 * opens, so a test sets places_ first and then shows it. Choices stay in the boxes until OK copies
 * them to places_ and writes the file; Cancel, the close box and Escape drop them. The last tests
 * cover the drive lookup and the directory list without the dialog.
 */
#include "dialogs/config_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "core/settings/home_save_form.h"
#include "core/settings/settings_file.h"
#include "dialogs/directory_box.h"
#include "tests/support/test_support.h"

namespace cs::gui {
namespace {

using cs::test::Exists;
using cs::test::ReadFile;
using cs::test::TempDir;
using cs::test::WriteFile;

// The comparison is exact, so the path must be written as the list holds it: without a final
// separator, except for the root. The entry belongs to the box and must not be used after another
// directory is opened.
QListWidgetItem* EntryFor(DirectoryBox* box, const std::string& path) {
  for (int row = 0; row < box->count(); ++row)
    if (DirectoryBox::PathOf(box->item(row)) == path) return box->item(row);
  return nullptr;
}

// Mouse events at the middle of an entry; the point is taken first because
// opening a directory replaces the entries.
void MouseAt(DirectoryBox* box, QPointF at, QEvent::Type type) {
  // The events go to the viewport because that is where an item view receives its mouse input, and
  // entry rectangles are in its coordinates.
  QMouseEvent event(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &event);
}

void SingleClick(DirectoryBox* box, QListWidgetItem* item) {
  const QPointF at = box->visualItemRect(item).center();
  MouseAt(box, at, QEvent::MouseButtonPress);
  MouseAt(box, at, QEvent::MouseButtonRelease);
}

void DoubleClick(DirectoryBox* box, QListWidgetItem* item) {
  const QPointF at = box->visualItemRect(item).center();
  // This is the sequence Qt delivers for a real double click: the second press arrives as
  // MouseButtonDblClick.
  for (QEvent::Type type :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
    MouseAt(box, at, type);
}

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Highlights the entry for path with a click, then opens it with Enter.
void OpenWithEnter(DirectoryBox* box, const std::string& path) {
  QListWidgetItem* item = EntryFor(box, path);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(item, nullptr) << path;
  SingleClick(box, item);
  PressKey(box, Qt::Key_Return);
}

// A scratch tree with a ROM directory holding a category, two RAM
// directories and a directory that stands for a mounted zip disk.
class ConfigurationDialog : public ::testing::Test {
 protected:
  ConfigurationDialog() {
    roms_ = tmp_.MakeDir("roms");
    tmp_.MakeDir("roms/Arcade");
    tmp_.MakeDir("roms/Sports");
    ram_ = tmp_.MakeDir("ram");
    otherRam_ = tmp_.MakeDir("newram");
    zip_ = tmp_.MakeDir("zip");
    // In order: zipDir, romDir, ramDir and currentDir. The zip directory is a mount point missing
    // from volumes_, so a test that needs a zip drive has to choose one.
    places_ = {"/media/absent-zip/", roms_, ram_, roms_};
    volumes_ = {{"/", "rootfs", false}, {zip_, "zipdisk", true}};
    dialog_ = std::make_unique<ConfigDialog>(places_, ini_, nullptr);
    // Volumes are read from the fixture at each call, so the disks really mounted on the machine
    // play no part.
    dialog_->SetVolumeSource([this] { return volumes_; });
    dialog_->SetErrorSink([this](const QString& message) { errors_.push_back(message.toStdString()); });
  }

  // Runs the dialog modally and does action once it is up.
  int Exec(const std::function<void()>& action) {
    // The action has to be queued before exec(), which returns only once the dialog is closed. For
    // the same reason the action must end the dialog itself, or the test hangs.
    QTimer::singleShot(0, dialog_.get(), action);
    return dialog_->exec();
  }

  // Drops the last character unchecked, so dir must end in a separator and must not be the root,
  // which would become empty.
  static std::string NoSlash(const std::string& dir) { return dir.substr(0, dir.size() - 1); }
  // A position in volumes_ is used as the row in the drive box, so this relies on the box listing
  // the volumes in the same order. The -1 for an unknown root means no selection.
  int VolumeRow(const std::string& root) const {
    for (std::size_t i = 0; i < volumes_.size(); ++i)
      if (volumes_[i].root == root) return static_cast<int>(i);
    return -1;
  }

  TempDir tmp_;
  std::string roms_, ram_, otherRam_, zip_;
  // Built from tmp_, which therefore has to be declared earlier.
  std::string ini_ = tmp_ / "cshelf.ini";
  cs::Places places_;
  std::vector<cs::fs::Volume> volumes_;
  std::vector<std::string> errors_;
  // Declared last so that it is destroyed first, while the places, volumes and errors it refers to
  // still exist.
  std::unique_ptr<ConfigDialog> dialog_;
};

TEST_F(ConfigurationDialog, OkStoresTheOpenedDirectoriesAndTheZipDriveInOrder) {
  const int result = Exec([&] {
    OpenWithEnter(dialog_->RomDirs(), roms_ + "Arcade");
    // The list shows the parents of the opened directory and its children, but not its siblings.
    // From ram, newram can be reached only after their common parent has been opened.
    OpenWithEnter(dialog_->RamDirs(), NoSlash(tmp_.Path()));  // up the chain, then across
    DoubleClick(dialog_->RamDirs(), EntryFor(dialog_->RamDirs(), NoSlash(otherRam_)));
    dialog_->ZipDrive()->setCurrentIndex(VolumeRow(zip_));
    EXPECT_EQ(dialog_->ZipLayoutBox()->currentText(), QStringLiteral("saves beside the ROM"));
    dialog_->ZipLayoutBox()->setCurrentIndex(1);
    dialog_->OkButton()->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Comparing the whole file fixes the section name, the order of the keys, the CRLF line ends and
  // the final separator: Arcade was opened without one and is stored with it.
  EXPECT_EQ(ReadFile(ini_), "[files]\r\nzipdir=" + zip_ + "\r\nromdir=" + roms_ + "Arcade/\r\nramdir=" + otherRam_ +
                                "\r\nziplayout=savesfolder\r\nhomesaves=console\r\n");
  EXPECT_EQ(places_.zipLayout, cs::ZipLayout::kSavesFolder);
  EXPECT_EQ(places_.zipDir, zip_);
  EXPECT_EQ(places_.romDir, roms_ + "Arcade/");
  EXPECT_EQ(places_.ramDir, otherRam_);
  EXPECT_EQ(places_.currentDir, roms_);  // the main window's business after OK
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ConfigurationDialog, EveryLayoutAndHomeFormIsOfferedShownAndStored) {
  const struct {
    cs::ZipLayout layout;
    const char* caption;
    const char* value;
  } layouts[] = {
      {cs::ZipLayout::kSavesBeside, "saves beside the ROM", "beside"},
      {cs::ZipLayout::kSavesFolder, "saves folder (.sav)", "savesfolder"},
      {cs::ZipLayout::kSavBeside, ".sav beside the ROM", "savbeside"},
      {cs::ZipLayout::kEverDrive, "EverDrive 64 OS", "everdrive"},
  };
  // A layout or form added to the dialog fails here until this test covers it.
  ASSERT_EQ(dialog_->ZipLayoutBox()->count(), 4);
  ASSERT_EQ(dialog_->HomeSavesBox()->count(), 2);
  for (const auto& c : layouts) {
    for (cs::HomeSaveForm form : {cs::HomeSaveForm::kConsole, cs::HomeSaveForm::kMupen64plus}) {
      // The stored choice is shown at the opening, and the one picked is stored by OK.
      places_.zipLayout = c.layout;
      places_.homeSaves = form;
      dialog_->show();
      EXPECT_EQ(dialog_->ZipLayoutBox()->currentText(), QString::fromLatin1(c.caption));
      EXPECT_EQ(dialog_->HomeSavesBox()->currentIndex(), form == cs::HomeSaveForm::kMupen64plus ? 1 : 0);
      dialog_->hide();
      // Puts the first choices back, so that a match after OK comes from the picked entries and
      // not from the values set for the display check above.
      places_.zipLayout = cs::ZipLayout::kSavesBeside;
      places_.homeSaves = cs::HomeSaveForm::kConsole;
      EXPECT_EQ(Exec([&] {
                  dialog_->ZipLayoutBox()->setCurrentText(QString::fromLatin1(c.caption));
                  dialog_->HomeSavesBox()->setCurrentIndex(form == cs::HomeSaveForm::kMupen64plus ? 1 : 0);
                  dialog_->OkButton()->click();
                }),
                QDialog::Accepted);
      EXPECT_EQ(places_.zipLayout, c.layout) << c.value;
      EXPECT_EQ(places_.homeSaves, form);
      const std::string ini = ReadFile(ini_);
      // The leading line break makes sure that the key starts a line, and the joined text that
      // homesaves follows ziplayout directly.
      EXPECT_NE(ini.find(std::string("\r\nziplayout=") + c.value + "\r\nhomesaves=" + cs::HomeSaveFormValue(form)),
                std::string::npos)
          << ini;
    }
  }
  // The two boxes share the zip drive's column without overlapping anything.
  const QRect layoutBox = dialog_->ZipLayoutBox()->geometry();
  const QRect homeBox = dialog_->HomeSavesBox()->geometry();
  EXPECT_EQ(homeBox.left(), layoutBox.left());
  EXPECT_GT(homeBox.top(), layoutBox.bottom() + 18) << "room for the caption between them";
  EXPECT_LT(homeBox.bottom(), dialog_->CancelButton()->geometry().top());
}

TEST_F(ConfigurationDialog, ZipDriveNotPresentIsWrittenBackUnchanged) {
  EXPECT_EQ(Exec([&] { dialog_->OkButton()->click(); }), QDialog::Accepted);
  // The stored drive is not among the volumes, so no row is selected. OK must then keep the stored
  // path instead of writing an empty one.
  EXPECT_EQ(dialog_->ZipDrive()->currentIndex(), -1);
  EXPECT_EQ(places_.zipDir, "/media/absent-zip/");
  EXPECT_EQ(ReadFile(ini_), "[files]\r\nzipdir=/media/absent-zip/\r\nromdir=" + roms_ + "\r\nramdir=" + ram_ +
                                "\r\nziplayout=beside\r\nhomesaves=console\r\n");
}

// The text a label shows, without the zero-width spaces it may wrap at.
std::string ShownText(const QLabel* label) { return label->text().remove(QChar(0x200B)).toStdString(); }

// A folder of the card set with `config zipdir=` is shown as the drive and
// its folder, whole, and OK keeps it.
TEST_F(ConfigurationDialog, OkKeepsAFolderOfTheCardAndShowsItWhole) {
  const std::string folder = "Nintendo 64/Games (USA)/";
  std::filesystem::create_directories(zip_ + folder);
  places_.zipDir = zip_ + folder;
  EXPECT_EQ(Exec([&] {
              // The stored path is split at the mount point: zip_ goes to the drive box and the
              // remaining "Nintendo 64/Games (USA)/" to the folder field.
              EXPECT_EQ(dialog_->ZipDrive()->Value(), zip_);
              EXPECT_EQ(dialog_->ZipFolder()->text().toStdString(), folder);
              const QLabel* shown = dialog_->ZipFolderShown();
              EXPECT_EQ(ShownText(shown), zip_ + folder);
              EXPECT_LE(shown->heightForWidth(shown->width()), shown->height()) << "the whole path fits";
              dialog_->OkButton()->click();
            }),
            QDialog::Accepted);
  EXPECT_EQ(places_.zipDir, zip_ + folder);
  // The dialog writes the section as [files] and it is read here as Files, so section names must
  // match regardless of case.
  EXPECT_EQ(cs::ReadSetting(ini_, "Files", "zipdir", ""), zip_ + folder);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ConfigurationDialog, AFolderNotOnTheCardIsMadeOnlyWhenTheUserSaysSo) {
  // The refusal has to come first: it must leave the folder absent, or the second round would have
  // nothing to ask about.
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    int asked = 0;
    // Set again in each round because it captures that round's counter and answer by reference.
    dialog_->SetConfirm([&](const QString& question) {
      ++asked;
      EXPECT_TRUE(question.contains(QString::fromStdString(zip_ + "N64/"))) << question.toStdString();
      return answer;
    });
    const int result = Exec([&] {
      dialog_->ZipDrive()->setCurrentIndex(VolumeRow(zip_));
      // Typed without a final separator; the question and the stored path both have it, as N64/.
      dialog_->ZipFolder()->setText(QStringLiteral("N64"));
      dialog_->OkButton()->click();
      // After a refusal the dialog stays open, so Cancel has to end the modal loop. After a yes,
      // OK has already closed it.
      if (!answer) dialog_->CancelButton()->click();
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result, answer ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Exists(zip_ + "N64"), answer);
    EXPECT_EQ(places_.zipDir, answer ? zip_ + "N64/" : "/media/absent-zip/");
  }
}

TEST_F(ConfigurationDialog, TheFolderPickerStaysOnTheZipDrivesVolume) {
  tmp_.MakeDir("zip/Roms");
  std::string picked;
  // picked is captured by reference, so assigning to it between clicks changes what the next click
  // returns.
  dialog_->SetFolderPicker([&](const std::string&) { return std::optional<std::string>(picked); });
  const int result = Exec([&] {
    dialog_->ZipDrive()->setCurrentIndex(VolumeRow(zip_));
    picked = NoSlash(roms_);  // another volume's folder: refused
    dialog_->ZipFolderButton()->click();
    EXPECT_EQ(dialog_->ZipFolder()->text(), QString());
    EXPECT_EQ(errors_.size(), 1u);
    picked = zip_ + "Roms";
    dialog_->ZipFolderButton()->click();
    // Only the part below the mount point is kept, with a separator added: zip_ + "Roms" becomes
    // "Roms/".
    EXPECT_EQ(dialog_->ZipFolder()->text(), QStringLiteral("Roms/"));
    dialog_->OkButton()->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(places_.zipDir, zip_ + "Roms/");
}

TEST_F(ConfigurationDialog, NoFolderIsMadeOnADriveWithoutItsDiskOrAboveTheVolume) {
  bool asked = false;
  // The assignment is intended: it records that the question came and also answers yes, so a
  // folder wrongly asked about would really be made and be found below.
  dialog_->SetConfirm([&](const QString&) { return asked = true; });
  const int result = Exec([&] {
    // The drive of the settings is not present: its mount point is no place for a folder.
    dialog_->ZipFolder()->setText(QStringLiteral("N64"));
    dialog_->OkButton()->click();
    dialog_->ZipDrive()->setCurrentIndex(VolumeRow(zip_));
    // The path climbs out of the volume: zip/N64/../../elsewhere is elsewhere beside zip, which is
    // where the last check looks.
    dialog_->ZipFolder()->setText(QStringLiteral("N64/../../elsewhere"));
    dialog_->OkButton()->click();
    dialog_->CancelButton()->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(asked);
  // Each of the two OK clicks reports one error and leaves the dialog open, which lets the action
  // carry on to Cancel.
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find("has no disk in it"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[1].find("\"..\""), std::string::npos) << errors_[1];
  EXPECT_FALSE(Exists("/media/absent-zip"));
  EXPECT_FALSE(Exists(tmp_ / "elsewhere"));
}

TEST_F(ConfigurationDialog, CancelAndCloseBoxLeaveFileAndValuesUntouched) {
  // Mixed line ends, a comment, a foreign section and a last line without a break: rewriting the
  // file would probably alter one of them, so the comparison below also notices a save of
  // unchanged values.
  const std::string before = "; mine\r\n[Files]\r\nzipdir=/media/absent-zip/\n\n[other]\r\nx=1";
  WriteFile(ini_, before);
  places_.zipLayout = cs::ZipLayout::kSavesFolder;
  // A copy is needed because the dialog works on places_ itself.
  const cs::Places old = places_;
  const auto changeEverything = [&] {
    OpenWithEnter(dialog_->RomDirs(), roms_ + "Sports");
    OpenWithEnter(dialog_->RamDirs(), NoSlash(tmp_.Path()));
    OpenWithEnter(dialog_->RamDirs(), NoSlash(otherRam_));
    dialog_->ZipDrive()->setCurrentIndex(VolumeRow(zip_));
    // On the second run this also shows that the first run's switch to row 0 was dropped.
    EXPECT_EQ(dialog_->ZipLayoutBox()->currentText(), QStringLiteral("saves folder (.sav)"));
    dialog_->ZipLayoutBox()->setCurrentIndex(0);
  };
  EXPECT_EQ(Exec([&] { changeEverything(), dialog_->CancelButton()->click(); }), QDialog::Rejected);
  EXPECT_EQ(Exec([&] { changeEverything(), dialog_->close(); }), QDialog::Rejected);
  EXPECT_EQ(ReadFile(ini_), before);
  EXPECT_EQ(places_.zipDir, old.zipDir);
  EXPECT_EQ(places_.romDir, old.romDir);
  EXPECT_EQ(places_.ramDir, old.ramDir);
  EXPECT_EQ(places_.zipLayout, cs::ZipLayout::kSavesFolder);

  // The next opening starts from the stored values again.
  dialog_->show();
  EXPECT_EQ(dialog_->ZipLayoutBox()->currentIndex(), 1);
  EXPECT_EQ(dialog_->RomDirs()->Value(), NoSlash(roms_));
  EXPECT_EQ(dialog_->RamDirs()->Value(), NoSlash(ram_));
  EXPECT_EQ(dialog_->ZipDrive()->Value(), "/media/absent-zip/");
}

TEST_F(ConfigurationDialog, EnterDoesNotEndTheDialogAndEscapeCancelsIt) {
  dialog_->show();
  // In a plain QDialog Enter presses the default button. Here neither Enter key may close the
  // dialog or write the file, whichever of these widgets receives it.
  for (QWidget* target : {static_cast<QWidget*>(dialog_.get()), static_cast<QWidget*>(dialog_->OkButton()),
                          static_cast<QWidget*>(dialog_->CancelButton())}) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) PressKey(target, key);
  }
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_FALSE(Exists(ini_));

  EXPECT_EQ(Exec([&] {
              // Something is changed first, so that Escape has a choice to discard.
              dialog_->ZipLayoutBox()->setCurrentIndex(1);
              dialog_->OkButton()->setFocus();
              PressKey(dialog_->OkButton(), Qt::Key_Escape);
            }),
            QDialog::Rejected);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(Exists(ini_)) << "Escape stores nothing, as Cancel";
}

TEST_F(ConfigurationDialog, HighlightWithoutOpeningKeepsTheOpenedDirectory) {
  Exec([&] {
    DirectoryBox* box = dialog_->RomDirs();
    SingleClick(box, EntryFor(box, roms_ + "Arcade"));
    // A click moves only the current entry. Value() remains the opened directory, and that is what
    // OK stores.
    EXPECT_EQ(DirectoryBox::PathOf(box->currentItem()), roms_ + "Arcade");
    EXPECT_EQ(box->Value(), NoSlash(roms_));
    dialog_->OkButton()->click();
  });
  EXPECT_EQ(places_.romDir, roms_);
}

TEST_F(ConfigurationDialog, StoredDirectoriesEndInExactlyOneSeparator) {
  struct Case {
    std::string shown;     // RomDir when the dialog opens
    std::string expected;  // RomDir after OK
  };
  const Case cases[] = {
      {"/", "/"},               // a root is stored unchanged
      {NoSlash(roms_), roms_},  // others get one separator
      {roms_ + "Arcade//", roms_ + "Arcade/"},
      {roms_ + "gone/deeper/", roms_},  // a vanished directory: its nearest existing ancestor
  };
  for (const Case& c : cases) {
    // The dialog reads this value on opening. For "gone/deeper/" neither level exists, so it
    // climbs two steps and ends at roms_.
    places_.romDir = c.shown;
    EXPECT_EQ(Exec([&] { dialog_->OkButton()->click(); }), QDialog::Accepted) << c.shown;
    EXPECT_EQ(places_.romDir, c.expected) << c.shown;
    EXPECT_EQ(places_.ramDir, ram_);
  }
}

TEST_F(ConfigurationDialog, PictureDirectoriesGoIntoTheRamDirectoryInEffect) {
  dialog_->show();
  OpenWithEnter(dialog_->RamDirs(), NoSlash(tmp_.Path()));
  OpenWithEnter(dialog_->RamDirs(), NoSlash(otherRam_));
  ASSERT_EQ(dialog_->RamDirs()->Value(), NoSlash(otherRam_));
  // The list now stands on newram, but OK has not been pressed, so the directory in effect is
  // still places_.ramDir, that is ram.
  dialog_->CreatePictureDirsButton()->click();
  EXPECT_TRUE(cs::fs::DirectoryExists(ram_ + "screens"));
  EXPECT_TRUE(cs::fs::DirectoryExists(ram_ + "boxart"));
  EXPECT_TRUE(cs::test::EntriesOf(otherRam_).empty());

  // The file serves as a marker: it would be lost if the second click made the directory anew.
  WriteFile(ram_ + "screens/mario.bmp", "BM");
  dialog_->CreatePictureDirsButton()->click();  // both present: nothing changes
  EXPECT_EQ(cs::test::EntriesOf(ram_), (std::vector<std::string>{"boxart", "screens"}));
  EXPECT_EQ(ReadFile(ram_ + "screens/mario.bmp"), "BM");

  places_.ramDir = tmp_ / "missing/";  // cannot be created one level deep: said so, naming the folder
  dialog_->SetErrorSink([this](const QString& message) { errors_.push_back(message.toStdString()); });
  dialog_->CreatePictureDirsButton()->click();
  EXPECT_FALSE(Exists(tmp_ / "missing"));
  EXPECT_TRUE(dialog_->isVisible());
  // Exactly one message names both folders, and the two earlier clicks reported nothing.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(tmp_ / "missing/screens: "), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find(tmp_ / "missing/boxart: "), std::string::npos) << errors_[0];
}

TEST_F(ConfigurationDialog, FirstOkCreatesTheDirectoriesOfTheUsersSettingsFile) {
  // Neither config nor cartshelf64 exists yet, so saving has to create two levels.
  ini_ = tmp_ / "config/cartshelf64/cshelf.ini";
  // The path is handed over in the constructor, so a new dialog is built, and it needs its volume
  // source and error sink set again.
  dialog_ = std::make_unique<ConfigDialog>(places_, ini_, nullptr);
  dialog_->SetVolumeSource([this] { return volumes_; });
  dialog_->SetErrorSink([this](const QString& message) { errors_.push_back(message.toStdString()); });
  EXPECT_EQ(Exec([&] { dialog_->OkButton()->click(); }), QDialog::Accepted);
  EXPECT_EQ(ReadFile(ini_), "[files]\r\nzipdir=/media/absent-zip/\r\nromdir=" + roms_ + "\r\nramdir=" + ram_ +
                                "\r\nziplayout=beside\r\nhomesaves=console\r\n");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ConfigurationDialog, FailedSettingsWriteKeepsTheDialogOpen) {
  // Opening a directory for writing fails whatever rights the user has, which makes the failure
  // dependable.
  ini_ = tmp_.MakeDir("cshelf.ini");  // a directory where the file should be
  dialog_ = std::make_unique<ConfigDialog>(places_, ini_, nullptr);
  dialog_->SetVolumeSource([this] { return volumes_; });
  dialog_->SetErrorSink([this](const QString& message) { errors_.push_back(message.toStdString()); });
  // Uses show() rather than Exec: the failing OK leaves the dialog open, so a modal loop would not
  // return.
  dialog_->show();
  OpenWithEnter(dialog_->RomDirs(), roms_ + "Arcade");
  dialog_->OkButton()->click();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(NoSlash(ini_)), std::string::npos) << errors_[0];
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_NE(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(places_.romDir, roms_ + "Arcade/");  // taken over although not stored
  // The failed save must not leave a partly written file behind either.
  EXPECT_TRUE(cs::test::EntriesOf(ini_).empty());
}

TEST_F(ConfigurationDialog, ChoosingADriveOpensItsLastDirectoryOrRoot) {
  dialog_->show();
  DriveBox* drive = dialog_->RomDrive();
  DirectoryBox* dirs = dialog_->RomDirs();
  EXPECT_EQ(drive->Value(), "/");
  OpenWithEnter(dirs, roms_ + "Arcade");
  drive->setCurrentIndex(VolumeRow(zip_));
  // Nothing has been opened on this volume yet, so its root is shown. Going back to "/" below
  // finds Arcade, the last directory opened there.
  EXPECT_EQ(dirs->Value(), NoSlash(zip_));
  drive->setCurrentIndex(VolumeRow("/"));
  EXPECT_EQ(dirs->Value(), roms_ + "Arcade");
  // Opening a directory on another volume through the list moves the drive box along.
  dirs->OpenDirectory(zip_);
  EXPECT_EQ(drive->Value(), zip_);
}

TEST(DriveOfDirectory, LongestMountPointThatHoldsTheDirectory) {
  const std::vector<cs::fs::Volume> volumes = {
      {"/", "", false}, {"/media/zip/", "", true}, {"/media/zip/inner/", "", true}};
  // Whole path components count: "/media/zipper" starts with the letters of "/media/zip" but lies
  // outside it, while "/media/zip" without its final separator is the mount point itself. Of
  // nested mounts the longest wins.
  const std::pair<std::string, std::string> cases[] = {
      {"/", "/"},
      {"/home/user", "/"},
      {"/media/zip", "/media/zip/"},
      {"/media/zip/games", "/media/zip/"},
      {"/media/zipper", "/"},
      {"/media/zip/inner/x", "/media/zip/inner/"},
  };
  for (const auto& [dir, drive] : cases) EXPECT_EQ(DriveOfDirectory(dir, volumes), drive) << dir;
  // With no volumes there is no drive to name, and the result is empty.
  EXPECT_EQ(DriveOfDirectory("/x", {}), "");
}

TEST(DirectoryBoxEntries, ShowsThePathChainThenVisibleSubdirectories) {
  TempDir tmp;
  // Made in the opposite order to the one expected, so the list cannot simply keep the order of
  // creation.
  tmp.MakeDir("top/beta");
  tmp.MakeDir("top/Alpha");
  tmp.MakeDir("top/.hidden");
  WriteFile(tmp / "top/file.txt", "x");
  DirectoryBox box;
  ASSERT_TRUE(box.OpenDirectory(tmp / "top"));
  std::vector<std::string> paths;
  for (int row = 0; row < box.count(); ++row) paths.push_back(DirectoryBox::PathOf(box.item(row)));
  std::vector<std::string> expected{"/"};
  // Walks upwards from the nearest parent and inserts each directory right after the root, so the
  // farthest ends up first: for /a/b/top the list becomes /, /a, /a/b.
  for (auto parent = ParentDirectory(tmp / "top"); parent && *parent != "/"; parent = ParentDirectory(*parent))
    expected.insert(expected.begin() + 1, *parent);
  expected.push_back(tmp / "top");
  // Taken before the subdirectories are added, while the opened directory is still the last entry.
  const std::size_t opened = expected.size() - 1;
  expected.push_back(tmp / "top/Alpha");
  expected.push_back(tmp / "top/beta");
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(box.currentRow(), static_cast<int>(opened));
  // A failed opening returns false and must leave the directory opened before in place.
  EXPECT_FALSE(box.OpenDirectory(""));
  EXPECT_EQ(box.Value(), tmp / "top");
}

}  // namespace
}  // namespace cs::gui
