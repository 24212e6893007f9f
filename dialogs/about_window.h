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

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // QDesktopServices::openUrl unless replaced.
  void setLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

  // Event handlers.
  void lowerLogoClicked();  // lower logo: web link 1
  void upperLogoClicked();  // upper logo: web link 2
  void okClicked();

  // What a click on each link label hands to the desktop.
  static QUrl WebLinkUrl(const QString& address);
  static QUrl MailLinkUrl(const QString& address);

  // Controls.
  QLabel* titleLabel() const { return titleLabel_; }
  UrlLabel* webLink1() const { return webLink1_; }
  UrlLabel* webLink2() const { return webLink2_; }
  UrlLabel* mailLink() const { return mailLink_; }
  UrlLabel* upperLogo() const { return upperLogo_; }
  UrlLabel* lowerLogo() const { return lowerLogo_; }
  QPushButton* okButton() const { return okButton_; }

 public slots:
  // Escape and the close box end the window like OK.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();

  LinkOpener openLink_;
  bool centred_ = false;
  QLabel* titleLabel_ = nullptr;
  UrlLabel* webLink1_ = nullptr;
  UrlLabel* webLink2_ = nullptr;
  UrlLabel* mailLink_ = nullptr;
  UrlLabel* upperLogo_ = nullptr;
  UrlLabel* lowerLogo_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace cs::gui
