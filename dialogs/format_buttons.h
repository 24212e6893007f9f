#pragma once
// The eight toggle buttons beside a rich-text box: bold, italic, underline,
// strike-out, align left, align center, align right and bullets. They act on
// the box's selection and show its state: pressed, released, or a third
// "mixed" look when the selection has a style only in part.
#include <QObject>
#include <array>

class QTextEdit;
class QToolButton;
class QWidget;

namespace cs::gui {

enum class FormatKind { kBold, kItalic, kUnderline, kStrikeOut, kAlignLeft, kAlignCenter, kAlignRight, kBullet };
inline constexpr int kFormatKinds = 8;

enum class FormatState { kOff, kOn, kMixed };

class FormatButtons : public QObject {
  Q_OBJECT
 public:
  // Creates the buttons as children of parent (placed by the caller) and
  // follows every change of text and selection of edit.
  FormatButtons(QTextEdit* edit, QWidget* parent);

  QToolButton* Button(FormatKind kind) const { return buttons_[Index(kind)]; }
  FormatState State(FormatKind kind) const { return states_[Index(kind)]; }

  // Shows the state of the selection on the buttons; skipped while a button
  // applies its own change.
  void Refresh();

  // What a click on the button does, with its new pressed state.
  void Apply(FormatKind kind, bool pressed);

 private:
  static int Index(FormatKind kind) { return static_cast<int>(kind); }
  void Show(FormatKind kind, FormatState state);

  QTextEdit* edit_;
  std::array<QToolButton*, kFormatKinds> buttons_{};
  std::array<FormatState, kFormatKinds> states_{};
  bool applying_ = false;
};

}  // namespace cs::gui
