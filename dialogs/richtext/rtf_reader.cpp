// The RTF reader: one pass over the tokens with an explicit group stack, so
// neither deep nesting nor long input costs more than linear time.
#include <QTextDocument>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "dialogs/richtext/codepage.h"
#include "dialogs/richtext/document_builder.h"
#include "dialogs/richtext/rtf_codec.h"
#include "dialogs/richtext/rtf_keywords.h"
#include "dialogs/richtext/rtf_tokenizer.h"

namespace cs::richtext {
namespace {

// Groups nested deeper than this are read as if they held no text.
constexpr std::size_t kMaxGroupDepth = 1000;
// Bounds what TextWord stores: left indents are clamped to 0 up to this value, first-line indents
// to the same distance either way, since a hanging indent is negative.
constexpr int kMaxIndentTwips = 31680;  // 22 inches
constexpr int kMaxUnicodeSkip = 255;

// Where a group's words and bytes go: into the document, nowhere, into one of the two tables, or
// into the list kind of the paragraph around a \pn.
enum class Destination { kText, kSkip, kFontTable, kColorTable, kListPrefix };

// Character formatting as read, still holding table numbers. Resolve looks up the font and colour
// when text is appended, so the tables have to be read before the text that uses them.
struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  // 0 means the input has set no size.
  int halfPoints = 0;
  int colour = 0;
  int font = -1;  // -1: the default font (\deff)
};

// OpenGroup copies the parent's state and CloseGroup drops the copy, which is how formatting set
// inside a group ends at its closing brace.
struct GroupState {
  Destination destination = Destination::kText;
  CharState chars;
  ParaProps para;
  int unicodeSkip = 1;
  bool justOpened = true;
  bool starred = false;
  // An index, because a pointer into stack_ would dangle once the vector grows.
  std::size_t listOwner = 0;  // the group whose paragraph a \pn describes
};

struct FontEntry {
  QString name;
  int charset = -1;
};

// A bare word switches the property on and a parameter of 0 switches it off: \b is on, \b0 is off.
bool Flag(const Token& token) { return !token.hasParam || token.param != 0; }

// Control characters carry no text, and Qt would take line and paragraph
// separators, frame marks and object placeholders as structure.
bool IsTextUnit(char16_t unit) {
  if (unit < 0x20) return unit == u'\t';
  return unit != 0x7F && unit != 0x2029 && unit != 0xFDD0 && unit != 0xFDD1 && unit != 0xFFFC;
}

// Run pulls the tokens and Handle applies them to the innermost GroupState. Text leaves through
// Append, which pairs it with the formatting from Resolve and hands both to the builder. Font and
// colour entries gather in pending fields until a ';' completes them.
class RtfReader {
 public:
  RtfReader(std::string_view input, QTextDocument* document) : tokens_(input), builder_(document) {}

  // Input cut off inside a group leaves stack_ filled, so the last paragraph takes its properties
  // from the innermost stored group. After a regular end they come from lastPara_, saved as the
  // outermost group closed.
  void Run() {
    for (Token token = tokens_.Next(); token.kind != TokenKind::kEnd; token = tokens_.Next()) {
      if (!Handle(token)) break;
    }
    builder_.Finish(stack_.empty() ? lastPara_ : stack_.back().para);
  }

