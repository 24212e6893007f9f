// What the reader makes of the RTF that other writers and older notes hold.
#include <gtest/gtest.h>
#include <QTextList>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockOf;
using test::BlockTexts;
using test::FormatOf;

// EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. After a
// failed read the comparison of the blocks still runs.
QStringList Read(const QByteArray& rtf) {
  QTextDocument document;
  EXPECT_TRUE(ReadRtf(rtf, &document));
  return BlockTexts(document);
}

struct TextCase {
  const char* name;
  QByteArray rtf;
  QStringList blocks;
};

class ReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReaderText, ReadsTheText) { EXPECT_EQ(Read(GetParam().rtf), GetParam().blocks) << GetParam().rtf.constData(); }

const TextCase kTextCases[] = {
    {"unknown control words are skipped", R"({\rtf1 \foo123 a\bar-7 b\unknownword c})", {"abc"}},
    {"unknown starred destinations are skipped", R"({\rtf1 a{\*\unknown hidden {\b nested} text}b})", {"ab"}},
    {"a starred group without a word is skipped", R"({\rtf1 a{\* x{\b y}}{\*{\b z}}b})", {"ab"}},
    {"known destinations are skipped",
     R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}{\header head}{\footer foot})"
     R"(a{\pict\wmetafile8 0a0b0c}b{\*\generator Msftedit;}c})",
     {"abc"}},
    {"a field shows its result, not its instruction",
     R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "http://x/"}}{\fldrslt{\ul link}}} now})",
     {"see link now"}},
    {"hidden text is not shown", R"({\rtf1 a{\v hidden}b})", {"ab"}},
    {"binary data is skipped whatever it holds", "{\\rtf1 a{\\pict\\bin5 {}\\}x}b}", {"ab"}},
    {"uc2 skips two fallback bytes", R"({\rtf1\uc2 \u8364xxy})", {QString::fromUtf8("€y")}},
    {"uc2 fallback made of hex bytes", R"({\rtf1\uc2 \u8364\'80\'80z})", {QString::fromUtf8("€z")}},
    {"uc1 fallback as a control symbol", R"({\rtf1\uc1 \u8364\~z})", {QString::fromUtf8("€z")}},
    {"uc0 has no fallback", R"({\rtf1\uc0 \u8364 z})", {QString::fromUtf8("€z")}},
    {"uc is kept per group", R"({\rtf1 {\uc2 \u8364xx}\u8364?z})", {QString::fromUtf8("€€z")}},
    {"a group end stops the fallback", R"({\rtf1 {\uc3\u8364 a}b})", {QString::fromUtf8("€b")}},
    {"negative u is read as unsigned 16 bits", R"({\rtf1 \u-3913?})", {QString(QChar(0xF0B7))}},
    {"a surrogate pair of u", R"({\rtf1 \u-10179?\u-8704?})", {QString::fromUtf8("😀")}},
    {"control symbols", R"({\rtf1 \~\-\_\{\}\\})", {QString::fromUtf8("\u00a0\u00ad\u2011{}\\")}},
    {"special characters",
     R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     {QString::fromUtf8("—–•‘’“”")}},
    {"line breaks in the source are no text", "{\\rtf1 a\r\nb\nc}", {"abc"}},
    {"a backslash before a line break ends the paragraph", "{\\rtf1 a\\\nb}", {"a", "b"}},
    {"line is a break inside the paragraph", R"({\rtf1 a\line b})", {QString::fromUtf8("a\u2028b")}},
    {"a last par opens no empty paragraph", R"({\rtf1 a\par})", {"a"}},
    {"empty paragraphs before it stay", R"({\rtf1 a\par\par})", {"a", ""}},
    {"text after the outer group is ignored", R"({\rtf1 a}b)", {"a"}},
    {"code page 1251", R"({\rtf1\ansi\ansicpg1251 \'c0\'e1\'e2})", {QString::fromUtf8("Абв")}},
    {"code page 1250", R"({\rtf1\ansi\ansicpg1250 \'8a\'9a\'b3})", {QString::fromUtf8("Ššł")}},
    {"unknown code pages read as 1252", R"({\rtf1\ansi\ansicpg932 \'e9\'80})", {QString::fromUtf8("é€")}},
    {"a font's charset picks its code page",
     R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial CYR;}}\f0\'e9\f1\'e9\f0\'e9})",
     {QString::fromUtf8("éйé")}},
    {"raw 8-bit text is read in the code page", "{\\rtf1\\ansi\\ansicpg1252 caf\xe9}", {QString::fromUtf8("café")}},
    {"NUL and control bytes are dropped",
     QByteArray("{\\rtf1 a\0b\x01\x1f"
                "c}",
                13),
     {"abc"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReaderText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return test::TestName(info.param.name); });

