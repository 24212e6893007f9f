#include "dialogs/richtext/document_builder.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

namespace cs::richtext {
namespace {

// Qt revisits every item of a list when one joins it; a new list after this
// many items keeps hostile notes with endless bullets linear. Bullets look
// the same; numbering starts again.
constexpr int kMaxListItems = 128;

QTextCharFormat ToCharFormat(const CharProps& props) {
  QTextCharFormat format;
  format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(props.italic);
  format.setFontUnderline(props.underline);
  format.setFontStrikeOut(props.strike);
  if (props.halfPoints > 0) format.setFontPointSize(props.halfPoints / 2.0);
  if (props.colour) format.setForeground(*props.colour);
  if (!props.family.isEmpty()) format.setFontFamilies(QStringList{props.family});
  return format;
}

QTextListFormat::Style ToListStyle(ListKind kind) {
  switch (kind) {
    case ListKind::kDecimal: return QTextListFormat::ListDecimal;
    case ListKind::kLowerAlpha: return QTextListFormat::ListLowerAlpha;
    case ListKind::kUpperAlpha: return QTextListFormat::ListUpperAlpha;
    case ListKind::kLowerRoman: return QTextListFormat::ListLowerRoman;
    case ListKind::kUpperRoman: return QTextListFormat::ListUpperRoman;
    default: return QTextListFormat::ListDisc;
  }
}

}  // namespace

DocumentBuilder::DocumentBuilder(QTextDocument* document) : cursor_(document) { cursor_.beginEditBlock(); }

DocumentBuilder::~DocumentBuilder() { cursor_.endEditBlock(); }

void DocumentBuilder::AppendText(const QString& text, const CharProps& props) {
  if (text.isEmpty()) return;
  StartPendingBlock();
  if (!pending_.isEmpty() && !(props == pendingProps_)) Flush();
  pendingProps_ = props;
  pending_ += text;
}

void DocumentBuilder::EndParagraph(const ParaProps& para) {
  Flush();
  StartPendingBlock();
  ApplyParagraph(para);
  blockPending_ = true;
}

void DocumentBuilder::Finish(const ParaProps& para) {
  Flush();
  if (!blockPending_) ApplyParagraph(para);
}

void DocumentBuilder::Flush() {
  if (pending_.isEmpty()) return;
  cursor_.insertText(pending_, ToCharFormat(pendingProps_));
  pending_.clear();
}

void DocumentBuilder::StartPendingBlock() {
  if (!blockPending_) return;
  // A fresh format: copying the previous block's would copy its list membership.
  cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
  blockPending_ = false;
}

void DocumentBuilder::ApplyParagraph(const ParaProps& para) {
  QTextBlockFormat format;
  format.setAlignment(para.alignment);
  if (para.list == ListKind::kNone) {
    // The list's own indent places a list item; only other paragraphs take \li and \fi.
    if (para.leftTwips != 0) format.setLeftMargin(para.leftTwips / kTwipsPerPixel);
    if (para.firstLineTwips != 0) format.setTextIndent(para.firstLineTwips / kTwipsPerPixel);
    cursor_.setBlockFormat(format);
    list_ = nullptr;
    return;
  }
  cursor_.setBlockFormat(format);
  if (list_ != nullptr && listKind_ == para.list && list_->count() < kMaxListItems) {
    list_->add(cursor_.block());
    return;
  }
  QTextListFormat listFormat;
  listFormat.setStyle(ToListStyle(para.list));
  listFormat.setIndent(1);
  list_ = cursor_.createList(listFormat);
  listKind_ = para.list;
}

}  // namespace cs::richtext
