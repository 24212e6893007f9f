/*
 * Runs a fixed-size about dialog with a mail link and two clickable logos. A logo holds no address
 * of its own: its click handler emits the clicked signal of a hidden link label, whose connection
 * builds the URL and passes it to openLink_. The mail label takes the same last step directly. OK
 * and dismissal both end the dialog as accepted.
 */
#include "dialogs/aboutunit.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/pixel_font.h"
#include "dialogs/sponsor_logos.h"
#include "dialogs/url_label.h"
#include "dialogs/window_look.h"

namespace cs::gui {

Tabout::Tabout(QWidget* parent) : QDialog(parent), openLink_(DesktopLinkOpener()) {
  BuildLayout();
  // These lambdas read the address and openLink_ when clicked, so a later setLinkOpener takes
  // effect. The two web connections also serve the logos and must stay although their labels are
  // out of sight.
  connect(url1_, &UrlLabel::clicked, this, [this] { openLink_(WebLinkUrl(url1_->url())); });
  connect(url2_, &UrlLabel::clicked, this, [this] { openLink_(WebLinkUrl(url2_->url())); });
  connect(url3_, &UrlLabel::clicked, this, [this] { openLink_(MailLinkUrl(url3_->url())); });
  connect(image9_, &UrlLabel::clicked, this, &Tabout::Image9Click);
  connect(image7_, &UrlLabel::clicked, this, &Tabout::Image7Click);
  connect(button1_, &QPushButton::clicked, this, &Tabout::Button1Click);
}

void Tabout::BuildLayout() {
  setWindowTitle(QStringLiteral("Cartshelf 64 V3.0b"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(370, 199);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));

  const auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  label1_ = new QLabel(QStringLiteral("CARTSHELF V3.0b"), this);
  label1_->setFont(ArialPx(15));
  label1_->move(112, 8);
  label1_->adjustSize();
  label(QStringLiteral("Contact:"), 128, 40);
  label(QStringLiteral("Sponsored by:"), 152, 72);
  label(QStringLiteral("&"), 184, 136)->setTextFormat(Qt::PlainText);

  QFont linkFont = font();
  linkFont.setUnderline(true);
  // The address is stored as the URL as well as shown, because the click handlers read url() and
  // not the text.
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
  url3_ = link("RUrllabel3", kContactMail, 176, 40);
  // Outside the client area: never seen, they only carry the logos' addresses.
  url1_ = link("RUrllabel1", kWebLink1, 488, 120);
  url2_ = link("RUrllabel2", kWebLink2, 488, 184);

  const auto logo = [this](const char* name, const QPixmap& picture, QRect place) {
    auto* l = new UrlLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(picture);
    l->setGeometry(place);
    return l;
  };
  image7_ = logo("Image7", SponsorTwoLogo(), QRect(6, 88, 357, 43));
  image9_ = logo("Image9", SponsorOneLogo(), QRect(102, 151, 173, 44));

  button1_ = new QPushButton(QStringLiteral("OK"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(328, 168, 35, 25);
}

// The scheme is put in front because QUrl would otherwise parse the bare address as a relative
// path.
QUrl Tabout::WebLinkUrl(const QString& address) { return QUrl(QStringLiteral("http://") + address); }

// Appends an empty subject as the query, so the address passed in must not carry a query already.
QUrl Tabout::MailLinkUrl(const QString& address) {
  return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?Subject="));
}

// Re-emits the click on the hidden label, so logo and label share one route to openLink_.
void Tabout::Image9Click() { emit url1_->clicked(); }
void Tabout::Image7Click() { emit url2_->clicked(); }
void Tabout::Button1Click() { accept(); }

// Replaces QDialog's Rejected result, so dismissal returns the same code as accept().
void Tabout::reject() { done(QDialog::Accepted); }

void Tabout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The flag keeps a reopened window where the user left it.
  if (!centred_) CentreOnScreen(this);
  centred_ = true;
}

}  // namespace cs::gui
