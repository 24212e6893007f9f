#include "dialogs/rom_check_runner.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <memory>
#include <string>

#include "tests/support/test_support.h"

namespace cs::gui {
namespace {

class RomCheckRunnerTest : public testing::Test {
 protected:
  RomCheckRunnerTest() {
    QObject::connect(runner.get(), &RomCheckRunner::Finished, [this](const QString& text) { answers << text; });
    cs::test::WriteFile(good, cs::test::ReadFile(cs::test::PublicDomainRomDir() + "CPUADD.N64"));
    std::string changed = cs::test::ReadFile(good);
    changed[0x4000] ^= 1;
    cs::test::WriteFile(bad, changed);
  }

  // Lets queued answers arrive until there are count of them. The bound only
  // keeps a broken runner from hanging the suite; nothing is timed.
  void WaitForAnswers(qsizetype count) {
    QElapsedTimer bound;
    bound.start();
    while (answers.size() < count && bound.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  // Answers that would come late have had their chance once a later check has answered.
  void Settle() {
    runner->Start(good);
    const qsizetype before = answers.size();
    WaitForAnswers(before + 1);
  }

  cs::test::TempDir tmp;
  const std::string good = tmp / "good.z64";
  const std::string bad = tmp / "bad.z64";
  std::unique_ptr<RomCheckRunner> runner = std::make_unique<RomCheckRunner>();
  QStringList answers;
};

TEST_F(RomCheckRunnerTest, AnswersOnTheWindowThreadWithTheDetailsLine) {
  runner->Start(good);
  EXPECT_TRUE(answers.isEmpty());  // never answered inside Start
  WaitForAnswers(1);
  runner->Start(bad);
  WaitForAnswers(2);
  runner->Start(tmp / "missing.z64");
  WaitForAnswers(3);
  EXPECT_EQ(answers, (QStringList{"CIC 6102, checksum ok", "CIC 6102, checksum BAD", "not checked: no such file"}));
}

TEST_F(RomCheckRunnerTest, OnlyTheLatestRequestIsAnswered) {
  for (int i = 0; i < 20; ++i) runner->Start(i % 2 ? good : bad);
  runner->Start(bad);
  WaitForAnswers(1);
  ASSERT_EQ(answers, QStringList{"CIC 6102, checksum BAD"});
  Settle();
  EXPECT_EQ(answers, (QStringList{"CIC 6102, checksum BAD", "CIC 6102, checksum ok"}));
}

TEST_F(RomCheckRunnerTest, ACancelledCheckIsNeverAnswered) {
  runner->Start(bad);
  runner->Cancel();
  Settle();
  EXPECT_EQ(answers, QStringList{"CIC 6102, checksum ok"});
}

TEST_F(RomCheckRunnerTest, DestroyingTheRunnerWhileItChecksIsSafe) {
  runner->Start(good);
  runner.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers.isEmpty());
}

}  // namespace
}  // namespace cs::gui
