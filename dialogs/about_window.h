#pragma once
// The about window: the program's own facts (name, version, licence and a
// short credit line), with a link to the licence's text. Created hidden once
// and shown modally by the main window's About button; closing it by any
// means counts as OK.
#include <QDialog>
#include <QUrl>

#include "dialogs/window_hooks.h"

class QLabel;
class QPushButton;

namespace cs::gui {

class UrlLabel;

// Where the licence's full text is published (the package also ships it).
inline constexpr const char* kLicenseTextAddress = "https://www.gnu.org/licenses/gpl-3.0.html";

// The credit line under the facts.
inline constexpr const char* kCreditLine = "Free software by the Cartshelf 64 developers, built with Qt.";

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // QDesktopServices::openUrl unless replaced.
  void SetLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

  // Event handlers.
  void OkClicked();

  // Controls.
  QLabel* TitleLabel() const { return titleLabel_; }
  QLabel* NameLabel() const { return nameLabel_; }
  QLabel* VersionLabel() const { return versionLabel_; }
  QLabel* LicenseLabel() const { return licenseLabel_; }
  UrlLabel* LicenseLink() const { return licenseLink_; }
  QLabel* CreditLabel() const { return creditLabel_; }
  QPushButton* OkButton() const { return okButton_; }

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
  QLabel* nameLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* licenseLabel_ = nullptr;
  UrlLabel* licenseLink_ = nullptr;
  QLabel* creditLabel_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace cs::gui