 private:
  // False when the outermost group has closed: the document ends there.
  bool Handle(Token token) {
    if (token.kind == TokenKind::kGroupOpen) {
      OpenGroup();
      return true;
    }
    if (token.kind == TokenKind::kGroupClose) return CloseGroup();
    if (stack_.empty()) return false;
    // Groups past the depth limit have no entry in stack_, so their tokens must not reach the
    // deepest stored group.
    if (overflow_ > 0) return true;
    // Checked before the dispatch, so a control word or \'hh that stands in for a Unicode
    // character has no effect of its own.
    if (fallbackLeft_ > 0 && !DropFallback(token)) return true;
    GroupState& top = stack_.back();
    // Read and cleared before the dispatch, because Symbol may set justOpened again for \*.
    const bool first = top.justOpened;
    top.justOpened = false;
    if (first && top.starred && token.kind != TokenKind::kControlWord) {
      top.destination = Destination::kSkip;  // \* names no destination: skip it whole
      return true;
    }
    switch (token.kind) {
      case TokenKind::kControlWord: Word(token, first); break;
      case TokenKind::kControlSymbol: Symbol(token.symbol, first); break;
      case TokenKind::kHexByte: Bytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1)); break;
      case TokenKind::kText: Bytes(token.text); break;
      default: break;  // \bin data is never text
    }
    return true;
  }

  // Beyond the limit groups are counted, not stored. After 1002 opening braces in a row stack_
  // holds 1000 states and overflow_ is 2, so two closing braces use up the counter and the third
  // pops a state.
  void OpenGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0 || stack_.size() >= kMaxGroupDepth) {
      ++overflow_;
      return;
    }
    // A brace straight after \* means that no destination was named. The parent is marked before
    // it is copied, so the new group is skipped as well.
    if (!stack_.empty() && stack_.back().starred && stack_.back().justOpened) {
      stack_.back().destination = Destination::kSkip;
    }
    // The copy carries the destination too: groups nested in a font table still feed the table,
    // and groups inside a skipped one stay skipped.
    GroupState state = stack_.empty() ? GroupState{} : stack_.back();
    state.justOpened = true;
    state.starred = false;
    // The text groups inside a \pn ({\pntxtb ...}) are rendering only.
    if (state.destination == Destination::kListPrefix) state.destination = Destination::kSkip;
    stack_.push_back(state);
  }

  // Returns false once the outermost group is gone, which makes Run stop and leaves trailing bytes
  // unread.
  bool CloseGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    if (stack_.empty()) return false;
    const Destination closing = stack_.back().destination;
    // Saved before the pop, as Run needs the outermost group's paragraph after the stack is empty.
    lastPara_ = stack_.back().para;
    stack_.pop_back();
    // Leaving the table itself, not one of the entry groups inside it, commits a last font that
    // had no ';'.
    if (closing == Destination::kFontTable &&
        (stack_.empty() || stack_.back().destination != Destination::kFontTable)) {
      CommitFont();
    }
    return !stack_.empty();
  }

  // Drops the characters after \uN that stand in for it in older readers;
  // any token but a group brace counts as one. False when nothing is left.
  bool DropFallback(Token& token) {
    if (token.kind != TokenKind::kText) {
      --fallbackLeft_;
      return false;
    }
    const std::size_t drop = std::min<std::size_t>(static_cast<std::size_t>(fallbackLeft_), token.text.size());
    fallbackLeft_ -= static_cast<int>(drop);
    token.text.remove_prefix(drop);
    return !token.text.empty();
  }

  // Routes a word by destination, so formatting words inside a table or a skipped group cannot
  // change the state of the document's text.
  void Word(const Token& token, bool first) {
    GroupState& top = stack_.back();
    const Keyword keyword = LookUpKeyword(token.word);
    if (top.starred && first && !IsDestination(keyword)) {
      // {\*\unknown ...}: a destination this reader does not know.
      top.destination = Destination::kSkip;
      return;
    }
    switch (top.destination) {
      case Destination::kSkip: return;
      case Destination::kFontTable: FontTableWord(keyword, token); return;
      case Destination::kColorTable: ColorTableWord(keyword, token); return;
      case Destination::kListPrefix: ListWord(keyword, stack_[top.listOwner].para); return;
      case Destination::kText: TextWord(keyword, token); return;
    }
  }

  // Changes go to the innermost group's state. They reach later text in this group and in groups
  // opened from it, not text already appended.
  void TextWord(Keyword keyword, const Token& token) {
    GroupState& top = stack_.back();
    CharState& chars = top.chars;
    ParaProps& para = top.para;
    const int param = token.param;
    switch (keyword) {
      case Keyword::kFontTable: top.destination = Destination::kFontTable; break;
      case Keyword::kColorTable:
        top.destination = Destination::kColorTable;
        // A later table replaces the earlier one instead of extending it, so its indexes start at
        // 0 again.
        colours_.clear();
        StartColour();
        break;
      case Keyword::kListPrefix:
        top.destination = Destination::kListPrefix;
        // The \pn group's own paragraph state is lost at its closing brace, so the list kind goes
        // to the enclosing group, one below the top. In the outermost group the owner is the group
        // itself.
        top.listOwner = stack_.size() >= 2 ? stack_.size() - 2 : 0;
        // A \pn without a level word is a bullet, as rich-edit writes it.
        if (stack_[top.listOwner].para.list == ListKind::kNone) stack_[top.listOwner].para.list = ListKind::kDisc;
        break;
      case Keyword::kListText:
        top.destination = Destination::kSkip;
        // Marks the enclosing paragraph as a list even if no \pn follows; a kind that is already
        // set is kept.
        if (stack_.size() >= 2 && stack_[stack_.size() - 2].para.list == ListKind::kNone) {
          stack_[stack_.size() - 2].para.list = ListKind::kDisc;
        }
        break;
      case Keyword::kSkipDestination: top.destination = Destination::kSkip; break;
      // Bytes are decoded as they arrive, so the new code page affects later bytes, and of those
      // just the ones whose font charset gives no code page.
      case Keyword::kAnsiCodePage: codePage_ = IsSupportedCodePage(param) ? param : 1252; break;
      case Keyword::kDefaultFont: defaultFont_ = param; break;
      case Keyword::kUnicodeSkip: top.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip); break;
      case Keyword::kUnicode: Unicode(param); break;
      // Drops the font, size and colour as well as the flags.
      case Keyword::kPlain: chars = CharState{}; break;
      case Keyword::kBold: chars.bold = Flag(token); break;
      case Keyword::kItalic: chars.italic = Flag(token); break;
      case Keyword::kUnderline: chars.underline = Flag(token); break;
      case Keyword::kUnderlineNone: chars.underline = false; break;
      case Keyword::kStrike: chars.strike = Flag(token); break;
      case Keyword::kHidden: chars.hidden = Flag(token); break;
      case Keyword::kFontSize:
        // The unit is half a point: a bare word means 24, which is 12 points.
        chars.halfPoints = std::clamp(token.hasParam ? param : 24, kMinHalfPoints, kMaxHalfPoints);
        break;
      case Keyword::kForeground: chars.colour = param; break;
      case Keyword::kFont: chars.font = param; break;
      // Clears the list kind too, so a list paragraph has to be marked again after this word.
      case Keyword::kParagraphDefault: para = ParaProps{}; break;
      case Keyword::kLeftIndent: para.leftTwips = std::clamp(param, 0, kMaxIndentTwips); break;
      case Keyword::kFirstLineIndent: para.firstLineTwips = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
      case Keyword::kListOverride:
        if (param > 0 && para.list == ListKind::kNone) para.list = ListKind::kDisc;
        break;
      case Keyword::kParagraph: builder_.EndParagraph(para); break;
      case Keyword::kLine: AppendUnit(0x2028); break;
      case Keyword::kTab: AppendUnit(u'\t'); break;
      case Keyword::kEmDash: AppendUnit(0x2014); break;
      case Keyword::kEnDash: AppendUnit(0x2013); break;
      case Keyword::kBullet: AppendUnit(0x2022); break;
      case Keyword::kLeftQuote: AppendUnit(0x2018); break;
      case Keyword::kRightQuote: AppendUnit(0x2019); break;
      case Keyword::kLeftDoubleQuote: AppendUnit(0x201C); break;
      case Keyword::kRightDoubleQuote: AppendUnit(0x201D); break;
      case Keyword::kEmSpace: AppendUnit(0x2003); break;
      case Keyword::kEnSpace: AppendUnit(0x2002); break;
      default:
        // Align reports whether it took the word. What is left may be a list word outside a \pn,
        // and an unknown word passes through ListWord without effect.
        if (!Align(keyword, para)) ListWord(keyword, para);
        break;
    }
  }

  static bool Align(Keyword keyword, ParaProps& para) {
    switch (keyword) {
      case Keyword::kAlignLeft: para.alignment = Qt::AlignLeft; return true;
      case Keyword::kAlignCenter: para.alignment = Qt::AlignHCenter; return true;
      case Keyword::kAlignRight: para.alignment = Qt::AlignRight; return true;
      case Keyword::kAlignJustify: para.alignment = Qt::AlignJustify; return true;
      default: return false;
    }
  }

  static void ListWord(Keyword keyword, ParaProps& para) {
    // Numbering styles refine a list that is already numbered. After kListNumbered,
    // kListLowerRoman turns decimal into lower roman; on a bullet or plain paragraph it does
    // nothing, so the level word has to come first.
    const bool numbered = para.list != ListKind::kNone && para.list != ListKind::kDisc;
    switch (keyword) {
      case Keyword::kListBullet: para.list = ListKind::kDisc; break;
      case Keyword::kListNumbered: para.list = ListKind::kDecimal; break;
      case Keyword::kListContinue: para.list = ListKind::kNone; break;
      case Keyword::kListDecimal:
        if (numbered) para.list = ListKind::kDecimal;
        break;
      case Keyword::kListLowerAlpha:
        if (numbered) para.list = ListKind::kLowerAlpha;
        break;
      case Keyword::kListUpperAlpha:
        if (numbered) para.list = ListKind::kUpperAlpha;
        break;
      case Keyword::kListLowerRoman:
        if (numbered) para.list = ListKind::kLowerRoman;
        break;
      case Keyword::kListUpperRoman:
        if (numbered) para.list = ListKind::kUpperRoman;
        break;
      default: break;
    }
  }

  void FontTableWord(Keyword keyword, const Token& token) {
    if (keyword == Keyword::kFont) {
      // A new font number closes the entry before it, which covers entries that lack a ';'.
      CommitFont();
      pendingFontNumber_ = token.param;
    } else if (keyword == Keyword::kUnicode) {
      Unicode(token.param);
    } else if (token.word == "fcharset") {
      // Names are decoded on arrival, so the charset applies to the characters that follow it.
      pendingFont_.charset = token.param;
    } else if (keyword == Keyword::kSkipDestination) {
      stack_.back().destination = Destination::kSkip;
    }
  }

  // Stores the gathered entry if it has a number and a name, and resets the pending fields either
  // way so that nothing leaks into the next entry. A repeated number overwrites the earlier font.
  void CommitFont() {
    const QString name = pendingFont_.name.trimmed();
    if (pendingFontNumber_ >= 0 && !name.isEmpty()) {
      pendingFont_.name = name;
      fonts_[pendingFontNumber_] = pendingFont_;
    }
    pendingFont_ = FontEntry{};
    pendingFontNumber_ = -1;
  }

  void ColorTableWord(Keyword keyword, const Token& token) {
    // Components are forced into a byte's range: 300 becomes 255 and -5 becomes 0.
    const int value = std::clamp(token.param, 0, 255);
    switch (keyword) {
      case Keyword::kRed:
        red_ = value;
        colourSet_ = true;
        break;
      case Keyword::kGreen:
        green_ = value;
        colourSet_ = true;
        break;
      case Keyword::kBlue:
        blue_ = value;
        colourSet_ = true;
        break;
      default: break;
    }
  }

  void StartColour() {
    red_ = green_ = blue_ = 0;
    colourSet_ = false;
  }

  void Symbol(char symbol, bool first) {
    GroupState& top = stack_.back();
    if (symbol == '*') {
      // The word after \* is still the group's first.
      if (first) top.starred = top.justOpened = true;
      return;
    }
    switch (symbol) {
      case '~': AppendUnit(0x00A0); return;
      case '-': AppendUnit(0x00AD); return;
      case '_': AppendUnit(0x2011); return;
      case '\n':
        // Symbols arrive here for any destination, unlike the words in TextWord, so a paragraph
        // mark inside a table or skipped group has to be filtered out.
        if (top.destination == Destination::kText) builder_.EndParagraph(top.para);
        return;
      case '\\':
      case '{':
      // Escaped characters take the same path as plain bytes, so they end up in a font name or in
      // the text just as unescaped ones do.
      case '}': Bytes(std::string_view(&symbol, 1)); return;
      default: return;
    }
  }

  void Unicode(int param) {
    GroupState& top = stack_.back();
    fallbackLeft_ = top.unicodeSkip;
    // RTF writes the unit as a signed 16-bit number: -10179 becomes 55357, which is 0xD83D.
    const int value = param < 0 ? param + 65536 : param;
    if (value <= 0 || value > 0xFFFF) return;
    const auto unit = static_cast<char16_t>(value);
    if (!IsTextUnit(unit)) return;
    if (QChar::isHighSurrogate(unit)) {
      highSurrogate_ = unit;
      return;
    }
    if (QChar::isLowSurrogate(unit)) {
      if (highSurrogate_ != 0) {
        const QChar pair[2] = {QChar(highSurrogate_), QChar(unit)};
        highSurrogate_ = 0;
        Append(QString(pair, 2));
      }
      return;
    }
    AppendUnit(unit);
  }

  // The code page a \fcharset stands for, the document's when it names none.
  int CodePageOrDocument(int charset) const {
    const int fromCharset = CodePageOfCharset(charset);
    return fromCharset != 0 ? fromCharset : codePage_;
  }

  // A font number missing from the table is treated like a font that names no charset.
  int CodePageOfFont(int font) const {
    const auto it = fonts_.find(font < 0 ? defaultFont_ : font);
    return CodePageOrDocument(it == fonts_.end() ? FontEntry{}.charset : it->second.charset);
  }

  // Text bytes and \'hh of the current destination.
  void Bytes(std::string_view bytes) {
    GroupState& top = stack_.back();
    switch (top.destination) {
      case Destination::kText: {
        // The current font decides the encoding, since one byte can stand for different letters
        // under different charsets.
        const int codePage = CodePageOfFont(top.chars.font);
        QString text;
        text.reserve(static_cast<qsizetype>(bytes.size()));
        for (char c : bytes) {
          const auto byte = static_cast<unsigned char>(c);
          const char16_t unit = DecodeAnsiByte(byte, codePage);
          if (IsTextUnit(unit)) text.append(QChar(unit));
        }
        Append(text);
        return;
      }
      case Destination::kFontTable:
        for (char c : bytes) {
          if (c == ';') {
            CommitFont();
          } else {
            const char16_t unit =
                DecodeAnsiByte(static_cast<unsigned char>(c), CodePageOrDocument(pendingFont_.charset));
            if (IsTextUnit(unit)) pendingFont_.name.append(QChar(unit));
          }
        }
        return;
      case Destination::kColorTable:
        for (char c : bytes) {
          if (c != ';') continue;
          // colourSet_ tells an explicit black from an empty entry, though both have components of
          // 0. The table ";\red255;" gives no colour at index 0 and red at index 1.
          colours_.push_back(colourSet_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
          StartColour();
        }
        return;
      default: return;
    }
  }

  void AppendUnit(char16_t unit) { Append(QString(QChar(unit))); }

  void Append(const QString& text) {
    GroupState& top = stack_.back();
    if (top.destination == Destination::kFontTable) {
      pendingFont_.name += text;
      return;
    }
    // Text between two halves of a surrogate pair breaks the pair, even if that text is hidden or
    // empty.
    highSurrogate_ = 0;
    if (top.destination != Destination::kText || top.chars.hidden || text.isEmpty()) return;
    builder_.AppendText(text, Resolve(top.chars));
  }

  CharProps Resolve(const CharState& chars) const {
    CharProps props;
    props.bold = chars.bold;
    props.italic = chars.italic;
    props.underline = chars.underline;
    props.strike = chars.strike;
    props.halfPoints = chars.halfPoints;
    // Index 0 and indexes beyond the table leave the colour untouched, and an empty table entry
    // assigns no colour.
    if (chars.colour > 0 && static_cast<std::size_t>(chars.colour) < colours_.size()) {
      props.colour = colours_[static_cast<std::size_t>(chars.colour)];
    }
    const auto font = fonts_.find(chars.font < 0 ? defaultFont_ : chars.font);
    if (font != fonts_.end()) props.family = font->second.name;
    return props;
  }

  RtfTokenizer tokens_;
  DocumentBuilder builder_;
  // The last entry is the innermost stored group. The vector is empty before the first brace and
  // after the outermost group has closed.
  std::vector<GroupState> stack_;
  std::size_t overflow_ = 0;
  int fallbackLeft_ = 0;
  char16_t highSurrogate_ = 0;
  ParaProps lastPara_;
  int codePage_ = 1252;
  int defaultFont_ = 0;
  std::unordered_map<int, FontEntry> fonts_;
  FontEntry pendingFont_;
  int pendingFontNumber_ = -1;
  std::vector<std::optional<QColor>> colours_;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  bool colourSet_ = false;
};

}  // namespace

// The document is emptied even when the result is false, so LoadNote's plain-text path starts from
// a blank one.
bool ReadRtf(const QByteArray& bytes, QTextDocument* document) {
  document->clear();
  if (!LooksLikeRtf(bytes)) return false;
  // LooksLikeRtf accepts leading white space, so the brace may not be at 0, but it is sure to
  // exist.
  const qsizetype start = bytes.indexOf('{');
  // Loading is no edit the user could undo, and one edit block keeps the
  // layout from following every single insertion.
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  {
    // The inner scope destroys the reader, and the builder it owns, before undo goes back to its
    // earlier setting.
    RtfReader reader(std::string_view(bytes.constData() + start, static_cast<std::size_t>(bytes.size() - start)),
                     document);
    reader.Run();
  }
  document->setUndoRedoEnabled(undo);
  return true;
}

}  // namespace cs::richtext
