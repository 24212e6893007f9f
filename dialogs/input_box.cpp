/*
 * Builds a modal dialog around a single line edit and returns what was entered. Ask is the whole
 * round trip: it constructs the box on the stack, runs it, and reads the text while the box still
 * exists.
 */
#include "dialogs/input_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cs::gui {

InputBox::InputBox(const QString& caption, const QString& prompt, const QString& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("InputBox"));
  setWindowTitle(caption);
  setModal(true);

  prompt_ = new QLabel(prompt, this);
  prompt_->setObjectName(QStringLiteral("prompt"));
  // Plain text keeps a prompt containing markup characters from being rendered as rich text.
  prompt_->setTextFormat(Qt::PlainText);
  edit_ = new QLineEdit(text, this);
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setMinimumWidth(300);
  edit_->selectAll();

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_->setObjectName(QStringLiteral("cancel"));
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  // Ties the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  prompt_->setBuddy(edit_);
  edit_->setFocus();
}

QString InputBox::Text() const { return edit_->text(); }

std::optional<QString> InputBox::Ask(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& text) {
  InputBox box(caption, prompt, text, parent);
  // Closing the box or pressing Escape also counts as rejection. An empty field confirmed with OK
  // gives an empty string, which callers must tell apart from nullopt.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Text();
}

}  // namespace cs::gui
