// Opening a ROM's link: only web and mail addresses reach the desktop.
#include <QEnterEvent>
#include <QMouseEvent>

#include "dialogs/link_opening.h"
#include "dialogs/url_label.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

// Checks which link texts count as an address to open and what a click on the link then does. One
// table of texts and expected URLs feeds two tests: the first asks WebLinkTarget directly, the
// second writes each text to a ROM's link file, fills the window and clicks the label, so function
// and window must agree. The remaining tests cover a click on an empty link and the label's
// colours and cursor.
struct LinkCase {
  const char* text;
  const char* opened;  // nullptr: refused
};

const LinkCase kLinkCases[] = {
    {"http://example.org/game", "http://example.org/game"},
    {"https://example.org/a?b=c", "https://example.org/a?b=c"},
    {"HTTPS://Example.org/", "https://example.org/"},
    {"ftp://ftp.example.org/pub/", "ftp://ftp.example.org/pub/"},
    {"mailto:someone@example.org", "mailto:someone@example.org"},
    {"www.example.org/game", "http://www.example.org/game"},
    {"  example.org  ", "http://example.org"},
    {"localhost:8080/x", "http://localhost:8080/x"},
    {"/etc/passwd", nullptr},
    {"C:\\x.exe", nullptr},
    {"c:/windows/notepad.exe", nullptr},
    {"\\\\server\\share\\run.exe", nullptr},
    {"~/secret", nullptr},
    {"./run.sh", nullptr},
    {"file:///etc/passwd", nullptr},
    {"FILE:/etc/passwd", nullptr},
    {"javascript:alert(1)", nullptr},
    {"smb://server/share", nullptr},
    {"steam://run/1", nullptr},
    {"http:/etc/passwd", nullptr},
    {"http://", nullptr},
    {"mailto:", nullptr},
    {"", nullptr},
    {"   ", nullptr},
};

TEST(WebLinkTarget, OnlyWebAndMailAddresses) {
  for (const LinkCase& c : kLinkCases) {
    const std::optional<QUrl> target = WebLinkTarget(QString::fromLatin1(c.text));
    if (c.opened) {
      ASSERT_TRUE(target.has_value()) << c.text;
      EXPECT_EQ(target->toString(), c.opened) << c.text;
    } else {
      // The message is built when the expectation fails, and then target does hold a value to
      // dereference.
      EXPECT_FALSE(target.has_value()) << c.text << " -> " << target->toString().toStdString();
    }
  }
}

// Sends the events straight to the label, so no visible window or real pointer is needed.
// sendEvent returns after the event is handled, so callers can check the outcome at once.
void ClickLabel(UrlLabel* label) {
  const QPointF inside(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, inside, label->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // On a release the second button argument tells what is still held, hence NoButton here.
  QMouseEvent release(QEvent::MouseButtonRelease, inside, label->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  QCoreApplication::sendEvent(label, &release);
}

TEST_F(TromTest, ClickOnTheLinkOpensOrRefuses) {
  const std::string rom = AddRom("l.v64");
  for (const LinkCase& c : kLinkCases) {
    // The refusal branch below expects a message, whereas a click on an empty link gives none.
    if (QString::fromLatin1(c.text).trimmed().isEmpty()) continue;
    cs::test::WriteFile(Ram("l.txl"), std::string(c.text) + "\r\n");
    ShowRom(rom);
    // Cleared after the fill, so the checks see what the click itself caused.
    opened.clear();
    statuses.clear();
    ClickLabel(window->Info().link);
    if (c.opened) {
      EXPECT_EQ(opened, QList<QUrl>{QUrl(c.opened)}) << c.text;
      EXPECT_TRUE(statuses.isEmpty()) << c.text;
    } else {
      EXPECT_TRUE(opened.isEmpty()) << c.text;
      EXPECT_EQ(statuses, QStringList{kLinkRefusedMessage}) << c.text;
    }
  }
}

TEST_F(TromTest, EmptyLinkClickDoesNothing) {
  // No .txl file is written for this ROM, so its link stays empty.
  ShowRom(AddRom("none.v64"));
  ClickLabel(window->Info().link);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(statuses.isEmpty());
}

TEST(UrlLabel, BlueRedWhileHoveredHandCursor) {
  UrlLabel label;
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  // The label is never shown, so the pointer's coming and going is played by hand.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&label, &enter);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&label, &leave);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
}

}  // namespace
}  // namespace cs::gui::test
