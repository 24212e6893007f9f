// The RTF writer: 7-bit RTF 1.x in the dialect a Windows rich-edit control
// streams out, so that control and this program's reader both take it.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "dialogs/richtext/codepage.h"
#include "dialogs/richtext/document_builder.h"
#include "dialogs/richtext/rtf_codec.h"

namespace cs::richtext {
namespace {

// Left indent of list paragraphs and, negated, their first-line indent: 360 twips is a quarter of
// an inch.
constexpr int kBulletIndentTwips = 360;

// The formatting in force at the current point of the output. WriteRunChanges compares against it
// and writes just the differences; the -1 values make the first run state its font and size.
struct RunProps {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int halfPoints = -1;  // -1: not written yet
  int colour = 0;       // index into the colour table, 0: default
  int font = -1;        // -1: not written yet
};

bool IsBulletStyle(QTextListFormat::Style style) {
  return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
         style == QTextListFormat::ListSquare;
}

// Any style without a word of its own is written as decimal.
const char* NumberingWord(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListLowerAlpha: return "pnlcltr";
    case QTextListFormat::ListUpperAlpha: return "pnucltr";
    case QTextListFormat::ListLowerRoman: return "pnlcrm";
    case QTextListFormat::ListUpperRoman: return "pnucrm";
    default: return "pndec";
  }
}

// Good for a single Write, because the output, the tables and the run state pile up in the fields.
// Word, Raw and Text share needDelimiter_, which records that a control word is still open at the
// end of out_.
class RtfWriter {
 public:
  explicit RtfWriter(const QTextDocument& document) : document_(document) {}

  QByteArray Write() {
    // The tables stand before the text in RTF, and runs refer to them by index, so they must be
    // complete before the first block is written.
    CollectTables();
    Raw("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fonts_.size(); ++i) {
      Raw("{");
      Word("f", i);
      Word(i == symbolFont_ ? "fnil\\fcharset2" : "fnil\\fcharset0");
      // A ';' would end the font entry early. It is removed from a copy, so fonts_ keeps the real
      // name for the lookup in WriteRunChanges.
      Text(QString(fonts_[i]).remove(QLatin1Char(';')));
      Raw(";}");
    }
    Raw("}");
    if (!colours_.isEmpty()) {
      // The bare ';' is entry 0, the default colour, which is why real colours are numbered from
      // 1.
      Raw("{\\colortbl ;");
      for (const QColor& colour : colours_) {
        Word("red", colour.red());
        Word("green", colour.green());
        Word("blue", colour.blue());
        Raw(";");
      }
      Raw("}");
    }
    Raw("\r\n");
    Word("viewkind4");
    Word("uc1");
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) WriteBlock(block);
    Raw("}\r\n");
    return out_;
  }

 private:
  // The properties a fragment shows: its own, else the document's defaults.
  struct Shown {
    bool bold, italic, underline, strike;
    int halfPoints;
    std::optional<QColor> colour;
    QString family;
  };

  Shown ShownProps(const QTextCharFormat& format) const {
    const QFont font = format.font().resolve(document_.defaultFont());
    double points = font.pointSizeF();
    // Fonts sized in pixels have no point size, so they are converted at 96 pixels to the inch: 16
    // pixels give 12 points.
    if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * 72.0 / 96.0;
    if (points <= 0) points = 12;
    // Half points keep sizes such as 10.5, which becomes 21.
    const int halfPoints = std::clamp(static_cast<int>(std::lround(points * 2)), kMinHalfPoints, kMaxHalfPoints);
    Shown shown{font.bold(), font.italic(), font.underline(), font.strikeOut(),
                halfPoints,  std::nullopt,  font.family()};
    if (shown.family.isEmpty()) shown.family = QStringLiteral("Arial");
    const QBrush brush = format.foreground();
    // Without a brush the fragment has no colour of its own, which later selects entry 0.
    if (brush.style() != Qt::NoBrush) shown.colour = brush.color();
    return shown;
  }

