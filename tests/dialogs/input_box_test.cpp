// The modal one-line input box.
#include "dialogs/input_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

TEST(InputBox, OkGivesTheTextAsTypedCancelGivesNothing) {
  struct Case {
    bool ok;
    const char* typed;
  };
  // Blanks at both ends must come back untrimmed, and OK on an empty box must give a present but
  // empty string, which the caller can tell from the missing value after Cancel.
  const Case cases[] = {{true, "  padded text  "}, {true, ""}, {false, "ignored"}};
  for (const Case& c : cases) {
    // Must be set up before Ask, which blocks until the box closes; the callback does the typing
    // and clicking meanwhile.
    WhenModalOpens([c](QWidget* modal) {
      auto* box = qobject_cast<InputBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Caption");
      EXPECT_EQ(box->PromptLabel()->text(), "Prompt:");
      EXPECT_EQ(box->Edit()->text(), "start");
      box->Edit()->setText(c.typed);
      (c.ok ? box->OkButton() : box->CancelButton())->click();
    });
    const std::optional<QString> answer = InputBox::Ask(nullptr, "Caption", "Prompt:", "start");
    if (c.ok) {
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, c.typed);
    } else {
      EXPECT_FALSE(answer.has_value());
    }
  }
}

}  // namespace
}  // namespace cs::gui::test
