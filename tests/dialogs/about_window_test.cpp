#include "dialogs/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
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
    about_.setLinkOpener([this](const QUrl& url) {
      opened_.push_back(url.toString());
      return true;
    });
  }

  AboutWindow about_;
  std::vector<QString> opened_;
};

TEST_F(AboutWindowTest, LogosAndMailLabelOpenTheirAddresses) {
  about_.show();
  const std::pair<QWidget*, QString> cases[] = {
      {about_.upperLogo(), QStringLiteral("http://www.example.org/sponsor-two")},  // the upper logo: link 2
      {about_.lowerLogo(), QStringLiteral("http://www.example.org/sponsor-one")},  // the lower logo: link 1
      {about_.mailLink(), QStringLiteral("mailto:contact@example.org?Subject=")},
  };
  for (const auto& [widget, url] : cases) {
    opened_.clear();
    Click(widget);
    EXPECT_EQ(opened_, std::vector<QString>{url}) << widget->objectName().toStdString();
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(about_.mailLink()->text(), QStringLiteral("contact@example.org"));
}

TEST_F(AboutWindowTest, TitleShowsTheVersionThatTheCommandPrints) {
  // kProgramVersion is CMake's one version; --version prints kVersionLine.
  EXPECT_EQ(about_.titleLabel()->text(), QStringLiteral("CARTSHELF V") + QString::fromLatin1(kProgramVersion));
  EXPECT_EQ(about_.windowTitle(), QStringLiteral("Cartshelf 64 V") + QString::fromLatin1(kProgramVersion));
  EXPECT_EQ(std::string(kVersionLine), std::string("Cartshelf 64 ") + kProgramVersion);
}

TEST_F(AboutWindowTest, WebLinkLabelsLieOutsideTheClientArea) {
  about_.show();
  EXPECT_EQ(about_.size(), QSize(370, 199));
  for (UrlLabel* link : {about_.webLink1(), about_.webLink2()})
    EXPECT_FALSE(about_.rect().intersects(link->geometry())) << link->objectName().toStdString();
  EXPECT_TRUE(about_.rect().contains(about_.upperLogo()->geometry()));
  EXPECT_TRUE(about_.rect().contains(about_.lowerLogo()->geometry()));
  EXPECT_EQ(about_.upperLogo()->size(), QSize(357, 43));
  EXPECT_EQ(about_.lowerLogo()->size(), QSize(173, 44));
}

TEST_F(AboutWindowTest, EveryWayOfClosingEndsWithOk) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"OK", [&] { about_.okButton()->click(); }},
      {"close box", [&] { about_.close(); }},
      {"Escape",
       [&] {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&about_, &escape);
       }},
  };
  for (const auto& [name, way] : ways) {
    QTimer::singleShot(0, &about_, way);
    EXPECT_EQ(about_.exec(), QDialog::Accepted) << name;
    EXPECT_FALSE(about_.isVisible()) << name;
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutWindowTest, LinkLabelTurnsRedWhileHovered) {
  about_.show();
  UrlLabel* mail = about_.mailLink();
  EXPECT_TRUE(mail->font().underline());
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), mail->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(mail, &enter);
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(mail, &leave);
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

}  // namespace
}  // namespace cs::gui