TEST(Reader, GroupsRestoreCharacterPropertiesAndPlainResetsThem) {
  QTextDocument document;
  // The colour table begins with a lone semicolon, an empty entry 0, so \cf1 is the blue one. \fs
  // counts half points: 40 gives 20.
  ASSERT_TRUE(ReadRtf(R"({\rtf1{\colortbl;\red0\green0\blue255;}\i x{\b\cf1\fs40 bold}after\plain plain})", &document));
  EXPECT_EQ(FormatOf(document, "bold").fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(document, "bold").fontPointSize(), 20);
  EXPECT_EQ(FormatOf(document, "bold").foreground().color(), QColor(0, 0, 255));
  // Bold, colour and size were set inside the group and end with it; the italic set before the
  // group is still on until \plain.
  EXPECT_NE(FormatOf(document, "after").fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatOf(document, "after").fontItalic());
  // NoBrush means that no colour is set at all, which is not the same as black.
  EXPECT_EQ(FormatOf(document, "after").foreground().style(), Qt::NoBrush);
  EXPECT_FALSE(FormatOf(document, "plain").fontItalic());
}

TEST(Reader, MapsIndentsOfPlainParagraphsToMargins) {
  QTextDocument document;
  ASSERT_TRUE(ReadRtf(R"({\rtf1\pard\li720\fi-360 hanging\par\pard\qj just\par})", &document));
  // Indents are in twips, 1440 to the inch, and come out at 96 pixels to the inch: 720 gives 48
  // and -360 gives -24.
  EXPECT_EQ(BlockOf(document, "hanging").blockFormat().leftMargin(), 48);
  EXPECT_EQ(BlockOf(document, "hanging").blockFormat().textIndent(), -24);
  // The second \pard has reset the indents of the paragraph before.
  EXPECT_EQ(BlockOf(document, "just").blockFormat().leftMargin(), 0);
  EXPECT_EQ(BlockOf(document, "just").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

TEST(Reader, ListsOfOtherWriters) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QTextListFormat::Style style;
  };
  // The list kind can come from the \pn words, or from no more than the marker text in \pntext or
  // \listtext. In each case the \pard before "after" ends the list.
  const Case cases[] = {
      {"pntext alone marks a bullet", R"({\rtf1\pard{\pntext\'b7\tab}item\par\pard after})", QTextListFormat::ListDisc},
      {"numbered pn", R"({\rtf1\pard{\*\pn\pnlvlbody\pndec{\pntxta.}}item\par\pard after})",
       QTextListFormat::ListDecimal},
      {"lower-case letters", R"({\rtf1\pard{\*\pn\pnlvlbody\pnlcltr}item\par\pard after})",
       QTextListFormat::ListLowerAlpha},
      {"Word's ls with listtext", R"({\rtf1\pard{\listtext\'b7\tab}\ls1 item\par\pard after})",
       QTextListFormat::ListDisc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(c.rtf, &document));
    // The marker itself, a bullet or "a.", must not turn up in the item's text.
    EXPECT_EQ(BlockTexts(document), (QStringList{"item", "after"}));
    // Fatal, because the next line dereferences the list.
    ASSERT_NE(BlockOf(document, "item").textList(), nullptr);
    EXPECT_EQ(BlockOf(document, "item").textList()->format().style(), c.style);
    EXPECT_EQ(BlockOf(document, "after").textList(), nullptr);
  }
}

TEST(Reader, TextNestedBeyondTheDepthLimitIsDropped) {
  const auto nested = [](int depth) {
    // Opens and closes the same number of groups around "deep"; "a" and "b" stay in the outer
    // group.
    return "{\\rtf1 a" + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + "b}";
  };
  // 900 levels are still within the limit.
  EXPECT_EQ(Read(nested(900)), QStringList{"adeepb"});
  // 5000 levels are beyond it. The dropped groups must still be counted, or the closing braces
  // would end the outer group early and "b" would be lost.
  EXPECT_EQ(Read(nested(5000)), QStringList{"ab"});
}

}  // namespace
}  // namespace cs::richtext
