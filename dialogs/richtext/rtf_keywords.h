#pragma once
// The control words the reader acts on; every other word is ignored.
#include <string_view>

namespace cs::richtext {

enum class Keyword {
  kUnknown,
  // Destinations.
  kFontTable,
  kColorTable,
  kListPrefix,  // \pn: describes the paragraph's bullet or numbering
  kListText,    // \pntext, \listtext: the rendered bullet, marks a list item
  kSkipDestination,
  // Document.
  kAnsiCodePage,
  kDefaultFont,
  kUnicodeSkip,  // \uc
  kUnicode,      // \u
  // Characters.
  kPlain,
  kBold,
  kItalic,
  kUnderline,
  kUnderlineNone,
  kStrike,
  kHidden,
  kFontSize,
  kForeground,
  kFont,
  kRed,
  kGreen,
  kBlue,
  // Paragraphs.
  kParagraphDefault,  // \pard
  kAlignLeft,
  kAlignCenter,
  kAlignRight,
  kAlignJustify,
  kLeftIndent,
  kFirstLineIndent,
  kListOverride,  // \ls (Word's lists)
  kListBullet,    // \pnlvlblt
  kListNumbered,  // \pnlvlbody
  kListContinue,  // \pnlvlcont
  kListDecimal,
  kListLowerAlpha,
  kListUpperAlpha,
  kListLowerRoman,
  kListUpperRoman,
  // Text.
  kParagraph,
  kLine,
  kTab,
  kEmDash,
  kEnDash,
  kBullet,
  kLeftQuote,
  kRightQuote,
  kLeftDoubleQuote,
  kRightDoubleQuote,
  kEmSpace,
  kEnSpace,
};

Keyword LookUpKeyword(std::string_view word);

inline bool IsDestination(Keyword keyword) {
  return keyword == Keyword::kFontTable || keyword == Keyword::kColorTable || keyword == Keyword::kListPrefix ||
         keyword == Keyword::kListText || keyword == Keyword::kSkipDestination;
}

}  // namespace cs::richtext
