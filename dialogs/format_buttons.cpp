#include "dialogs/format_buttons.h"

#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "dialogs/button_icons.h"

namespace cs::gui {

namespace {

struct ButtonLook {
  FormatKind kind;
  const char* objectName;
  const char* toolTip;
};

constexpr ButtonLook kLooks[kFormatKinds] = {
    {FormatKind::Bold, "BoldButton1", "Bold"},
    {FormatKind::Italic, "ItalicButton1", "Italic"},
    {FormatKind::Underline, "UnderlineButton1", "Underline"},
    {FormatKind::StrikeOut, "StrikeoutButton1", "Strike out"},
    {FormatKind::AlignLeft, "AlignLeftButton1", "Align left"},
    {FormatKind::AlignCenter, "AlignCenterButton1", "Center"},
    {FormatKind::AlignRight, "AlignRightButton1", "Align right"},
    {FormatKind::Bullet, "BulletButton1", "Bullets"},
};

// Refresh order of the buttons.
constexpr FormatKind kRefreshOrder[kFormatKinds] = {
    FormatKind::Bold,      FormatKind::Italic,     FormatKind::Underline,   FormatKind::StrikeOut,
    FormatKind::AlignLeft, FormatKind::AlignRight, FormatKind::AlignCenter, FormatKind::Bullet,
};

QIcon IconFor(FormatKind kind) {
  switch (kind) {
    case FormatKind::Bold: return LetterIcon('B', true, false, false, false);
    case FormatKind::Italic: return LetterIcon('I', true, true, false, false);
    case FormatKind::Underline: return LetterIcon('U', true, false, true, false);
    case FormatKind::StrikeOut: return LetterIcon('S', true, false, false, true);
    case FormatKind::AlignLeft: return AlignIcon(AlignIconKind::Left);
    case FormatKind::AlignCenter: return AlignIcon(AlignIconKind::Center);
    case FormatKind::AlignRight: return AlignIcon(AlignIconKind::Right);
    case FormatKind::Bullet: return BulletIcon();
  }
  return {};
}

bool HasStyle(const QTextCharFormat& format, FormatKind kind) {
  switch (kind) {
    case FormatKind::Bold: return format.fontWeight() > QFont::Medium;
    case FormatKind::Italic: return format.fontItalic();
    case FormatKind::Underline: return format.fontUnderline();
    case FormatKind::StrikeOut: return format.fontStrikeOut();
    default: return false;
  }
}

QTextCharFormat StyleChange(FormatKind kind, bool on) {
  QTextCharFormat change;
  switch (kind) {
    case FormatKind::Bold: change.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case FormatKind::Italic: change.setFontItalic(on); break;
    case FormatKind::Underline: change.setFontUnderline(on); break;
    case FormatKind::StrikeOut: change.setFontStrikeOut(on); break;
    default: break;
  }
  return change;
}

Qt::Alignment HorizontalAlignment(const QTextBlock& block) {
  return block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

bool IsAligned(Qt::Alignment alignment, FormatKind kind) {
  switch (kind) {
    case FormatKind::AlignLeft: return alignment == 0 || (alignment & (Qt::AlignLeft | Qt::AlignLeading)) != 0;
    case FormatKind::AlignCenter: return (alignment & Qt::AlignHCenter) != 0;
    case FormatKind::AlignRight: return (alignment & (Qt::AlignRight | Qt::AlignTrailing)) != 0;
    default: return false;
  }
}

Qt::Alignment AlignmentOf(FormatKind kind) {
  switch (kind) {
    case FormatKind::AlignCenter: return Qt::AlignHCenter;
    case FormatKind::AlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// Every block that the selection of cursor touches, the caret's block without one.
template <typename Visit>
void ForSelectedBlocks(const QTextCursor& cursor, Visit visit) {
  QTextDocument* document = cursor.document();
  QTextBlock block = document->findBlock(cursor.selectionStart());
  const QTextBlock last = document->findBlock(cursor.selectionEnd());
  while (block.isValid()) {
    visit(block);
    if (block == last) break;
    block = block.next();
  }
}

void SetBullets(QTextCursor cursor, bool on) {
  if (on) {
    // Blocks that already carry bullets keep them; the rest join one new list.
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    QTextList* list = nullptr;
    ForSelectedBlocks(cursor, [&](const QTextBlock& block) {
      if (block.textList()) return;
      if (!list) {
        QTextCursor at(block);
        list = at.createList(format);
      } else {
        list->add(block);
      }
    });
    return;
  }
  ForSelectedBlocks(cursor, [](const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list) return;
    const int indent = block.blockFormat().indent();
    list->remove(block);
    QTextBlockFormat format = block.blockFormat();
    format.setIndent(indent);
    QTextCursor(block).setBlockFormat(format);
  });
}

// The state of a character style over the selection of edit (the format at
// the caret when nothing is selected). Only Bold, Italic, Underline, StrikeOut.
FormatState StyleState(const QTextEdit& edit, FormatKind kind) {
  const QTextCursor cursor = edit.textCursor();
  if (!cursor.hasSelection()) return HasStyle(edit.currentCharFormat(), kind) ? FormatState::On : FormatState::Off;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  bool some = false;
  bool all = true;
  for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      if (HasStyle(fragment.charFormat(), kind)) {
        some = true;
      } else {
        all = false;
      }
    }
  }
  if (!some) return FormatState::Off;
  return all ? FormatState::On : FormatState::Mixed;
}

}  // namespace

FormatButtons::FormatButtons(QTextEdit* edit, QWidget* parent) : QObject(parent), edit_(edit) {
  for (const ButtonLook& look : kLooks) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(look.objectName));
    button->setToolTip(tr(look.toolTip));
    button->setIcon(IconFor(look.kind));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("mixed", false);
    // The mixed look: a checked-state frame with a half-tone fill.
    button->setStyleSheet(QStringLiteral(
        "QToolButton[mixed=\"true\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #c8c8c8, "
        "stop:0.5 #c8c8c8, stop:0.51 #f0f0f0, stop:1 #f0f0f0); border: 1px dotted #404040; }"));
    buttons_[Index(look.kind)] = button;
    const FormatKind kind = look.kind;
    connect(button, &QToolButton::clicked, this, [this, kind](bool checked) { Apply(kind, checked); });
  }
  connect(edit_, &QTextEdit::textChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::cursorPositionChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::selectionChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::currentCharFormatChanged, this, &FormatButtons::Refresh);
  Refresh();
}

