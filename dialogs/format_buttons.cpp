/*
 * Builds a row of toggle buttons for a rich-text box and keeps them in step with it in both
 * directions. A click goes to Apply, which changes the text or paragraph formats and then sets the
 * button itself; a change in the box arrives through its signals at Refresh, which reads the
 * formats back and hands each result to Show. The applying_ flag keeps the two paths apart, so
 * signals raised by a click's own edit do not refresh half-finished state. Character styles are
 * judged over the whole selection and can be mixed, while alignment and bullets are read from the
 * caret's block alone.
 */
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

// The order here is the order of creation. Buttons are stored by the enum's value, so a row may
// move without breaking Button(), but each kind needs its row, or its pointer stays null and
// Refresh dereferences it.
constexpr ButtonLook kLooks[kFormatKinds] = {
    {FormatKind::kBold, "BoldButton1", "Bold"},
    {FormatKind::kItalic, "ItalicButton1", "Italic"},
    {FormatKind::kUnderline, "UnderlineButton1", "Underline"},
    {FormatKind::kStrikeOut, "StrikeoutButton1", "Strike out"},
    {FormatKind::kAlignLeft, "AlignLeftButton1", "Align left"},
    {FormatKind::kAlignCenter, "AlignCenterButton1", "Center"},
    {FormatKind::kAlignRight, "AlignRightButton1", "Align right"},
    {FormatKind::kBullet, "BulletButton1", "Bullets"},
};

// Refresh order of the buttons.
constexpr FormatKind kRefreshOrder[kFormatKinds] = {
    FormatKind::kBold,      FormatKind::kItalic,     FormatKind::kUnderline,   FormatKind::kStrikeOut,
    FormatKind::kAlignLeft, FormatKind::kAlignRight, FormatKind::kAlignCenter, FormatKind::kBullet,
};

QIcon IconFor(FormatKind kind) {
  switch (kind) {
    case FormatKind::kBold: return LetterIcon('B', true, false, false, false);
    case FormatKind::kItalic: return LetterIcon('I', true, true, false, false);
    case FormatKind::kUnderline: return LetterIcon('U', true, false, true, false);
    case FormatKind::kStrikeOut: return LetterIcon('S', true, false, false, true);
    case FormatKind::kAlignLeft: return AlignIcon(AlignIconKind::kLeft);
    case FormatKind::kAlignCenter: return AlignIcon(AlignIconKind::kCenter);
    case FormatKind::kAlignRight: return AlignIcon(AlignIconKind::kRight);
    case FormatKind::kBullet: return BulletIcon();
  }
  return {};
}

bool HasStyle(const QTextCharFormat& format, FormatKind kind) {
  switch (kind) {
    // Anything heavier than Medium counts as bold, so DemiBold text shows the button pressed
    // although StyleChange itself writes Bold or Normal.
    case FormatKind::kBold: return format.fontWeight() > QFont::Medium;
    case FormatKind::kItalic: return format.fontItalic();
    case FormatKind::kUnderline: return format.fontUnderline();
    case FormatKind::kStrikeOut: return format.fontStrikeOut();
    default: return false;
  }
}

// Sets one property and leaves the others absent, because the result is merged into existing
// formats: switching bold on must not touch the italics, size or colour of the text. Kinds that
// are not character styles give an empty format, which changes nothing.
QTextCharFormat StyleChange(FormatKind kind, bool on) {
  QTextCharFormat change;
  switch (kind) {
    case FormatKind::kBold: change.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case FormatKind::kItalic: change.setFontItalic(on); break;
    case FormatKind::kUnderline: change.setFontUnderline(on); break;
    case FormatKind::kStrikeOut: change.setFontStrikeOut(on); break;
    default: break;
  }
  return change;
}

