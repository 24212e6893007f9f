/*
 * Builds the child widgets of the transfer panel once, at fixed pixel places, and updates them
 * from progress snapshots. Show carries nothing over between calls: each snapshot sets the bar,
 * the labels and the button afresh. A click on Cancel only emits CancelClicked; the button goes
 * grey when a later snapshot says that the stop was requested.
 */
#include "main/transfer_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/platform/paths.h"
#include "ui/pixel_font.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

constexpr int kBarSteps = 1000;

QLabel* PanelLabel(QWidget* parent, const char* objectName, const QRect& place, const QFont& font,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setTextFormat(Qt::PlainText);  // a file name is never markup
  label->setFont(font);
  label->setAlignment(alignment);
  label->setGeometry(place);
  return label;
}

}  // namespace

TransferPanel::TransferPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("transferwait"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
  // The ROM list spans 111..505 x 23..331; the panel sits over its middle.
  setGeometry(143, 118, 330, 118);

  PanelLabel(this, "transfercaption", QRect(10, 6, 310, 20), ArialPx(16))->setText(QStringLiteral("please wait..."));
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("transferbar"));
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  bar_->setGeometry(10, 30, 310, 16);
  const QFont small = ArialPx(12);
  file_ = PanelLabel(this, "transferfile", QRect(10, 50, 310, 16), small);
  bytes_ = PanelLabel(this, "transferbytes", QRect(10, 68, 200, 16), small);
  timeLeft_ = PanelLabel(this, "transferleft", QRect(210, 68, 110, 16), small, Qt::AlignRight | Qt::AlignVCenter);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("transfercancel"));
  cancel_->setFont(ArialPx(12));
  cancel_->setGeometry(240, 88, 80, 24);
  connect(cancel_, &QPushButton::clicked, this, &TransferPanel::CancelClicked);
  // A child widget appears together with its parent unless it was hidden explicitly, so without
  // this the panel would show up with the window.
  hide();
}

void TransferPanel::Show(const ProgressSnapshot& snapshot) {
  // A total of 0 must not reach the division: the quotient would be NaN or infinite, which has no
  // int value.
  const double share = snapshot.bytesTotal == 0
                           ? 0.0
                           : static_cast<double>(snapshot.bytesDone) / static_cast<double>(snapshot.bytesTotal);
  // The bar takes int values, which large byte counts would overflow, hence the fixed scale. The
  // cast cuts off: 2 of 3 bytes give 666.
  bar_->setValue(static_cast<int>(share * kBarSteps));
  file_->setText(FromBytes(FileNamePart(snapshot.file)));
  bytes_->setText(FromBytes(ByteCountText(snapshot.bytesDone) + " of " + ByteCountText(snapshot.bytesTotal)));
  timeLeft_->setText(snapshot.secondsLeft ? FromBytes(DurationText(*snapshot.secondsLeft) + " left") : QString());
  cancel_->setEnabled(!snapshot.stopRequested);
}

}  // namespace cs::gui
