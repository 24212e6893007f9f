// What the details window's information block shows of the header: the boot
// code and checksum line, filled off the window's thread (the fill never
// waiting for it, a newer ROM cancelling it), and Japanese names decoded.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStringList>

#include "dialogs/rom_check_runner.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

class DetailsCheckTest : public TromTest {
 protected:
  std::string AddRealRom(const std::string& name, std::size_t changedOffset = 0) {
    std::string bytes = cs::test::ReadFile(cs::test::PublicDomainRomDir() + "CPUADD.N64");
    if (changedOffset != 0) bytes[changedOffset] ^= 1;
    const std::string path = places.romDir + name;
    cs::test::WriteFile(path, bytes);
    return path;
  }
  QString CheckLine() const { return window->Info().checkLine->text(); }
  // Lets the check answer. The bound only keeps a broken check from hanging
  // the suite; nothing is timed.
  void WaitUntilChecked() {
    QElapsedTimer bound;
    bound.start();
    while (CheckLine() == QStringLiteral("checking...") && bound.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }
};

TEST_F(DetailsCheckTest, TheLineSitsInTheInformationBlockBesideTheSizeLine) {
  const QRect line = window->Info().checkLine->geometry();
  const QRect info = window->Info().lines->geometry();
  EXPECT_TRUE(info.contains(line)) << line.x() << "," << line.y();
  EXPECT_EQ(line.y(), info.y() + 2 * 17);  // the third line, "Size:"
  EXPECT_EQ(info, QRect(100, 8, 236, 85));
  EXPECT_EQ(CheckLine(), QString());
}

TEST_F(DetailsCheckTest, TheFillStartsTheCheckAndTheAnswerComesLater) {
  ShowRom(AddRealRom("good.z64"));
  EXPECT_EQ(CheckLine(), QStringLiteral("checking..."));
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("CIC 6102, checksum ok"));

  ShowRom(AddRealRom("bad.v64", 0x1000 + 64));
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("CIC 6102, checksum BAD"));

  ShowRom(AddRom("header-only.rom"));
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("unknown boot code"));
}

TEST_F(DetailsCheckTest, MovingThroughTheListShowsOnlyTheLastRomsAnswer) {
  const std::string good = AddRealRom("good.z64");
  const std::string bad = AddRealRom("bad.z64", 0x20000);
  for (int i = 0; i < 10; ++i) ShowRom(i % 2 ? good : bad);
  ShowRom(good);
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("CIC 6102, checksum ok"));
  // A late answer for an earlier ROM would overwrite it; give any a chance.
  ShowRom(good);
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("CIC 6102, checksum ok"));
}

TEST_F(DetailsCheckTest, TheErrorRecordEmptiesTheLineAndCancelsTheCheck) {
  ShowRom(AddRealRom("bad.z64", 0x20000));
  ShowRom(places.romDir + "missing.z64");
  EXPECT_EQ(CheckLine(), QString());
  ShowRom(AddRealRom("good.z64"));
  WaitUntilChecked();
  EXPECT_EQ(CheckLine(), QStringLiteral("CIC 6102, checksum ok"));
}

TEST_F(DetailsCheckTest, ClosingTheWindowCancelsTheCheckInFlight) {
  RomCheckRunner* runner = window->findChild<RomCheckRunner*>();
  ASSERT_NE(runner, nullptr);
  QStringList answers;
  QObject::connect(runner, &RomCheckRunner::Finished, [&answers](const QString& text) { answers << text; });
  window->show();
  ShowRom(AddRealRom("bad.z64", 0x20000));
  window->close();
  EXPECT_EQ(CheckLine(), QString());
  // The next check answers after any answer the closed one could still give.
  runner->Start(AddRealRom("good.z64"));
  QElapsedTimer bound;
  bound.start();
  while (answers.isEmpty() && bound.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(answers, QStringList{QStringLiteral("CIC 6102, checksum ok")});
}

TEST_F(DetailsCheckTest, AShiftJisNameIsShownDecodedInTheInformationBlock) {
  ShowRom(AddRom("block.z64", "\xCC\xDE\xDB\xAF\xB8", 'J'));  // "ﾌﾞﾛｯｸ"
  EXPECT_TRUE(window->Info().Text().startsWith(QStringLiteral("ﾌﾞﾛｯｸ\r\n")));
  EXPECT_TRUE(window->Info().lines->text().startsWith(QStringLiteral("ﾌﾞﾛｯｸ\n")));
  ShowRom(AddRom("euro.z64", "\x80 EURO", 'J'));  // not Shift-JIS: Windows-1252
  EXPECT_TRUE(window->Info().Text().startsWith(QStringLiteral("€ EURO\r\n")));
  // A French cartridge's "É" is no half-width katakana.
  ShowRom(AddRom("cafe.z64", "CAF\xC9", 'F'));
  EXPECT_TRUE(window->Info().lines->text().startsWith(QStringLiteral("CAFÉ\nFRA\n")))
      << window->Info().lines->text().toStdString();
}

}  // namespace
}  // namespace cs::gui::test
