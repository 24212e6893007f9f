// No text of the main window cut off, at its default size and its minimum,
// with a card and a category chosen. ctest runs this again at 150 % and
// 200 % (QT_SCALE_FACTOR), where the fonts take other widths.
#include <QApplication>

#include "tests/main/main_window_fixture.h"
#include "tests/support/label_checks.h"

namespace cs::gui::test {
namespace {

using TextFitAtEveryScale = MainWindowTest;

TEST_F(TextFitAtEveryScale, NoTextOfTheMainWindowIsCutOff) {
  EXPECT_TRUE(cs::test::DrawnAtTheScaleAskedFor());
  tmp.MakeDir("roms/Adventure");
  Rom(romDir + "Adventure/", "Zelda no Densetsu - Toki no Ocarina (Japan).z64", "ZELDA MAJORA'S MASK");
  tmp.MakeDir("zip");
  Rom(zipDir, "Glover (USA).z64", "GLOVER");
  Window().RunTimerTick();
  Window().show();
  QApplication::processEvents();
  ASSERT_EQ(ZipList().RowCount(), 1);

  for (const QSize size : {QSize(833, 357), Window().minimumSize(), QSize(1200, 600)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    Window().resize(size);
    QApplication::processEvents();
    std::string cut;
    for (const std::string& line : cs::test::CutOffTexts(Window())) cut += line + "\n";
    EXPECT_EQ(cut, "");
  }
  // The check sees the window's own controls: a caption squeezed is found.
  Controls().copyToZipButton->resize(40, 22);
  EXPECT_EQ(cs::test::CutOffTexts(Window()).size(), 1u);
}

}  // namespace
}  // namespace cs::gui::test
