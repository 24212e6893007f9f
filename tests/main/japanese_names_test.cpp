// Japanese cartridge names (Shift-JIS in the header) shown decoded in both
// lists, in the font the window has.
#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextLayout>
#include <filesystem>

#include "core/text/fields.h"
#include "tests/main/main_window_fixture.h"

namespace cs::gui::test {
namespace {

const std::string kBlock = "\xCC\xDE\xDB\xAF\xB8";  // "ﾌﾞﾛｯｸ" in half-width katakana
const std::string kZelda = "\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0";  // "ゼルダの伝説"

class JapaneseNamesTest : public MainWindowTest {
 protected:
  MainWindow& W() {
    if (!initialised_) Window().Init();
    initialised_ = true;
    return Window();
  }
  static QString Shown(const RomGrid& grid, int row) {
    return grid.model()->index(row, 0).data(Qt::DisplayRole).toString();
  }
  // The name bytes of the rows, top to bottom.
  static std::vector<std::string> NameBytes(const RomGrid& grid) {
    std::vector<std::string> names;
    for (const cs::RomRecord& record : grid.AllRecords()) names.push_back(cs::Trim(record.name));
    return names;
  }

 private:
  bool initialised_ = false;
};

TEST_F(JapaneseNamesTest, BothListsShowShiftJisNamesDecodedAndSortByTheirBytes) {
  Rom(romDir, "block.z64", kBlock, 64, 'J');
  Rom(romDir, "zelda.n64", kZelda);  // a double-byte name reads as Shift-JIS whatever the country
  Rom(romDir, "euro.v64", "\x80 EURO", 64, 'J');
  Rom(romDir, "plain.rom", "PLAIN");
  Rom(romDir, "cafe.z64", "CAF\xC9", 64, 'F');
  std::filesystem::create_directories(zipDir);
  Rom(zipDir, "block.z64", kBlock, 64, 'J');
  W().FillRomGrid(romDir, RomList());
  W().FillRomGrid(zipDir, ZipList());

  // The order is that of the bytes, as before: 0x50, 0x80, 0x83, 0xCC.
  EXPECT_EQ(NameBytes(RomList()), (std::vector<std::string>{"CAF\xC9", "PLAIN", "\x80 EURO", kZelda, kBlock}));
  EXPECT_EQ(Shown(RomList(), 0), QStringLiteral("CAFÉ"));  // a French cartridge: Windows-1252
  EXPECT_EQ(Shown(RomList(), 1), QStringLiteral("PLAIN"));
  EXPECT_EQ(Shown(RomList(), 2), QStringLiteral("€ EURO"));  // no Shift-JIS: Windows-1252
  EXPECT_EQ(Shown(RomList(), 3), QStringLiteral("ゼルダの伝説"));
  EXPECT_EQ(Shown(RomList(), 4), QStringLiteral("ﾌﾞﾛｯｸ"));
  EXPECT_EQ(Shown(ZipList(), 0), QStringLiteral("ﾌﾞﾛｯｸ"));
  EXPECT_EQ(RomList().AllRecords()[4].name.substr(0, kBlock.size()), kBlock);  // the record keeps the bytes
}

// Every glyph of the text found in the list's font or its fallbacks: none is
// the missing-glyph box (glyph 0).
TEST_F(JapaneseNamesTest, TheListFontHasGlyphsForJapaneseNames) {
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
      << "no font with Japanese glyphs installed (scripts/install-deps.sh installs one)";
  QTextLayout layout(QStringLiteral("ﾌﾞﾛｯｸ ゼルダの伝説"), RomList().font());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int glyphs = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 glyph : run.glyphIndexes()) {
      EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
      ++glyphs;
    }
  }
  EXPECT_GE(glyphs, 10);
}

}  // namespace
}  // namespace cs::gui::test
