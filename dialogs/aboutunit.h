#pragma once
// The about window: program name and version, a contact mail link and two
// sponsor logos that open the sponsors' web sites. Created hidden once and
// shown modally by the main window's About button; closing it by any means
// counts as OK.
#include <QDialog>
#include <QUrl>

#include "dialogs/window_hooks.h"

class QLabel;
class QPushButton;

namespace cs::gui {

class UrlLabel;

// The addresses behind the window's links. Web links are kept without their
// scheme, which is added when one is opened.
inline constexpr const char* kContactMail = "contact@example.org";
inline constexpr const char* kWebLink1 = "www.example.org/sponsor-one";
inline constexpr const char* kWebLink2 = "www.example.org/sponsor-two";

class Tabout : public QDialog {
  Q_OBJECT
 public:
  explicit Tabout(QWidget* parent = nullptr);

  // QDesktopServices::openUrl unless replaced.
  void setLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

  // Event handlers.
  void Image9Click();  // lower logo: web link 1
  void Image7Click();  // upper logo: web link 2
  void Button1Click();

  // What a click on each link label hands to the desktop.
  static QUrl WebLinkUrl(const QString& address);
  static QUrl MailLinkUrl(const QString& address);

  // Controls.
  QLabel* Label1() const { return label1_; }
  UrlLabel* RUrllabel1() const { return url1_; }
  UrlLabel* RUrllabel2() const { return url2_; }
  UrlLabel* RUrllabel3() const { return url3_; }
  UrlLabel* Image7() const { return image7_; }
  UrlLabel* Image9() const { return image9_; }
  QPushButton* Button1() const { return button1_; }

 public slots:
  // Escape and the close box end the window like OK.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();

  LinkOpener openLink_;
  bool centred_ = false;
  QLabel* label1_ = nullptr;
  UrlLabel* url1_ = nullptr;
  UrlLabel* url2_ = nullptr;
  UrlLabel* url3_ = nullptr;
  UrlLabel* image7_ = nullptr;
  UrlLabel* image9_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace cs::gui