// The mask drops the vertical flags, so that the test for a zero alignment in IsAligned concerns
// the horizontal part alone.
Qt::Alignment HorizontalAlignment(const QTextBlock& block) {
  return block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

bool IsAligned(Qt::Alignment alignment, FormatKind kind) {
  switch (kind) {
    // No horizontal flag counts as left. A justified block has its own flag and matches none of
    // the three kinds, so all three buttons are then released.
    case FormatKind::kAlignLeft: return alignment == 0 || (alignment & (Qt::AlignLeft | Qt::AlignLeading)) != 0;
    case FormatKind::kAlignCenter: return (alignment & Qt::AlignHCenter) != 0;
    case FormatKind::kAlignRight: return (alignment & (Qt::AlignRight | Qt::AlignTrailing)) != 0;
    default: return false;
  }
}

Qt::Alignment AlignmentOf(FormatKind kind) {
  switch (kind) {
    case FormatKind::kAlignCenter: return Qt::AlignHCenter;
    case FormatKind::kAlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// Every block that the selection of cursor touches, the caret's block without one.
template <typename Visit>
void ForSelectedBlocks(const QTextCursor& cursor, Visit visit) {
  // Both end blocks are looked up before the first visit, so visit may change block formats but
  // must not remove blocks, or the comparison with last could miss. A selection that ends at the
  // very start of a paragraph still includes that paragraph.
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
        // createList makes the cursor's block the first item, so the list is created at the first
        // block without bullets and later ones are added to it.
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
    // Removing a block from a list adds the list's indent to the block's own. With a list indent
    // of 1, a block at 0 would end up at 1 and stay shifted, so the earlier value is saved here
    // and put back below.
    const int indent = block.blockFormat().indent();
    list->remove(block);
    // Read again after the removal: a format fetched earlier would still name the list, and
    // setting it would put the block back in.
    QTextBlockFormat format = block.blockFormat();
    format.setIndent(indent);
    QTextCursor(block).setBlockFormat(format);
  });
}

// The state of a character style over the selection of edit (the format at
// the caret when nothing is selected). Only Bold, Italic, Underline, StrikeOut.
FormatState StyleState(const QTextEdit& edit, FormatKind kind) {
  const QTextCursor cursor = edit.textCursor();
  // Without a selection the edit's current format counts, which includes a style switched on at
  // the caret before anything is typed.
  if (!cursor.hasSelection()) return HasStyle(edit.currentCharFormat(), kind) ? FormatState::kOn : FormatState::kOff;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  bool some = false;
  bool all = true;
  for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Both ranges are half open. With 3 to 8 selected, a fragment covering 0 to 3 ends where the
      // selection starts and is skipped, as is one starting at 8.
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      if (HasStyle(fragment.charFormat(), kind)) {
        some = true;
      } else {
        all = false;
      }
    }
  }
  // This test comes first because all is still true when no fragment was seen, for instance when
  // only empty paragraphs are selected; that case reads as off.
  if (!some) return FormatState::kOff;
  return all ? FormatState::kOn : FormatState::kMixed;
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
    // Clicking must not take the keyboard focus from the text box, so that typing continues with
    // the chosen style.
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("mixed", false);
    // The mixed look: a checked-state frame with a half-tone fill.
    button->setStyleSheet(QStringLiteral(
        "QToolButton[mixed=\"true\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #c8c8c8, "
        "stop:0.5 #c8c8c8, stop:0.51 #f0f0f0, stop:1 #f0f0f0); border: 1px dotted #404040; }"));
    buttons_[Index(look.kind)] = button;
    const FormatKind kind = look.kind;
    // clicked is not emitted by setChecked, so Show can update a button without ending up in
    // Apply.
    connect(button, &QToolButton::clicked, this, [this, kind](bool checked) { Apply(kind, checked); });
  }
  connect(edit_, &QTextEdit::textChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::cursorPositionChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::selectionChanged, this, &FormatButtons::Refresh);
  connect(edit_, &QTextEdit::currentCharFormatChanged, this, &FormatButtons::Refresh);
  // The signals report later changes only; this call sets the buttons for the text already in the
  // box.
  Refresh();
}

void FormatButtons::Show(FormatKind kind, FormatState state) {
  states_[Index(kind)] = state;
  QToolButton* b = Button(kind);
  // A mixed button is left unchecked, so the next click checks it and Apply gives the style to the
  // whole selection.
  b->setChecked(state == FormatState::kOn);
  const bool mixed = state == FormatState::kMixed;
  if (b->property("mixed").toBool() != mixed) {
    b->setProperty("mixed", mixed);
    // A style sheet rule that depends on a property is not evaluated again when the property
    // changes; unpolish and polish force that. The comparison above spares the work on the many
    // refreshes where the look stays the same.
    b->style()->unpolish(b);
    b->style()->polish(b);
  }
}

void FormatButtons::Refresh() {
  if (applying_) return;
  const QTextBlock block = edit_->textCursor().block();
  for (FormatKind kind : kRefreshOrder) {
    FormatState state = FormatState::kOff;
    switch (kind) {
      case FormatKind::kAlignLeft:
      case FormatKind::kAlignCenter:
      case FormatKind::kAlignRight:
        state = IsAligned(HorizontalAlignment(block), kind) ? FormatState::kOn : FormatState::kOff;
        break;
      case FormatKind::kBullet: state = block.textList() ? FormatState::kOn : FormatState::kOff; break;
      default: state = StyleState(*edit_, kind); break;
    }
    Show(kind, state);
  }
}

void FormatButtons::Apply(FormatKind kind, bool pressed) {
  // Must be reset on each way out. If a branch returned early, Refresh would stay disabled and the
  // buttons would no longer follow the box.
  applying_ = true;
  switch (kind) {
    case FormatKind::kAlignLeft:
    case FormatKind::kAlignCenter:
    case FormatKind::kAlignRight:
      // An alignment is chosen, not switched off: the pressed button stays pressed.
      edit_->setAlignment(AlignmentOf(kind));
      for (FormatKind other : {FormatKind::kAlignLeft, FormatKind::kAlignCenter, FormatKind::kAlignRight}) {
        Show(other, other == kind ? FormatState::kOn : FormatState::kOff);
      }
      break;
    case FormatKind::kBullet:
      SetBullets(edit_->textCursor(), pressed);
      Show(kind, pressed ? FormatState::kOn : FormatState::kOff);
      break;
    default:
      // Merges into the selected text, or without a selection into the format used for the next
      // typed characters.
      edit_->mergeCurrentCharFormat(StyleChange(kind, pressed));
      Show(kind, pressed ? FormatState::kOn : FormatState::kOff);
      break;
  }
  applying_ = false;
}

}  // namespace cs::gui
