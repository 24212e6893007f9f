// The arrow from "pointer.cur" shows everywhere in the main window and over
// the controls of the details window, once start-up has loaded it.
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/format_buttons.h"
#include "dialogs/url_label.h"
#include "tests/cursors/cursor_bytes.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

// Checks which mouse cursor the widgets of the main window and the details window report, with and
// without pointer.cur in the program's directory. The file has to be written before Start, as the
// cursor is loaded during start-up. IsProgramArrow then recognises the loaded picture by its size
// and hot spot, while standard cursors are told apart by their shape.
class ProgramCursorTest : public CommandsTest {
 protected:
  // The arrow of the file written for the test: a picture, with its hot spot.
  static bool IsProgramArrow(const QCursor& cursor) {
    // The values match those passed to CursorFile(32, 4, 6) below. The two hot spot coordinates
    // differ, so swapping x and y would be noticed.
    return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(4, 6) &&
           cursor.pixmap().size() == QSize(32, 32);
  }
};

TEST_F(ProgramCursorTest, PointerCurShowsOverTheMainWindowAndTheDetailsControls) {
  cs::test::WriteFile(appDir + "pointer.cur", cs::test::CursorFile(32, 4, 6));
  Start();

  const WindowControls c = Controls();
  // Lists and text fields draw their content in a viewport, a widget of its own that can have its
  // own cursor. That is why viewports, headers and scroll bars are asked separately from the list
  // they belong to.
  const QWidget* mainPlaces[] = {&Window(),
                                 c.exitButton,
                                 c.categoryLabel,
                                 c.categoryList->viewport(),
                                 c.categoryList->horizontalHeader()->viewport(),
                                 c.romList->viewport(),
                                 c.romList->horizontalHeader()->viewport(),
                                 c.romList->verticalScrollBar(),
                                 c.romUpdateButton,
                                 c.zipList->viewport(),
                                 c.copyToZipButton,
                                 c.zipFreeLabel,
                                 c.statusField};
  for (const QWidget* place : mainPlaces) {
    EXPECT_TRUE(IsProgramArrow(place->cursor())) << place->objectName().toStdString();
  }

  // The edit fields appear here through their outer widget or scroll bar, which take the arrow;
  // their viewports are checked further down.
  const QWidget* detailsPlaces[] = {details,
                                    details->Note().printButton,
                                    details->Info().editLinkButton,
                                    details->Info().lines,
                                    details->Pictures().boxart,
                                    details->Note().formatButtons->Button(FormatKind::kBold),
                                    details->Note().edit->verticalScrollBar(),
                                    details->Cheats().edit};
  for (const QWidget* place : detailsPlaces) {
    EXPECT_TRUE(IsProgramArrow(place->cursor())) << place->objectName().toStdString();
  }
  // The link keeps its hand; where text is typed, the text cursor shows.
  EXPECT_EQ(details->Info().link->cursor().shape(), Qt::PointingHandCursor);
  // Asked on the viewport, where the text lies: the scroll bar of this same field shows the arrow.
  EXPECT_EQ(details->Note().edit->viewport()->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(details->Cheats().edit->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ProgramCursorTest, WithoutTheFileTheDetailsWindowKeepsTheStandardArrow) {
  Start();
  // A loaded picture would report BitmapCursor, so ArrowCursor shows that the system's own arrow
  // is in use.
  EXPECT_EQ(details->Note().printButton->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Controls().romList->viewport()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace cs::gui::test
