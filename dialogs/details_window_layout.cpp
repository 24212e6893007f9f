// Controls of the details window at their fixed places.
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/button_icons.h"
#include "dialogs/details_window.h"
#include "dialogs/fixed_lines_label.h"
#include "dialogs/format_buttons.h"
#include "dialogs/placeholder_pictures.h"
#include "dialogs/rom_check_runner.h"
#include "dialogs/url_label.h"
#include "ui/pixel_font.h"

namespace cs::gui {

namespace {

// Lucida Console where it is installed, the system's fixed-pitch font elsewhere.
QFont CheatFont() {
  QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                   ? QFont(QStringLiteral("Lucida Console"))
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  font.setBold(false);
  return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QRect& place) {
  // The raised frame sits around the picture so the picture keeps its full size.
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  frame->setGeometry(place.adjusted(-1, -1, 1, 1));
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setGeometry(place);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return picture;
}

QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QRect& place, const QIcon& icon,
                            const QString& toolTip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setIcon(icon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(toolTip);
  return button;
}

}  // namespace

void DetailsWindow::BuildControls() {
  setFont(ArialPx(15, true));

  // The note comes first so that it is first in the tab order.
  note_ = new QTextEdit(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setGeometry(347, 24, 273, 377);
  note_->setFont(ArialPx(12, false));
  note_->document()->setDefaultFont(ArialPx(12, false));
  note_->setLineWrapMode(QTextEdit::NoWrap);
  note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note_->setAcceptRichText(true);

  cheats_ = new QPlainTextEdit(this);
  cheats_->setObjectName(QStringLiteral("zcc"));
  cheats_->setGeometry(9, 264, 295, 137);
  cheats_->setFont(CheatFont());
  cheats_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  cheats_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cheats_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabOrder(note_, cheats_);

  const QFont boldItalic = ArialPx(15, true, true);
  // Six lines in 102 pixels, five in 85: one line every 17 pixels.
  constexpr int kLinePitch = 17;
  captionsLabel_ =
      new FixedLinesLabel(QStringLiteral("RomName:\nCountry:\nSize:\nFiles:\nFilename:\nLink:"), kLinePitch, this);
  captionsLabel_->setObjectName(QStringLiteral("Label1"));
  captionsLabel_->setGeometry(12, 8, 80, 102);
  captionsLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  captionsLabel_->setFont(boldItalic);

  info_ = new FixedLinesLabel(QStringLiteral("-\n-\n-\n-\n-"), kLinePitch, this);
  info_->setObjectName(QStringLiteral("info"));
  info_->setGeometry(100, 8, 236, 85);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setFont(boldItalic);

  // The check answers after the fill, in the free right end of the size line,
  // so the block keeps its lines and places.
  checkLine_ = new FixedLinesLabel(QString(), kLinePitch, this);
  checkLine_->setObjectName(QStringLiteral("romcheck"));
  checkLine_->setGeometry(146, 8 + 2 * kLinePitch, 190, kLinePitch);
  checkLine_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  checkLine_->setFont(ArialPx(12, true));
  checkRunner_ = new RomCheckRunner(this);
  connect(checkRunner_, &RomCheckRunner::Finished, this, [this](const QString& text) {
    checkLine_->setText(text);
    checkLine_->setToolTip(text);
  });

  linkLabel_ = new UrlLabel(this);
  linkLabel_->setObjectName(QStringLiteral("romurl"));
  linkLabel_->setGeometry(100, 93, 236, 18);
  connect(linkLabel_, &UrlLabel::clicked, this, &DetailsWindow::linkClicked);

  buttons_[4] = MakeFlatButton(this, "SpeedButton5", QRect(35, 93, 23, 16), QIcon(), tr("Edit link"));
  buttons_[4]->setText(QStringLiteral("..."));
  QPalette blue = buttons_[4]->palette();
  blue.setColor(QPalette::ButtonText, Qt::blue);
  buttons_[4]->setPalette(blue);

  boxartPicture_ = MakePicture(this, "Image1", QRect(8, 120, kBoxartWidth, kBoxartHeight));
  screenPicture_ = MakePicture(this, "Image2", QRect(176, 120, kScreenWidth, kScreenHeight));

  cheatsLabel_ = MakeLabel(this, "Label3", QStringLiteral("ZCC-Cheats"));
  cheatsLabel_->move(11, 248);
  cheatsLabel_->adjustSize();

  // The caption leaves the rest of its line free above the cheat list and its buttons.
  saveTypeLine_ = MakeLabel(this, "savetype", QString());
  saveTypeLine_->setGeometry(104, 248, 232, 16);
  saveTypeLine_->setFont(ArialPx(12, false));
  saveTypeLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  buttons_[3] = MakeFlatButton(this, "SpeedButton4", QRect(308, 265, 23, 22), NewPageIcon(), tr("New cheat"));
  buttons_[2] = MakeFlatButton(this, "SpeedButton3", QRect(308, 289, 23, 22), DiskIcon(), tr("Save cheats"));

  noteLabel_ = MakeLabel(this, "Label2", QStringLiteral("Note"));
  noteLabel_->move(347, 8);
  noteLabel_->adjustSize();

  formatButtons_ = new FormatButtons(note_, this);
  static const std::pair<FormatKind, int> kFormatPlaces[] = {
      {FormatKind::Bold, 24},        {FormatKind::Italic, 48},     {FormatKind::Underline, 72},
      {FormatKind::StrikeOut, 96},   {FormatKind::AlignLeft, 128}, {FormatKind::AlignCenter, 152},
      {FormatKind::AlignRight, 176}, {FormatKind::Bullet, 208},
  };
  for (const auto& [kind, y] : kFormatPlaces) formatButtons_->button(kind)->setGeometry(623, y, 23, 22);

  buttons_[0] = MakeFlatButton(this, "SpeedButton1", QRect(623, 240, 23, 22), PrinterIcon(), tr("Print note"));
  buttons_[1] = MakeFlatButton(this, "SpeedButton2", QRect(623, 264, 23, 22), DiskIcon(), tr("Save note"));

  // The placeholders are hidden pictures outside the client area.
  noArtPicture_ = new QLabel(this);
  noArtPicture_->setObjectName(QStringLiteral("pic_noart"));
  noArtPicture_->setPixmap(NoArtPicture());
  noArtPicture_->setGeometry(700, 0, kBoxartWidth, kBoxartHeight);
  noArtPicture_->hide();
  testCardPicture_ = new QLabel(this);
  testCardPicture_->setObjectName(QStringLiteral("testpic"));
  testCardPicture_->setPixmap(TestCardPicture());
  testCardPicture_->setGeometry(700, 120, kScreenWidth, kScreenHeight);
  testCardPicture_->hide();

  connect(buttons_[0], &QToolButton::clicked, this, &DetailsWindow::printNoteClicked);
  connect(buttons_[1], &QToolButton::clicked, this, &DetailsWindow::saveNoteClicked);
  connect(buttons_[2], &QToolButton::clicked, this, &DetailsWindow::saveCheatsClicked);
  connect(buttons_[3], &QToolButton::clicked, this, &DetailsWindow::newCheatClicked);
  connect(buttons_[4], &QToolButton::clicked, this, &DetailsWindow::editLinkClicked);
}

}  // namespace cs::gui
