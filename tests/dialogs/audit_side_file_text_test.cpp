// Side files written on another system: the cheat box shows their text, and a
// save without edits keeps every character of it.
#include <QPlainTextEdit>
#include <QToolButton>

#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::WriteFile;

TEST_F(TromTest, CheatFileInEitherEncodingKeepsItsCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"Windows-1252", "name=M\xfcnchhausen \x80\r\ncode=80000000 0001\r\n"},
      {"UTF-8", "name=M\xc3\xbcnchhausen \xe2\x82\xac\r\ncode=80000000 0001\r\n"},
  };
  const std::string rom = AddRom("enc.v64");
  const QString expected = QString::fromUtf8("name=Münchhausen €\ncode=80000000 0001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Ram("enc.zcc"), c.bytes);
    ShowRom(rom);
    EXPECT_EQ(window->cheats()->toPlainText(), expected);
    window->button(3)->click();
    ShowRom(rom);
    EXPECT_EQ(window->cheats()->toPlainText(), expected);
  }
}

}  // namespace
}  // namespace cs::gui::test
