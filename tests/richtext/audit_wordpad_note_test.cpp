// A note in the dialect of the later rich-edit versions (Msftedit): generator
// group, paragraph spacing words, upper-case hex and \uc0 Unicode.
#include <QTextList>
#include <gtest/gtest.h>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockOf;
using test::BlockTexts;
using test::FormatOf;

TEST(MsfteditNote, ReadsTextStylesAlignmentAndBullets) {
  const char note[] =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\f0\\fs18\\lang7 Gr\\'FC\\'DFe \\b\\i fett kursiv\\b0\\i0  \\ul\\strike beides\\ulnone\\strike0\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qc Mitte\\par\r\n"
      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\sa200\\sl276\\slmult1 eins\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}zwei\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qr{\\uc0\\u8364} Ende\\par\r\n}\r\n";
  QTextDocument document;
  ASSERT_TRUE(ReadRtf(note, &document));
  // Of the two blanks after \i0 the first ends the control word and the second is text, hence the
  // single blank before "beides". The \par at the end of the note opens no sixth block.
  EXPECT_EQ(BlockTexts(document),
            (QStringList{QString::fromUtf8("Grüße fett kursiv beides"), "Mitte", "eins", "zwei", QString::fromUtf8("€ Ende")}));
  const QTextCharFormat bold = FormatOf(document, "fett");
  EXPECT_TRUE(bold.fontWeight() == QFont::Bold && bold.fontItalic());
  const QTextCharFormat both = FormatOf(document, "beides");
  // Not bold here shows that \b0 took effect before the underlined word.
  EXPECT_TRUE(both.fontUnderline() && both.fontStrikeOut() && both.fontWeight() != QFont::Bold);
  // The mask drops the vertical flags, which share the same value.
  EXPECT_EQ(BlockOf(document, "Mitte").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(document, "Ende").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  const QTextList* list = BlockOf(document, "eins").textList();
  ASSERT_NE(list, nullptr);
  // The second item has a \pntext but no \pn of its own. No \pard comes between the items, so both
  // must sit in the very same list object; the \pard before "Ende" closes it.
  EXPECT_EQ(BlockOf(document, "zwei").textList(), list);
  EXPECT_EQ(BlockOf(document, "Ende").textList(), nullptr);
}

}  // namespace
}  // namespace cs::richtext
