// The details window before a RAM directory is chosen: it shows no side file
// and writes none, never into the working directory.
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>

#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

TEST_F(TromTest, WithoutARamDirectoryNothingIsReadOrWritten) {
  const std::string work = temp.MakeDir("work");
  cs::test::WriteFile(work + "game.txt", "a note of the working directory");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(work);
  places.ramDir = "";
  ShowRom(AddRom("game.v64", "GAME"));
  EXPECT_EQ(window->Note().edit->toPlainText(), "") << "no note read from the working directory";
  window->Note().edit->setPlainText("typed");
  window->Note().saveButton->click();  // save the note
  std::filesystem::current_path(saved);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "Not saved: choose the RAM directory in Config first.");
  EXPECT_EQ(cs::test::EntriesOf(work), std::vector<std::string>{"game.txt"});
  EXPECT_EQ(cs::test::ReadFile(work + "game.txt"), "a note of the working directory");
}

}  // namespace
}  // namespace cs::gui::test
