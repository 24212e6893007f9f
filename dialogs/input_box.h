#pragma once
// A small modal box asking for one line of text: caption, prompt, edit field,
// OK and Cancel.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cs::gui {

class InputBox : public QDialog {
  Q_OBJECT
 public:
  InputBox(const QString& caption, const QString& prompt, const QString& text, QWidget* parent = nullptr);

  QString Text() const;
  QLabel* PromptLabel() const { return prompt_; }
  QLineEdit* Edit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Shows the box modally: the text exactly as typed on OK, nullopt on Cancel.
  static std::optional<QString> Ask(QWidget* parent, const QString& caption, const QString& prompt,
                                    const QString& text);

 private:
  QLabel* prompt_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace cs::gui
