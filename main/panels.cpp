/*
 * Builds the small widgets of the main window: filled panels, plain-text labels with optional grey
 * shadows, flat buttons and the wait panel. The factory functions give each new widget to the
 * parent passed in, so Qt frees it with that parent and callers keep bare pointers. Text set
 * through SetLabelText refits the label, which the shadow pairs and the free-space display rely on
 * when their wording changes.
 */
#include "main/panels.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace cs::gui {

FillPanel::FillPanel(const QColor& colour, QWidget* parent) : QWidget(parent) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
  // A plain child widget lets its parent show through unless this is on, so the palette colour
  // alone would not appear.
  setAutoFillBackground(true);
}

void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QLabel* MakePlainLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y, const QColor& colour,
                  const QFont& font) {
  auto* label = MakePlainLabel(parent);
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setContentsMargins(0, 0, 0, 0);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
  label->move(x, y);
  // The text goes in last because adjustSize measures with the font and margins set above.
  SetLabelText(label, text);
  return label;
}

void ShadowedLabel::SetText(const QString& text) const {
  SetLabelText(label, text);
  SetLabelText(shadow, text);
}

namespace {
// Where the free-space label lies from the caption when both show, taken the
// first time the caption is hidden.
constexpr const char* kOffsetFromCaption = "cartshelfOffsetFromCaption";

// The first call stores the distance between the two labels, so both must still lie at their
// side-by-side places then. With the caption at (600, 10) and the label at (680, 10) it keeps (80,
// 0): without a disk the label moves to (600, 10), with one back to (680, 10). Measuring again
// after the move would give (0, 0) and lose the way back.
void PlaceBesideCaption(QLabel* label, const QLabel* caption, bool inCaptionsPlace) {
  if (!label->property(kOffsetFromCaption).isValid()) {
    label->setProperty(kOffsetFromCaption, label->pos() - caption->pos());
  }
  const QPoint offset = inCaptionsPlace ? QPoint() : label->property(kOffsetFromCaption).toPoint();
  label->move(caption->pos() + offset);
}
}  // namespace

void ShowZipDriveSpace(const ShadowedLabel& caption, const ShadowedLabel& freeSpace, bool diskPresent,
                       const QString& freeText, const QString& noDiskText) {
  freeSpace.SetText(diskPresent ? freeText : noDiskText);
  // Without a caption only the text changes; a caption that has a label must have its shadow too,
  // which is used unchecked.
  if (caption.label == nullptr) return;
  PlaceBesideCaption(freeSpace.label, caption.label, !diskPresent);
  PlaceBesideCaption(freeSpace.shadow, caption.shadow, !diskPresent);
  caption.label->setVisible(diskPresent);
  caption.shadow->setVisible(diskPresent);
}

ShadowedLabel MakeShadowedLabel(QWidget* parent, const QString& objectName, const QString& shadowName,
                                const QString& text, int x, int y) {
  ShadowedLabel pair;
  pair.shadow = MakeLabel(parent, shadowName, text, x + 3, y + 3, QColor(kGrey));
  pair.label = MakeLabel(parent, objectName, text, x, y);
  pair.shadow->stackUnder(pair.label);
  return pair;
}

namespace {
// A flat button paints no frame of its own, so the one with the keyboard focus
// draws the style's focus rectangle inside its edge.
class FlatButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
};
}  // namespace

QToolButton* MakeFlatButton(QWidget* parent, const QString& objectName, const QString& caption, const QRect& place,
                            const QFont& font) {
  auto* button = new FlatButton(parent);
  button->setObjectName(objectName);
  button->setText(caption);
  button->setAutoRaise(true);
  button->setFont(font);
  button->setFocusPolicy(Qt::TabFocus);  // Tab reaches it; a click leaves the focus in the list
  button->setGeometry(place);
  return button;
}

QPixmap UpdatePicture() {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 96, 0), 2));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: the arc
  // starts at 60 degrees and sweeps 280, to 340, leaving an 80 degree gap on the right.
  painter.drawArc(QRectF(2, 2, 8, 8), 60 * 16, 280 * 16);
  QPainterPath head;  // arrow head at the open end of the arc
  head.moveTo(6.5, 0);
  head.lineTo(10.5, 2.5);
  head.lineTo(6.5, 5.5);
  head.closeSubpath();
  painter.fillPath(head, QColor(0, 96, 0));
  return picture;
}

QToolButton* MakeUpdateButton(QWidget* parent, const QString& objectName, int x, int y) {
  auto* button = MakeFlatButton(parent, objectName, QString(), QRect(x, y, 15, 14), ArialPx(11, false));
  button->setIcon(QIcon(UpdatePicture()));
  button->setIconSize(QSize(12, 12));
  button->setToolTip(QStringLiteral("Update"));
  button->raise();
  return button;
}

QFrame* MakeWaitPanel(QWidget* parent) {
  auto* wait = new QFrame(parent);
  wait->setObjectName(QStringLiteral("wait"));
  wait->setFrameStyle(QFrame::Panel | QFrame::Raised);
  wait->setLineWidth(1);
  wait->setAutoFillBackground(true);
  wait->setGeometry(216, 160, 185, 41);
  auto* caption = MakePlainLabel(wait, QStringLiteral("please wait..."));
  caption->setObjectName(QStringLiteral("waitcaption"));
  caption->setFont(ArialPx(16));
  caption->setAlignment(Qt::AlignCenter);
  caption->setGeometry(wait->rect());
  wait->hide();
  return wait;
}

// The panel is borrowed and must outlive the scope. Raising it keeps siblings from covering it,
// and repaint() paints before it returns, where update() would wait for the event loop.
WaitPanelScope::WaitPanelScope(QWidget* waitPanel, QWidget* window) : wait_(waitPanel) {
  wait_->raise();
  wait_->show();
  window->repaint();
}

WaitPanelScope::~WaitPanelScope() { wait_->hide(); }

}  // namespace cs::gui
