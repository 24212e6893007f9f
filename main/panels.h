#pragma once
// Small painted pieces of the main window: the fonts, the black frame panels,
// the grey shadow panel and labels, the "please wait..." panel and the picture
// of the small "Update" buttons.
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include "ui/colours.h"
#include "ui/pixel_font.h"

class QToolButton;

namespace cs::gui {

// A panel filled with one colour: black under a list (the list sits at 1,1 and
// leaves a one-pixel frame), grey behind the zip list as its shadow.
class FillPanel : public QWidget {
 public:
  FillPanel(const QColor& colour, QWidget* parent);
};

// A label that shows its text as plain text: names and messages are never
// read as markup (no formatting, no pictures, no links they might spell).
QLabel* MakePlainLabel(QWidget* parent, const QString& text = QString());

// A plain-text label that sizes itself to its text, on a transparent background.
QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y,
                  const QColor& colour = Qt::black, const QFont& font = ArialPx(15));

// A label with a grey copy of itself drawn 3 pixels right and down behind it.
struct ShadowedLabel {
  QLabel* label = nullptr;
  QLabel* shadow = nullptr;
  void SetText(const QString& text) const;
};
ShadowedLabel MakeShadowedLabel(QWidget* parent, const QString& objectName, const QString& shadowName,
                                const QString& text, int x, int y);

// The zip drive's caption pair ("ZipDrive") and its free-space pair beside it:
// the free space when a disk is there; with none, the caption is hidden and
// the free-space pair stands in its place with noDiskText, so a missing card
// never reads like a full one.
void ShowZipDriveSpace(const ShadowedLabel& caption, const ShadowedLabel& freeSpace, bool diskPresent,
                       const QString& freeText, const QString& noDiskText);

// Sets a label's text and fits the label to it.
void SetLabelText(QLabel* label, const QString& text);

// A flat button with a caption.
QToolButton* MakeFlatButton(QWidget* parent, const QString& objectName, const QString& caption, const QRect& place,
                            const QFont& font);

// The small flat "Update" button in a list's heading row.
QToolButton* MakeUpdateButton(QWidget* parent, const QString& objectName, int x, int y);

// The picture of the "Update" buttons: a round arrow.
QPixmap UpdatePicture();

// The raised "please wait..." panel, hidden until long work shows it.
QFrame* MakeWaitPanel(QWidget* parent);

// Shows the wait panel and repaints the whole window at once (the work that
// follows blocks the event loop); hides it when the scope ends, also when the
// work throws.
class WaitPanelScope {
 public:
  WaitPanelScope(QWidget* waitPanel, QWidget* window);
  ~WaitPanelScope();
  WaitPanelScope(const WaitPanelScope&) = delete;
  WaitPanelScope& operator=(const WaitPanelScope&) = delete;

 private:
  QWidget* wait_;
};

}  // namespace cs::gui
