// Names and messages with markup in them are shown as typed, in the details
// window and in error boxes alike.
#include <QLabel>
#include <QMessageBox>
#include <memory>

#include "dialogs/url_label.h"
#include "dialogs/window_hooks.h"
#include "tests/dialogs/details_window_fixture.h"
#include "tests/support/label_checks.h"

namespace cs::gui::test {
namespace {

TEST_F(TromTest, NamesAndLinksWithMarkupAreShownAsTyped) {
  const std::string rom = AddRom("Game.v64", "<b>BOLD</b>");
  cs::test::WriteFile(Ram("Game.txl"), "<img src=\"boxart.bmp\">\r\n");
  ShowRom(rom);

  EXPECT_TRUE(window->Info().lines->text().startsWith("<b>BOLD</b>\n"));
  EXPECT_EQ(window->Info().link->text(), "<img src=\"boxart.bmp\">");
  EXPECT_TRUE(cs::test::ShowsTextAsTyped(*window->Info().link));
  // Every label that shows text, not a picture, takes it as plain text.
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) continue;
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
}

TEST(ErrorBox, ShowsItsMessageAsTyped) {
  const QString message = QStringLiteral("<b>Game</b>.txt could not be written");
  std::unique_ptr<QMessageBox> box(NewErrorBox(nullptr, QStringLiteral("Details"), message));
  const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), message);
  EXPECT_TRUE(cs::test::ShowsTextAsTyped(*text));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

}  // namespace
}  // namespace cs::gui::test
