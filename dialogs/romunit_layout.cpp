// Controls of the details window at their fixed places.
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/button_icons.h"
#include "dialogs/pixel_font.h"
#include "dialogs/fixed_lines_label.h"
#include "dialogs/format_buttons.h"
#include "dialogs/placeholder_pictures.h"
#include "dialogs/romunit.h"
#include "dialogs/url_label.h"

namespace cs::gui {

namespace {

// Lucida Console where it is installed, the system's fixed-pitch font elsewhere.
QFont CheatFont() {
  // Qt quietly puts another font in place of a family that is not installed, so the list of
  // families is asked before the name is used.
  QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                   ? QFont(QStringLiteral("Lucida Console"))
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // A size in pixels replaces the size the system font came with, so the text keeps to the fixed
  // pixel places of the window.
  font.setPixelSize(12);
  font.setBold(false);
  return font;
}

// Sets no place or size: the caller moves the label and calls adjustSize. Plain text keeps a
// caption from being read as markup.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Returns the picture alone; the frame is its sibling and is deleted by the parent. Of two
// siblings the later one lies on top, so the frame is made first and the picture covers its
// middle.
QLabel* MakePicture(QWidget* parent, const char* name, const QRect& place) {
  // The raised frame sits around the picture so the picture keeps its full size.
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  // One more pixel on each side holds the one-pixel line: a picture at (8, 120) gets its frame at
  // (7, 119), two pixels wider and higher than itself.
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
  // A click leaves the keyboard focus, and so the text cursor, in the editor where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(toolTip);
  return button;
}

}  // namespace

// Fills the window's control members with children that Qt deletes along with the window. Order
// counts here: the note must exist before the format buttons that take it, the buttons before
// their signals are connected, and a control that overlaps another must be made after it to lie on
// top.
void Trom::BuildControls() {
  // Children without a font of their own, such as Label2 and Label3, inherit this one, and their
  // adjustSize measures the text with it.
  setFont(ArialPx(15, true));

  // The note comes first so that it is first in the tab order.
  note_ = new QTextEdit(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setGeometry(347, 24, 273, 377);
  note_->setFont(ArialPx(12, false));
  note_->document()->setDefaultFont(ArialPx(12, false));
  // Long lines run on to the right instead of breaking, so the note needs its horizontal scroll
  // bar.
  note_->setLineWrapMode(QTextEdit::NoWrap);
  note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note_->setAcceptRichText(true);

  zcc_ = new QPlainTextEdit(this);
  zcc_->setObjectName(QStringLiteral("zcc"));
  zcc_->setGeometry(9, 264, 295, 137);
  zcc_->setFont(CheatFont());
  // Lines wrap at the edge of the box, so nothing is cut off sideways although both scroll bars
  // are off.
  zcc_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  zcc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  zcc_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabOrder(note_, zcc_);

  const QFont boldItalic = ArialPx(15, true, true);
  // Six lines in 102 pixels, five in 85: one line every 17 pixels.
  constexpr int kLinePitch = 17;
  label1_ = new FixedLinesLabel(QStringLiteral("RomName:\nCountry:\nSize:\nFiles:\nFilename:\nLink:"), kLinePitch, this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(12, 8, 80, 102);
  label1_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label1_->setFont(boldItalic);

  // Five values stand beside the first five captions. The sixth caption, "Link:", starts at 8 + 5
  // * 17 = 93, which is the top of the link label and of its edit button.
  info_ = new FixedLinesLabel(QStringLiteral("-\n-\n-\n-\n-"), kLinePitch, this);
  info_->setObjectName(QStringLiteral("info"));
  info_->setGeometry(100, 8, 236, 85);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setFont(boldItalic);

  romurl_ = new UrlLabel(this);
  romurl_->setObjectName(QStringLiteral("romurl"));
  romurl_->setGeometry(100, 93, 236, 18);
  connect(romurl_, &UrlLabel::clicked, this, &Trom::romurlClick);

  // Lies within the area of label1_, left of the right-aligned "Link:", and gets its clicks
  // because it is made later. Indexes are one less than the number in the object name:
  // SpeedButton5 is speedButtons_[4].
  speedButtons_[4] = MakeFlatButton(this, "SpeedButton5", QRect(35, 93, 23, 16), QIcon(), tr("Edit link"));
  // A tool button shows its text when its icon is empty, as it is here.
  speedButtons_[4]->setText(QStringLiteral("..."));
  QPalette blue = speedButtons_[4]->palette();
  blue.setColor(QPalette::ButtonText, Qt::blue);
  speedButtons_[4]->setPalette(blue);

  image1_ = MakePicture(this, "Image1", QRect(8, 120, kBoxartWidth, kBoxartHeight));
  image2_ = MakePicture(this, "Image2", QRect(176, 120, kScreenWidth, kScreenHeight));

  label3_ = MakeLabel(this, "Label3", QStringLiteral("ZCC-Cheats"));
  label3_->move(11, 248);
  label3_->adjustSize();

  speedButtons_[3] = MakeFlatButton(this, "SpeedButton4", QRect(308, 265, 23, 22), NewPageIcon(), tr("New cheat"));
  speedButtons_[2] = MakeFlatButton(this, "SpeedButton3", QRect(308, 289, 23, 22), DiskIcon(), tr("Save cheats"));

  label2_ = MakeLabel(this, "Label2", QStringLiteral("Note"));
  label2_->move(347, 8);
  label2_->adjustSize();

  formatButtons_ = new FormatButtons(note_, this);
  // Top edges of the format buttons: 24 pixels apart within a group, 32 where a new group starts
  // (96 to 128, 176 to 208). The print button at 240 and the save button at 264 carry on the same
  // column.
  static const std::pair<FormatKind, int> kFormatPlaces[] = {
      {FormatKind::Bold, 24},         {FormatKind::Italic, 48},      {FormatKind::Underline, 72},
      {FormatKind::StrikeOut, 96},    {FormatKind::AlignLeft, 128},  {FormatKind::AlignCenter, 152},
      {FormatKind::AlignRight, 176},  {FormatKind::Bullet, 208},
  };
  for (const auto& [kind, y] : kFormatPlaces) formatButtons_->button(kind)->setGeometry(623, y, 23, 22);

  speedButtons_[0] = MakeFlatButton(this, "SpeedButton1", QRect(623, 240, 23, 22), PrinterIcon(), tr("Print note"));
  speedButtons_[1] = MakeFlatButton(this, "SpeedButton2", QRect(623, 264, 23, 22), DiskIcon(), tr("Save note"));

  // The placeholders are hidden pictures outside the client area.
  picNoart_ = new QLabel(this);
  picNoart_->setObjectName(QStringLiteral("pic_noart"));
  picNoart_->setPixmap(NoArtPicture());
  picNoart_->setGeometry(700, 0, kBoxartWidth, kBoxartHeight);
  // Hidden explicitly, since child widgets are otherwise shown together with their window.
  picNoart_->hide();
  testpic_ = new QLabel(this);
  testpic_->setObjectName(QStringLiteral("testpic"));
  testpic_->setPixmap(TestCardPicture());
  testpic_->setGeometry(700, 120, kScreenWidth, kScreenHeight);
  testpic_->hide();

  connect(speedButtons_[0], &QToolButton::clicked, this, &Trom::SpeedButton1Click);
  connect(speedButtons_[1], &QToolButton::clicked, this, &Trom::SpeedButton2Click);
  connect(speedButtons_[2], &QToolButton::clicked, this, &Trom::SpeedButton3Click);
  connect(speedButtons_[3], &QToolButton::clicked, this, &Trom::SpeedButton4Click);
  connect(speedButtons_[4], &QToolButton::clicked, this, &Trom::SpeedButton5Click);
}

}  // namespace cs::gui
