#pragma once
// Checks on how labels and boxes show their text (Qt suites only).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>
#include <QWidget>
#include <string>
#include <vector>

namespace cs::test {

// The label sets out its text character for character: its natural width
// covers the whole text in its font. Markup read as such would drop the tags
// from the line (and might load a picture a tag names).
inline bool ShowsTextAsTyped(const QLabel& label) {
  return label.sizeHint().width() >= QFontMetrics(label.font()).horizontalAdvance(label.text());
}

// The program draws at the scale QT_SCALE_FACTOR asks for (any, when unset),
// so a run of the checks per scale checks what it says.
inline bool DrawnAtTheScaleAskedFor() {
  const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
  return asked.isEmpty() || qFuzzyCompare(qApp->devicePixelRatio(), asked.toDouble());
}

namespace detail {

inline int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

inline std::string Describe(const QWidget& widget, const QString& text, int needs, int has) {
  return (widget.objectName().isEmpty() ? std::string(widget.metaObject()->className())
                                        : widget.objectName().toStdString()) +
         ": \"" + text.toStdString() + "\" needs " + std::to_string(needs) + " pixels, has " + std::to_string(has);
}

}  // namespace detail

// Every control of window that shows its text cut off, one description each:
// a label (not word-wrapped) whose widest line is wider than the label; a
// button whose caption is wider than the button; a drop-down box with an
// entry wider than its text field; a line edit whose text is wider than its
// field. Hidden controls show nothing and are left out.
inline std::vector<std::string> CutOffTexts(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->wordWrap() || label->text().isEmpty()) continue;
      const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
      const int needs = detail::WidestLine(metrics, label->text());
      if (needs > room) cut.push_back(detail::Describe(*label, label->text(), needs, room));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      QString caption = button->text();
      caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      if (caption.isEmpty()) continue;
      const int needs = metrics.horizontalAdvance(caption);
      if (needs > button->width()) cut.push_back(detail::Describe(*button, caption, needs, button->width()));
    } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(box);
      option.editable = box->isEditable();
      const int room =
          box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
      for (int i = 0; i < box->count(); ++i) {
        const int needs = metrics.horizontalAdvance(box->itemText(i));
        if (needs > room) cut.push_back(detail::Describe(*box, box->itemText(i), needs, room));
      }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
      const QMargins margins = edit->textMargins();
      // The frame and the text's own inner margin take a few pixels each side.
      const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
      const int needs = metrics.horizontalAdvance(text);
      if (needs > room) cut.push_back(detail::Describe(*edit, text, needs, room));
    }
  }
  return cut;
}

// Every cell and heading of view's columns that is wider than its column.
inline std::vector<std::string> CutOffColumns(const QTreeView& view) {
  std::vector<std::string> cut;
  const QHeaderView& header = *view.header();
  for (int column = 0; column < header.count(); ++column) {
    if (header.isSectionHidden(column)) continue;
    const int has = view.columnWidth(column);
    const int cells = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column);
    const QString heading = view.model()->headerData(column, Qt::Horizontal).toString();
    const int headingNeeds = header.sectionSizeHint(column);
    if (cells > has) cut.push_back(detail::Describe(view, "column " + heading, cells, has));
    if (headingNeeds > has) cut.push_back(detail::Describe(view, "heading " + heading, headingNeeds, has));
  }
  return cut;
}

}  // namespace cs::test
