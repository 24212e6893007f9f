#include "dialogs/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/common/pixel_font.h"
#include "dialogs/common/window_placement.h"
#include "dialogs/sponsor_logos.h"
#include "dialogs/url_label.h"
#include "generated/program_version.h"

namespace cs::gui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent), openLink_(DesktopLinkOpener()) {
  BuildLayout();
  connect(webLink1_, &UrlLabel::clicked, this, [this] { openLink_(WebLinkUrl(webLink1_->url())); });
  connect(webLink2_, &UrlLabel::clicked, this, [this] { openLink_(WebLinkUrl(webLink2_->url())); });
  connect(mailLink_, &UrlLabel::clicked, this, [this] { openLink_(MailLinkUrl(mailLink_->url())); });
  connect(lowerLogo_, &UrlLabel::clicked, this, &AboutWindow::lowerLogoClicked);
  connect(upperLogo_, &UrlLabel::clicked, this, &AboutWindow::upperLogoClicked);
  connect(okButton_, &QPushButton::clicked, this, &AboutWindow::okClicked);
}

void AboutWindow::BuildLayout() {
  setWindowTitle(QString::fromLatin1(cs::kWindowCaption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(370, 199);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));

  const auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  titleLabel_ = new QLabel(QString::fromLatin1(cs::kAboutTitle), this);
  titleLabel_->setFont(ArialPx(15));
  titleLabel_->move(112, 8);
  titleLabel_->adjustSize();
  label(QStringLiteral("Contact:"), 128, 40);
  label(QStringLiteral("Sponsored by:"), 152, 72);
  label(QStringLiteral("&"), 184, 136)->setTextFormat(Qt::PlainText);

  QFont linkFont = font();
  linkFont.setUnderline(true);
  const auto link = [&](const char* name, const char* address, int x, int y) {
    auto* l = new UrlLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(linkFont);
    l->setUrl(QString::fromLatin1(address));
    l->setText(QString::fromLatin1(address));
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  mailLink_ = link("RUrllabel3", kContactMail, 176, 40);
  // Outside the client area: never seen, they only carry the logos' addresses.
  webLink1_ = link("RUrllabel1", kWebLink1, 488, 120);
  webLink2_ = link("RUrllabel2", kWebLink2, 488, 184);

  const auto logo = [this](const char* name, const QPixmap& picture, QRect place) {
    auto* l = new UrlLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(picture);
    l->setGeometry(place);
    return l;
  };
  upperLogo_ = logo("Image7", SponsorTwoLogo(), QRect(6, 88, 357, 43));
  lowerLogo_ = logo("Image9", SponsorOneLogo(), QRect(102, 151, 173, 44));

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Button1"));
  okButton_->setGeometry(328, 168, 35, 25);
}

QUrl AboutWindow::WebLinkUrl(const QString& address) { return QUrl(QStringLiteral("http://") + address); }

QUrl AboutWindow::MailLinkUrl(const QString& address) {
  return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?Subject="));
}

void AboutWindow::lowerLogoClicked() { emit webLink1_->clicked(); }
void AboutWindow::upperLogoClicked() { emit webLink2_->clicked(); }
void AboutWindow::okClicked() { accept(); }

void AboutWindow::reject() { done(QDialog::Accepted); }

void AboutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
}

}  // namespace cs::gui
