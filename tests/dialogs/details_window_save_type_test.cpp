// The line of the details window that names the ROM as the catalogue knows
// it and its save kind with where the kind was learnt.
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/rom/rom_catalogue_file.h"
#include "tests/dialogs/details_window_fixture.h"
#include "tests/support/catalogue_fixture.h"

namespace cs::gui::test {
namespace {

// Checks how the window puts a ROM's catalogue name, its save kind and the source of that kind on
// one line of limited width. The fixture writes a catalogue into the temp directory, hands its
// path to UseRomCatalogueFile and adds ROM images that the catalogue knows or does not know. The
// tests on the text then fill the window with ShowRom and read the label, with its tooltip where
// the name was cut. The catalogue path is set through a free function and not on the window, so
// the destructor takes it back.
class DetailsSaveTypeTest : public TromTest {
 protected:
  DetailsSaveTypeTest() {
    cs::test::WriteFile(catalogue, cs::test::RomCatalogueFixture());
    UseRomCatalogueFile(catalogue);
  }
  ~DetailsSaveTypeTest() override { UseRomCatalogueFile(std::nullopt); }

  // Writes the image made for rom into the ROM directory and returns its path. A homebrewKind of 0
  // leaves the header as CatalogueImage made it.
  std::string AddCatalogueRom(const std::string& name, const cs::test::CatalogueRom& rom, char homebrewKind = 0) {
    std::string image = cs::test::CatalogueImage(rom);
    if (homebrewKind != 0) {
      // "ED" at 0x3C marks a header that names its own save kind, in the byte at 0x3F.
      image.replace(0x3C, 2, "ED");
      image[0x3F] = homebrewKind;
    }
    cs::test::WriteFile(places.romDir + name, image);
    return places.romDir + name;
  }
  QString Line() const { return window->Info().saveTypeLine->text(); }
  // The line as it would read uncut: its tooltip holds it when the name gave way.
  QString WholeLine() const {
    const QString tip = window->Info().saveTypeLine->toolTip();
    return tip.isEmpty() ? Line() : tip;
  }
  bool LineFits() const {
    // Measures the text as shown, in the label's own font, so a cut line is judged after its cut.
    return QFontMetrics(window->Info().saveTypeLine->font()).horizontalAdvance(Line()) <=
           window->Info().saveTypeLine->width();
  }

  const std::string catalogue = temp / "mupen64plus.ini";
};

TEST_F(DetailsSaveTypeTest, ShowsTheCatalogueNameAndTheKindWithItsSource) {
  // The rows go through the sources of the kind. Quiet.z64 and Brew.z64 use the same catalogue
  // entry, but the kind in Brew's header wins over the catalogue's "no save", while the name still
  // comes from the catalogue.
  const struct {
    std::string file;
    cs::test::CatalogueRom rom;
    char homebrewKind;
    const char* homeSave;  // with 2,048 bytes
    QString line;
  } cases[] = {
      {"Alpha.z64", cs::test::kAlphaRacer, 0, nullptr,
       QStringLiteral("Alpha Racer (U) \u00B7 EEPROM 4 Kbit (catalogue)")},
      {"Quiet.z64", cs::test::kQuietDemo, 0, nullptr, QStringLiteral("Quiet Demo (PD) \u00B7 no save (catalogue)")},
      {"Brew.z64", cs::test::kQuietDemo, 0x50, nullptr,
       QStringLiteral("Quiet Demo (PD) \u00B7 FlashRAM 1 Mbit (header)")},
      {"Own.z64", {"", {1, 2}, 'x'}, 0, "Own.eep", QStringLiteral("EEPROM 16 Kbit (save size)")},
      {"None.z64", {"", {1, 2}, 'x'}, 0, nullptr, QStringLiteral("save type unknown")},
  };
  for (const auto& c : cases) {
    // The save's size is all that tells the kind for Own.z64: 2,048 bytes are 16,384 bits, hence
    // "EEPROM 16 Kbit".
    if (c.homeSave != nullptr) cs::test::WriteFile(Ram(c.homeSave), std::string(2048, '\0'));
    ShowRom(AddCatalogueRom(c.file, c.rom, c.homebrewKind));
    EXPECT_EQ(WholeLine(), c.line) << c.file;
    EXPECT_TRUE(LineFits()) << c.file;
  }
  // An error record must empty the line that the last row filled.
  ShowRom(places.romDir + "missing.z64");
  EXPECT_EQ(Line(), QString());
  EXPECT_EQ(window->Info().saveTypeLine->toolTip(), QString());
}

TEST_F(DetailsSaveTypeTest, ALongNameGivesWayToTheKindAndTheTooltipHoldsTheWholeLine) {
  const std::string longName = "A Very Long Catalogue Name Of Some Game (U) (M3) (Kiosk Demo) [!]";
  cs::test::WriteFile(catalogue, "[" + cs::test::CatalogueMd5(cs::test::kAlphaRacer) + "]\nGoodName=" + longName +
                                     "\nCRC=11111111 22222222\nSaveType=Flash RAM\n");
  // The constructor has already set this same path. Going through nullopt makes the second call a
  // change and not a repeat, now that the file has new contents.
  UseRomCatalogueFile(std::nullopt);
  UseRomCatalogueFile(catalogue);
  ShowRom(AddCatalogueRom("Alpha.z64", cs::test::kAlphaRacer));
  const QString whole = QString::fromStdString(longName) + QStringLiteral(" \u00B7 FlashRAM 1 Mbit (catalogue)");
  EXPECT_EQ(window->Info().saveTypeLine->toolTip(), whole);
  EXPECT_TRUE(Line().endsWith(QStringLiteral("\u2026 \u00B7 FlashRAM 1 Mbit (catalogue)"))) << Line().toStdString();
  EXPECT_TRUE(LineFits());
}

// The line takes the free end of the cheats' caption line; nothing else moves or is covered.
TEST_F(DetailsSaveTypeTest, TheLineSitsBesideTheCheatsCaptionOverNoOtherControl) {
  const QRect line = window->Info().saveTypeLine->geometry();
  // The line ends at y 264 (248 + 16), exactly where the cheat box begins. Rectangles that merely
  // touch do not intersect.
  EXPECT_EQ(line, QRect(104, 248, 232, 16));
  for (const QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == window->Info().saveTypeLine) continue;
    EXPECT_FALSE(line.intersects(other->geometry())) << other->objectName().toStdString();
  }
  EXPECT_EQ(window->Cheats().edit->geometry(), QRect(9, 264, 295, 137));
}

TEST_F(DetailsSaveTypeTest, ACatalogueThatCannotBeReadIsToldOnTheStatusLine) {
  UseRomCatalogueFile(temp / "missing.ini");
  const std::string own = AddCatalogueRom("Own.z64", {"", {1, 2}, 'x'});
  ShowRom(own);
  // The fill goes on without a catalogue and falls back to the unknown kind.
  EXPECT_EQ(Line(), QStringLiteral("save type unknown"));
  ASSERT_EQ(statuses.size(), 1);
  EXPECT_TRUE(statuses.front().contains(QString::fromStdString(temp / "missing.ini")))
      << statuses.front().toStdString();
}

}  // namespace
}  // namespace cs::gui::test
