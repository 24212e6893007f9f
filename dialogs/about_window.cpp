/*
 * Runs a fixed-size about dialog with program facts in plain text, a clickable licence address and
 * an OK button. The constructor lays out the controls, then wires their signals; a click on the
 * address goes through the replaceable openLink_. The button and a dismissal both end it with an
 * accepted result.
 */
#include "dialogs/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/url_label.h"
#include "generated/program_version.h"
#include "ui/pixel_font.h"
#include "ui/window_placement.h"

namespace cs::gui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent), openLink_(DesktopLinkOpener()) {
  // Must come before the connects: the control pointers are null until BuildLayout fills them.
  BuildLayout();
  // The opener is looked up at click time, so one set after construction is used.
  connect(licenseLink_, &UrlLabel::Clicked, this, [this] { openLink_(QUrl(licenseLink_->Url())); });
  connect(okButton_, &QPushButton::clicked, this, &AboutWindow::OkClicked);
}

void AboutWindow::BuildLayout() {
  setWindowTitle(QString::fromLatin1(cs::kWindowCaption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(370, 199);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));

  // Plain text: nothing here is read as markup.
  const auto label = [this](const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  titleLabel_ = label("title", QString::fromLatin1(cs::kAboutTitle), 112, 8);
  // The helper sized this label for the window's font, so the larger change of font needs a second
  // adjustSize.
  titleLabel_->setFont(ArialPx(15));
  titleLabel_->adjustSize();
  nameLabel_ = label("name", QString::fromLatin1(cs::kProgramName), 24, 44);
  versionLabel_ = label("version", QStringLiteral("Version ") + QString::fromLatin1(cs::kProgramVersion), 24, 64);
  licenseLabel_ = label("license", QStringLiteral("Licence: ") + QString::fromLatin1(cs::kProgramLicense), 24, 84);
  creditLabel_ = label("credit", QString::fromLatin1(kCreditLine), 24, 136);

  QFont linkFont = font();
  linkFont.setUnderline(true);
  licenseLink_ = new UrlLabel(this);
  licenseLink_->setObjectName(QStringLiteral("licenseLink"));
  licenseLink_->setFont(linkFont);
  licenseLink_->SetUrl(QString::fromLatin1(kLicenseTextAddress));
  licenseLink_->setText(QString::fromLatin1(kLicenseTextAddress));
  licenseLink_->move(24, 104);
  licenseLink_->adjustSize();

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Button1"));
  okButton_->setGeometry(328, 168, 35, 25);
}

void AboutWindow::OkClicked() { accept(); }

// QDialog's own reject() would end with Rejected, letting a caller tell Escape from OK.
void AboutWindow::reject() { done(QDialog::Accepted); }

void AboutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show centres; later ones leave the window where the user moved it.
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
}

}  // namespace cs::gui
