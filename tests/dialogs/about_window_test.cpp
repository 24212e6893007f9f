/*
 * Checks the about window's texts, its licence link, the ways of closing it and the link's colours
 * under the pointer. Mouse, key and hover events are built by hand and delivered with sendEvent,
 * so their handlers have run before the next line checks the result. The fixture swaps the link
 * opener for one that records addresses in opened_, so no browser starts.
 */
#include "dialogs/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "dialogs/url_label.h"
#include "generated/program_version.h"

namespace cs::gui {
namespace {

void Click(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

class AboutWindowTest : public ::testing::Test {
 protected:
  AboutWindowTest() {
    about_.SetLinkOpener([this](const QUrl& url) {
      opened_.push_back(url.toString());
      return true;
    });
  }

  AboutWindow about_;
  std::vector<QString> opened_;
};

// The program's own facts, each whole inside the window, and no placeholder
// banner or address of anyone else.
TEST_F(AboutWindowTest, ShowsTheProgramsNameVersionLicenceAndCredit) {
  about_.show();
  EXPECT_EQ(about_.NameLabel()->text(), QStringLiteral("Cartshelf 64"));
  EXPECT_EQ(about_.VersionLabel()->text(), QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion));
  EXPECT_EQ(about_.LicenseLabel()->text(), QStringLiteral("Licence: GPL-3.0-or-later"));
  EXPECT_FALSE(about_.CreditLabel()->text().isEmpty());
  // Walks all labels, nested ones included, so a label without an accessor is checked too.
  for (const QLabel* label : about_.findChildren<QLabel*>()) {
    const QString name = label->objectName();
    EXPECT_TRUE(label->pixmap().isNull()) << name.toStdString() << ": no banner pictures";
    EXPECT_FALSE(label->text().contains(QStringLiteral("SPONSOR"), Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_FALSE(label->text().contains(QStringLiteral("example.org"))) << name.toStdString();
    // geometry() is relative to the label's parent, so the comparison is meaningful for labels
    // placed directly in the window.
    EXPECT_TRUE(about_.rect().contains(label->geometry())) << name.toStdString();
    // The text is measured as a single line; one wider than its label would be cut off.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << name.toStdString();
  }
}

TEST_F(AboutWindowTest, TheLicenceLinkOpensTheLicenceText) {
  about_.show();
  Click(about_.LicenseLink());
  // Comparing the whole list also fails when one click opens the link twice.
  EXPECT_EQ(opened_, std::vector<QString>{QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")});
  EXPECT_EQ(about_.LicenseLink()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutWindowTest, TitleShowsTheVersionThatTheCommandPrints) {
  // kProgramVersion is CMake's one version; --version prints kVersionLine.
  EXPECT_EQ(about_.TitleLabel()->text(), QStringLiteral("CARTSHELF V") + QString::fromLatin1(kProgramVersion));
  EXPECT_EQ(about_.windowTitle(), QStringLiteral("Cartshelf 64 V") + QString::fromLatin1(kProgramVersion));
  EXPECT_EQ(std::string(kVersionLine), std::string("Cartshelf 64 ") + kProgramVersion);
}

TEST_F(AboutWindowTest, EveryWayOfClosingEndsWithOk) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"OK", [&] { about_.OkButton()->click(); }},
      {"close box", [&] { about_.close(); }},
      {"Escape",
       [&] {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&about_, &escape);
       }},
  };
  for (const auto& [name, way] : ways) {
    // exec() blocks until the window closes, so the action is queued first and runs inside the
    // modal loop.
    QTimer::singleShot(0, &about_, way);
    // A plain QDialog gives Rejected for its close box and Escape; here they must count as OK. The
    // same window is reused, so it must also open again after each closing.
    EXPECT_EQ(about_.exec(), QDialog::Accepted) << name;
    EXPECT_FALSE(about_.isVisible()) << name;
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutWindowTest, LinkLabelTurnsRedWhileHovered) {
  about_.show();
  // Despite its name, mail is the licence link.
  UrlLabel* mail = about_.LicenseLink();
  EXPECT_TRUE(mail->font().underline());
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
  // Hovering is simulated with an enter and a leave event, so the real pointer's position does not
  // matter.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), mail->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(mail, &enter);
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(mail, &leave);
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

}  // namespace
}  // namespace cs::gui