  // Walks the same fragments through the same ShownProps as WriteBlock does, so the later index
  // lookups find their entries. The default family goes first, because the header names font 0 as
  // the default.
  void CollectTables() {
    fonts_.append(ShownProps(QTextCharFormat()).family);
    bool bullets = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
      if (block.textList() != nullptr) bullets = true;
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const Shown shown = ShownProps(it.fragment().charFormat());
        if (!fonts_.contains(shown.family)) fonts_.append(shown.family);
        if (shown.colour && !colours_.contains(*shown.colour)) colours_.append(*shown.colour);
      }
    }
    if (bullets) {
      // The marker font gets an entry of its own at the end, even if the text uses a family of
      // that name, since it is written with a different charset.
      symbolFont_ = static_cast<int>(fonts_.size());
      fonts_.append(QStringLiteral("Symbol"));
    }
  }

  void WriteBlock(const QTextBlock& block) {
    // Clears the indents, alignment and list state of the paragraph before. Character formatting
    // survives it, so run_ is carried from block to block.
    Word("pard");
    const QTextBlockFormat format = block.blockFormat();
    if (const QTextList* list = block.textList()) {
      WriteListPrefix(*list, block);
    } else {
      // Qt keeps the margin in pixels and the indent in steps of indentWidth, so both are summed
      // before the conversion to twips. Zero values are left out because \pard has set them
      // already.
      const double left = format.leftMargin() + format.indent() * document_.indentWidth();
      const int leftTwips = static_cast<int>(std::lround(left * kTwipsPerPixel));
      const int firstTwips = static_cast<int>(std::lround(format.textIndent() * kTwipsPerPixel));
      if (firstTwips != 0) Word("fi", firstTwips);
      if (leftTwips != 0) Word("li", leftTwips);
    }
    const Qt::Alignment alignment = format.alignment();
    // Left alignment writes nothing, since it is what \pard leaves.
    if (alignment & Qt::AlignHCenter) Word("qc");
    else if (alignment & Qt::AlignRight) Word("qr");
    else if (alignment & Qt::AlignJustify) Word("qj");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      WriteRunChanges(ShownProps(fragment.charFormat()));
      Text(fragment.text());
    }
    Word("par");
    Raw("\r\n");
  }

  // What rich-edit writes before a list paragraph: the rendered marker,
  // which old readers show, then its description.
  void WriteListPrefix(const QTextList& list, const QTextBlock& block) {
    const QTextListFormat::Style style = list.format().style();
    // For a bullet with the symbol font at index 1 this writes
    // {\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}. The font change sits
    // inside the group and ends with it, so run_ need not know of it.
    if (IsBulletStyle(style)) {
      Raw("{");
      Word("pntext");
      Word("f", symbolFont_);
      Raw("\\'b7");
      Word("tab");
      Raw("}{\\*");
      Word("pn");
      Word("pnlvlblt");
      Word("pnf", symbolFont_);
      Word("pnindent", 0);
      Raw("{");
      Word("pntxtb");
      Raw("\\'b7}}");
    } else {
      Raw("{");
      Word("pntext");
      Text(list.itemText(block));
      Word("tab");
      Raw("}{\\*");
      Word("pn");
      Word("pnlvlbody");
      Word("pnindent", 0);
      // The level word goes out before the style word, as the reader's ListWord accepts a style
      // just for a list it already knows to be numbered.
      Word("pnstart", 1);
      Word(NumberingWord(style));
      Raw("{");
      Word("pntxta");
      Text(QStringLiteral("."));
      Raw("}}");
    }
    // The first line starts 360 twips left of an indent of 360, so the marker stands at 0 and the
    // text lines up behind it.
    Word("fi", -kBulletIndentTwips);
    Word("li", kBulletIndentTwips);
  }

  void WriteRunChanges(const Shown& shown) {
    // An off word is written only after the property was on, so plain text at the start of a note
    // carries none.
    auto flag = [this](bool& current, bool wanted, const char* on, const char* off) {
      if (current != wanted) Word(wanted ? on : off);
      current = wanted;
    };
    flag(run_.bold, shown.bold, "b", "b0");
    flag(run_.italic, shown.italic, "i", "i0");
    flag(run_.underline, shown.underline, "ul", "ulnone");
    flag(run_.strike, shown.strike, "strike", "strike0");
    const int font = static_cast<int>(fonts_.indexOf(shown.family));
    if (font != run_.font) Word("f", font);
    run_.font = font;
    if (shown.halfPoints != run_.halfPoints) Word("fs", shown.halfPoints);
    run_.halfPoints = shown.halfPoints;
    // indexOf counts from 0 but the table's entry 0 is the default, hence the 1 added. Going back
    // to uncoloured text writes \cf0.
    const int colour = shown.colour ? static_cast<int>(colours_.indexOf(*shown.colour)) + 1 : 0;
    if (colour != run_.colour) Word("cf", colour);
    run_.colour = colour;
  }

  void Text(const QString& text) {
    for (QChar qc : text) {
      const char16_t c = qc.unicode();
      if (c == u'\t') {
        Word("tab");
      } else if (c == 0x2028) {
        Word("line");
      } else if (c == u'\\' || c == u'{' || c == u'}') {
        Delimit();
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c >= 0x20 && c < 0x7F) {
        Delimit();
        out_ += static_cast<char>(c);
      } else if (c == 0x00A0) {
        Raw("\\~");
      } else if (c == 0x00AD) {
        Raw("\\-");
      } else if (c == 0x2011) {
        Raw("\\_");
      } else if (c < 0x20 || c == 0x7F || c == 0xFFFC || c == QChar::ParagraphSeparator) {
        // Control characters and object placeholders carry no text.
      } else if (const int byte = EncodeCp1252(c); byte >= 0x80) {
        // Two hex digits end the escape by themselves, so no delimiter is needed: 0xE9 becomes
        // \'e9.
        Raw(QByteArray("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0'));
      } else {
        Word("u", static_cast<std::int16_t>(c));
        Raw("?");
      }
    }
  }

  // Separates a control word from text that would otherwise be read as part of it: \b followed by
  // "old" needs the space in "\b old". A text that itself begins with a space gets two, as the
  // reader swallows the first.
  void Delimit() {
    if (needDelimiter_) out_ += ' ';
    needDelimiter_ = false;
  }

  // Adds no delimiter, so after a control word the bytes must begin with something that ends it,
  // such as a brace, a backslash or a punctuation mark.
  void Raw(const QByteArray& bytes) {
    out_ += bytes;
    needDelimiter_ = false;
  }

  void Word(const char* word) {
    out_ += '\\';
    out_ += word;
    needDelimiter_ = true;
  }

  void Word(const char* word, int param) {
    Word(word);
    // The number is glued to the word and the delimiter stays pending, so the text "5" after \fs24
    // becomes "\fs24 5" and not \fs245.
    out_ += QByteArray::number(param);
  }

  // Held by reference, so the document must outlive the writer.
  const QTextDocument& document_;
  QByteArray out_;
  bool needDelimiter_ = false;
  QStringList fonts_;
  QList<QColor> colours_;
  // Stays -1 in a document without lists, where nothing refers to it.
  int symbolFont_ = -1;
  RunProps run_;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) { return RtfWriter(document).Write(); }

}  // namespace cs::richtext