void FormatButtons::Show(FormatKind kind, FormatState state) {
  states_[Index(kind)] = state;
  QToolButton* b = button(kind);
  b->setChecked(state == FormatState::On);
  const bool mixed = state == FormatState::Mixed;
  if (b->property("mixed").toBool() != mixed) {
    b->setProperty("mixed", mixed);
    b->style()->unpolish(b);
    b->style()->polish(b);
  }
}

void FormatButtons::Refresh() {
  if (applying_) return;
  const QTextBlock block = edit_->textCursor().block();
  for (FormatKind kind : kRefreshOrder) {
    FormatState state = FormatState::Off;
    switch (kind) {
      case FormatKind::AlignLeft:
      case FormatKind::AlignCenter:
      case FormatKind::AlignRight:
        state = IsAligned(HorizontalAlignment(block), kind) ? FormatState::On : FormatState::Off;
        break;
      case FormatKind::Bullet: state = block.textList() ? FormatState::On : FormatState::Off; break;
      default: state = StyleState(*edit_, kind); break;
    }
    Show(kind, state);
  }
}

void FormatButtons::Apply(FormatKind kind, bool pressed) {
  applying_ = true;
  switch (kind) {
    case FormatKind::AlignLeft:
    case FormatKind::AlignCenter:
    case FormatKind::AlignRight:
      // An alignment is chosen, not switched off: the pressed button stays pressed.
      edit_->setAlignment(AlignmentOf(kind));
      for (FormatKind other : {FormatKind::AlignLeft, FormatKind::AlignCenter, FormatKind::AlignRight}) {
        Show(other, other == kind ? FormatState::On : FormatState::Off);
      }
      break;
    case FormatKind::Bullet:
      SetBullets(edit_->textCursor(), pressed);
      Show(kind, pressed ? FormatState::On : FormatState::Off);
      break;
    default:
      edit_->mergeCurrentCharFormat(StyleChange(kind, pressed));
      Show(kind, pressed ? FormatState::On : FormatState::Off);
      break;
  }
  applying_ = false;
}

}  // namespace cs::gui
