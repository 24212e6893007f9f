// Notes as rich-edit boxes stream them out: the earlier Windows program's and
// the later Msftedit dialect.
#include <gtest/gtest.h>
#include <QTextList>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockOf;
using test::BlockTexts;
using test::FormatOf;

const char kRichEditNote[] =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset2 Symbol;}})"
    R"({\colortbl ;\red255\green0\blue0;}\viewkind4\uc1\pard\b\f0\fs24 Bold\b0  \i italic\i0  \ul under\ulnone  )"
    R"(\strike gone\strike0\par \pard\qc centred\par \pard\qr right\par \pard{\pntext\f1\'b7\tab})"
    R"({\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-720\li720 bullet one\par {\pntext\f1\'b7\tab}bullet two\par )"
    R"(\pard\cf1 red \'e9t\'e9 \u8364?\tab tab\par })";

class RichEditNote : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
  // read themselves.
  void SetUp() override { ASSERT_TRUE(ReadRtf(kRichEditNote, &document_)); }
  QTextDocument document_;
};

TEST_F(RichEditNote, KeepsTheTextOfEveryParagraphAndNoTrailingEmptyOne) {
  // The note ends in \par, yet there are six blocks and no empty seventh. The bullet markers are
  // not part of the text.
  EXPECT_EQ(BlockTexts(document_), (QStringList{"Bold italic under gone", "centred", "right", "bullet one",
                                                "bullet two", QString::fromUtf8("red été €\ttab")}));
}

// The entries with a leading blank expect the format of that blank: it comes before the word that
// switches the style on, so it must stay plain.
TEST_F(RichEditNote, StylesSitOnTheirWordsOnly) {
  struct Case {
    const char* word;
    bool bold, italic, underline, strike;
  };
  const Case cases[] = {
      {"Bold", true, false, false, false},     {" italic", false, false, false, false},
      {"italic", false, true, false, false},   {"under", false, false, true, false},
      {" gone", false, false, false, false},   {"gone", false, false, false, true},
      {"centred", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const QTextCharFormat format = FormatOf(document_, c.word);
    EXPECT_EQ(format.fontWeight() == QFont::Bold, c.bold);
    EXPECT_EQ(format.fontItalic(), c.italic);
    EXPECT_EQ(format.fontUnderline(), c.underline);
    EXPECT_EQ(format.fontStrikeOut(), c.strike);
    // \fs24 is 12 points. It is set once in the first paragraph and must still hold for "centred",
    // since \pard resets paragraph properties and leaves those of characters.
    EXPECT_EQ(format.fontPointSize(), 12.0);
    EXPECT_EQ(format.font().family(), "Arial");
  }
}

TEST_F(RichEditNote, AlignsParagraphs) {
  // This paragraph has no alignment word, so it checks the default.
  EXPECT_EQ(BlockOf(document_, "Bold").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(BlockOf(document_, "centred").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(document_, "right").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(RichEditNote, BothBulletParagraphsFormOneDiscListThatPardEnds) {
  QTextList* first = BlockOf(document_, "bullet one").textList();
  // Fatal, as the list is dereferenced below.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->format().style(), QTextListFormat::ListDisc);
  // Compares pointers: two separate lists of the same style would fail. The second item has just a
  // \pntext, and no \pard stands between the two.
  EXPECT_EQ(BlockOf(document_, "bullet two").textList(), first);
  EXPECT_EQ(first->count(), 2);
  // "tab" is in the paragraph after the closing \pard, "right" in the one before the list starts.
  EXPECT_EQ(BlockOf(document_, "tab").textList(), nullptr);
  EXPECT_EQ(BlockOf(document_, "right").textList(), nullptr);
  // The list's own indent places the items; \li720 must not indent them twice.
  EXPECT_EQ(BlockOf(document_, "bullet one").blockFormat().leftMargin(), 0);
}

TEST_F(RichEditNote, ColoursOnlyTheTextAfterCf1) {
  // Entry 0 of the colour table is the empty one before the first semicolon, so \cf1 means red.
  EXPECT_EQ(FormatOf(document_, QString::fromUtf8("red é")).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatOf(document_, QString::fromUtf8("€")).foreground().color(), QColor(255, 0, 0));
  // Text before \cf1 has no colour set, so it keeps following the default text colour.
  EXPECT_EQ(FormatOf(document_, "right").foreground().style(), Qt::NoBrush);
}

// A note in the dialect of the later rich-edit versions (Msftedit): generator
// group, paragraph spacing words, upper-case hex and \uc0 Unicode.
TEST(MsfteditNote, ReadsTextStylesAlignmentAndBullets) {
  // Adjacent literals join before the reader sees them, so the \fi- at the end of one line and the
  // 360 on the next form a single \fi-360. Words without a counterpart in the checks, such as
  // \nouicompat and \lang7, must leave no text behind.
  const char note[] =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\f0\\fs18\\lang7 Gr\\'FC\\'DFe \\b\\i fett kursiv\\b0\\i0  \\ul\\strike "
      "beides\\ulnone\\strike0\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qc Mitte\\par\r\n"
      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
      "360\\li720\\sa200\\sl276\\slmult1 eins\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}zwei\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qr{\\uc0\\u8364} Ende\\par\r\n}\r\n";
  QTextDocument document;
  ASSERT_TRUE(ReadRtf(note, &document));
  // The generator group and the line breaks between paragraphs add nothing to the text.
  EXPECT_EQ(BlockTexts(document), (QStringList{QString::fromUtf8("Grüße fett kursiv beides"), "Mitte", "eins", "zwei",
                                               QString::fromUtf8("€ Ende")}));
  const QTextCharFormat bold = FormatOf(document, "fett");
  EXPECT_TRUE(bold.fontWeight() == QFont::Bold && bold.fontItalic());
  const QTextCharFormat both = FormatOf(document, "beides");
  // Underline and strike-out are switched on together and must both reach the word, without the
  // bold that ended before it.
  EXPECT_TRUE(both.fontUnderline() && both.fontStrikeOut() && both.fontWeight() != QFont::Bold);
  EXPECT_EQ(BlockOf(document, "Mitte").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(document, "Ende").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  const QTextList* list = BlockOf(document, "eins").textList();
  ASSERT_NE(list, nullptr);
  // Both items must share one list object, as in the older dialect.
  EXPECT_EQ(BlockOf(document, "zwei").textList(), list);
  // The \pard that starts the last paragraph takes it out of the list.
  EXPECT_EQ(BlockOf(document, "Ende").textList(), nullptr);
}

}  // namespace
}  // namespace cs::richtext
