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
  // The family is looked up by name first because a QFont made from a missing family silently
  // falls back to a substitute, which need not be fixed-pitch.
  QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                   ? QFont(QStringLiteral("Lucida Console"))
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // A size in pixels, not points, keeps the text in proportion to the pixel geometry of the
  // controls at every screen resolution.
  font.setPixelSize(12);
  font.setBold(false);
  return font;
}

// Sets no place; the caller does that. Plain text format keeps Qt from reading a text with angle
// brackets as rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Makes two siblings, both owned by parent, and returns only the picture. The frame is created
// first so that the picture is stacked above it and is not covered.
QLabel* MakePicture(QWidget* parent, const char* name, const QRect& place) {
  // The raised frame sits around the picture so the picture keeps its full size.
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  // One pixel more on each side, the width of the frame's line: a picture at (8, 120) gets a frame
  // that starts at (7, 119).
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
  // Without focus, a click leaves the keyboard focus in the editor the user was typing in, and the
  // button stays out of the tab order.
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(toolTip);
  return button;
}

}  // namespace

// Creates the controls as children of the window, which deletes them, and stores their pointers in
// the parts. The boxart and screen pointers are null until it has run. Creation order matters:
// later siblings lie above earlier ones where they overlap, and it gives the default tab order.
void DetailsWindow::BuildControls() {
  setFont(ArialPx(15, true));

  // The note comes first so that it is first in the tab order.
  QTextEdit* note = new QTextEdit(this);
  note_.edit = note;
  note->setObjectName(QStringLiteral("note"));
  note->setGeometry(347, 24, 273, 377);
  note->setFont(ArialPx(12, false));
  // Text that carries no font of its own is laid out in the document's default font, so this is
  // set along with the widget's font.
  note->document()->setDefaultFont(ArialPx(12, false));
  // Long note lines run on to the right and are reached by scrolling; the cheat list below wraps
  // instead and shows no scroll bars.
  note->setLineWrapMode(QTextEdit::NoWrap);
  note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note->setAcceptRichText(true);

  QPlainTextEdit* cheats = new QPlainTextEdit(this);
  cheats_.edit = cheats;
  cheats->setObjectName(QStringLiteral("zcc"));
  cheats->setGeometry(9, 264, 295, 137);
  cheats->setFont(CheatFont());
  cheats->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  cheats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cheats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabOrder(note, cheats);

  const QFont boldItalic = ArialPx(15, true, true);
  // Six lines in 102 pixels, five in 85: one line every 17 pixels.
  constexpr int kLinePitch = 17;
  // Six captions of 17 pixels fill the height of 102. The values beside them start at the same top
  // with the same pitch, so line n of one label is level with line n of the other.
  info_.captions =
      new FixedLinesLabel(QStringLiteral("RomName:\nCountry:\nSize:\nFiles:\nFilename:\nLink:"), kLinePitch, this);
  info_.captions->setObjectName(QStringLiteral("Label1"));
  info_.captions->setGeometry(12, 8, 80, 102);
  info_.captions->setAlignment(Qt::AlignRight | Qt::AlignTop);
  info_.captions->setFont(boldItalic);

  // Only five lines: the sixth, "Link:", has its value in a separate label at 8 + 5 * 17 = 93.
  info_.lines = new FixedLinesLabel(QStringLiteral("-\n-\n-\n-\n-"), kLinePitch, this);
  info_.lines->setObjectName(QStringLiteral("info"));
  info_.lines->setGeometry(100, 8, 236, 85);
  info_.lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_.lines->setFont(boldItalic);

  // The check answers after the fill, in the free right end of the size line,
  // so the block keeps its lines and places.
  QLabel* checkLine = new FixedLinesLabel(QString(), kLinePitch, this);
  info_.checkLine = checkLine;
  checkLine->setObjectName(QStringLiteral("romcheck"));
  // The third line, "Size:", starts at 8 + 2 * 17 = 42. The right edge, 146 + 190 = 336, is that
  // of the info label (100 + 236), which this one overlaps.
  checkLine->setGeometry(146, 8 + 2 * kLinePitch, 190, kLinePitch);
  checkLine->setAlignment(Qt::AlignRight | Qt::AlignTop);
  checkLine->setFont(ArialPx(12, true));
  info_.checkRunner = new RomCheckRunner(this);
  // The tool tip repeats the text, so an answer too long for the 190 pixels can still be read in
  // full.
  connect(info_.checkRunner, &RomCheckRunner::Finished, this, [checkLine](const QString& text) {
    checkLine->setText(text);
    checkLine->setToolTip(text);
  });

  info_.link = new UrlLabel(this);
  info_.link->setObjectName(QStringLiteral("romurl"));
  info_.link->setGeometry(100, 93, 236, 18);
  connect(info_.link, &UrlLabel::Clicked, this, &DetailsWindow::OpenLink);

  // Sits on the "Link:" line, in the free left part of the right-aligned captions. It must be
  // created after them to lie on top and get the clicks.
  QToolButton* editLink = MakeFlatButton(this, "SpeedButton5", QRect(35, 93, 23, 16), QIcon(), tr("Edit link"));
  info_.editLinkButton = editLink;
  // A tool button without an icon shows its text instead.
  editLink->setText(QStringLiteral("..."));
  QPalette blue = editLink->palette();
  blue.setColor(QPalette::ButtonText, Qt::blue);
  editLink->setPalette(blue);

  pictures_.boxart = MakePicture(this, "Image1", QRect(8, 120, kBoxartWidth, kBoxartHeight));
  pictures_.screen = MakePicture(this, "Image2", QRect(176, 120, kScreenWidth, kScreenHeight));
  pictures_.noArt = NoArtPicture();
  pictures_.testCard = TestCardPicture();

  cheats_.caption = MakeLabel(this, "Label3", QStringLiteral("ZCC-Cheats"));
  cheats_.caption->move(11, 248);
  // Measures the text in the font inherited from the window, so the window's font has to be set
  // before this.
  cheats_.caption->adjustSize();

  // The caption leaves the rest of its line free above the cheat list and its buttons.
  info_.saveTypeLine = MakeLabel(this, "savetype", QString());
  // Ends at 248 + 16 = 264, exactly where the cheat list begins.
  info_.saveTypeLine->setGeometry(104, 248, 232, 16);
  info_.saveTypeLine->setFont(ArialPx(12, false));
  info_.saveTypeLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  cheats_.newButton = MakeFlatButton(this, "SpeedButton4", QRect(308, 265, 23, 22), NewPageIcon(), tr("New cheat"));
  cheats_.saveButton = MakeFlatButton(this, "SpeedButton3", QRect(308, 289, 23, 22), DiskIcon(), tr("Save cheats"));

  note_.caption = MakeLabel(this, "Label2", QStringLiteral("Note"));
  note_.caption->move(347, 8);
  note_.caption->adjustSize();

  // Takes the note editor, which therefore has to exist by now.
  note_.formatButtons = new FormatButtons(note, this);
  // The y position of each button. Steps of 24 keep a group together and steps of 32 (96 to 128,
  // 176 to 208) separate the groups. The column at x 623 is 3 pixels right of the note, which ends
  // at 347 + 273 = 620.
  static const std::pair<FormatKind, int> kFormatPlaces[] = {
      {FormatKind::kBold, 24},        {FormatKind::kItalic, 48},     {FormatKind::kUnderline, 72},
      {FormatKind::kStrikeOut, 96},   {FormatKind::kAlignLeft, 128}, {FormatKind::kAlignCenter, 152},
      {FormatKind::kAlignRight, 176}, {FormatKind::kBullet, 208},
  };
  for (const auto& [kind, y] : kFormatPlaces) note_.formatButtons->Button(kind)->setGeometry(623, y, 23, 22);

  note_.printButton = MakeFlatButton(this, "SpeedButton1", QRect(623, 240, 23, 22), PrinterIcon(), tr("Print note"));
  note_.saveButton = MakeFlatButton(this, "SpeedButton2", QRect(623, 264, 23, 22), DiskIcon(), tr("Save note"));

  connect(note_.printButton, &QToolButton::clicked, this, &DetailsWindow::PrintNote);
  connect(note_.saveButton, &QToolButton::clicked, this, &DetailsWindow::SaveNote);
  connect(cheats_.saveButton, &QToolButton::clicked, this, &DetailsWindow::SaveCheats);
  // The window is the context object, so the connection ends with it and the captured pointer is
  // not used afterwards.
  connect(cheats_.newButton, &QToolButton::clicked, this, [this] { cheats_.AddCheat(); });
  connect(editLink, &QToolButton::clicked, this, &DetailsWindow::EditLink);
}

}  // namespace cs::gui
