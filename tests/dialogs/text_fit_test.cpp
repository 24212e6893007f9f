// No text cut off in the details window, the backups dialog and the
// configuration dialog. ctest runs these again at 150 % and 200 %
// (QT_SCALE_FACTOR), where the fonts take other widths.
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include "core/saves/save_backups.h"
#include "dialogs/config_dialog.h"
#include "dialogs/fixed_lines_label.h"
#include "dialogs/save_backups_dialog.h"
#include "tests/dialogs/details_window_fixture.h"
#include "tests/support/label_checks.h"

namespace cs::gui::test {
namespace {

using cs::test::CutOffColumns;
using cs::test::CutOffTexts;
using cs::test::WriteFile;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

constexpr const char* kLongRomFile = "Zelda no Densetsu - Toki no Ocarina (Japan) (Rev 2) [Uncensored].z64";

class TextFitAtEveryScale : public TromTest {};

TEST_F(TextFitAtEveryScale, TheDetailsWindowElidesTheFileNameInTheMiddleAndTellsItWhole) {
  EXPECT_TRUE(cs::test::DrawnAtTheScaleAskedFor());
  ShowRom(AddRom(kLongRomFile, "THE LEGEND OF ZELDA", 'J'));
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(Joined(CutOffTexts(*window)), "");
  const QStringList lines = window->Info().lines->text().split('\n');
  ASSERT_EQ(lines.size(), 5);
  const QString& shownFile = lines[4];
  EXPECT_TRUE(shownFile.startsWith("Zelda")) << shownFile.toStdString();
  EXPECT_TRUE(shownFile.endsWith(".z64")) << shownFile.toStdString();
  EXPECT_TRUE(shownFile.contains(QChar(0x2026))) << shownFile.toStdString();
  EXPECT_EQ(window->Info().lines->toolTip(), kLongRomFile);

  // A short name shows whole, without an ellipsis.
  ShowRom(AddRom("Glover (USA).z64"));
  EXPECT_EQ(window->Info().lines->text().split('\n').value(4), "Glover (USA).z64");
  EXPECT_EQ(window->Info().lines->toolTip(), "Glover (USA).z64");
  EXPECT_EQ(Joined(CutOffTexts(*window)), "");
}

TEST_F(TextFitAtEveryScale, TheBackupsDialogShowsWholeDatesAndNames) {
  EXPECT_TRUE(cs::test::DrawnAtTheScaleAskedFor());
  const std::string base = "Castle Clockwork - Das Uhrwerk der Zeit (Europe) (En,Fr,De) (Rev 1)";
  const std::string save = Ram(base + ".eep");
  WriteFile(save, "first");
  // Backups within the same second: only the counter tells them apart.
  for (const char* bytes : {"second", "third", "fourth"}) {
    WriteFile(places.zipDir + base + ".eep", bytes);
    cs::OperationReport report;
    ASSERT_TRUE(cs::BackUpBeforeReplacing(places.ramDir, save, places.zipDir + base + ".eep", 1798200000, report));
    WriteFile(save, bytes);
  }
  ShowRom(AddRom(base + ".v64"));
  bool ran = false;
  window->SetDialogRunner([&](QDialog& dialog) {
    ran = true;
    dialog.show();
    QApplication::processEvents();
    QTreeWidget* list = static_cast<SaveBackupsDialog&>(dialog).List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(list->topLevelItem(0)->text(1).endsWith("(2)")) << list->topLevelItem(0)->text(1).toStdString();
    EXPECT_EQ(Joined(CutOffColumns(*list)), "");
    EXPECT_EQ(list->topLevelItem(0)->toolTip(0), QString::fromStdString(base + ".eep"));
    EXPECT_EQ(Joined(CutOffTexts(dialog)), "");
    dialog.hide();
  });
  window->SaveBackupsRequested();
  EXPECT_TRUE(ran);
}

TEST_F(TextFitAtEveryScale, TheConfigurationDialogShowsItsBoxesWhole) {
  EXPECT_TRUE(cs::test::DrawnAtTheScaleAskedFor());
  const std::string ini = temp / "cshelf.ini";
  ConfigDialog dialog(places, ini, nullptr);
  // Drives as a Linux system mounts them: a card under the user's media
  // folder, the system disk and a second disk with their names.
  const std::vector<cs::fs::Volume> volumes = {
      {"/", "nvme0n1p2", false}, {"/media/collector/3533-3939/", "", true}, {"/mnt/games/", "WD Elements", false}};
  dialog.SetVolumeSource([volumes] { return volumes; });
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(Joined(CutOffTexts(dialog)), "");
  // Every entry of every box counts, not only the one chosen.
  for (QComboBox* box : dialog.findChildren<QComboBox*>())
    EXPECT_GE(box->count(), 2) << box->objectName().toStdString();
}

}  // namespace
}  // namespace cs::gui::test
