// Every format the details window's buttons set survives saving and loading the note.
#include <gtest/gtest.h>
#include <QTextList>
#include <functional>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockOf;
using test::BlockTexts;
using test::FormatOf;

// Three paragraphs; each case formats "beta" or the second paragraph.
void FillSample(QTextDocument& document) { document.setPlainText("alpha beta gamma\nsecond line\nthird line"); }

// Formats the first occurrence of word, which find leaves selected. Merging a format that was
// empty before the change touches only the properties the change sets. When the word is absent the
// cursor is null and nothing happens.
void FormatWord(QTextDocument& document, const QString& word, const std::function<void(QTextCharFormat&)>& change) {
  QTextCursor cursor = document.find(word);
  QTextCharFormat format;
  change(format);
  cursor.mergeCharFormat(format);
}

void AlignSecond(QTextDocument& document, Qt::Alignment alignment) {
  QTextCursor cursor = document.find("second");
  QTextBlockFormat format;
  format.setAlignment(alignment);
  cursor.mergeBlockFormat(format);
}

// The selection spans the document, so the sample's three paragraphs join one list instead of each
// getting its own.
void BulletAll(QTextDocument& document) {
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.createList(QTextListFormat::ListDisc);
}

// One format to carry through the round trip. apply edits a document that already holds the sample
// text, and check runs twice, on the edited document and on the one read back, so it has to hold
// for both. name goes into the test's name with punctuation and blanks as underscores, as in
// strike_out, so two names must differ in more than those.
struct Case {
  const char* name;
  std::function<void(QTextDocument&)> apply;
  std::function<void(const QTextDocument&)> check;
};

const Case kCases[] = {
    {"bold", [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }); },
     [](const QTextDocument& d) {
       EXPECT_EQ(FormatOf(d, "beta").fontWeight(), QFont::Bold);
       EXPECT_NE(FormatOf(d, "alpha").fontWeight(), QFont::Bold);
       // The needle starts with the blank right after "beta", and FormatOf reads the first
       // character of the match, so this catches a format that runs on one character too far.
       EXPECT_NE(FormatOf(d, " gamma").fontWeight(), QFont::Bold);
     }},
    {"italic", [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontItalic(true); }); },
     [](const QTextDocument& d) {
       EXPECT_TRUE(FormatOf(d, "beta").fontItalic());
       EXPECT_FALSE(FormatOf(d, " gamma").fontItalic());
     }},
    {"underline", [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontUnderline(true); }); },
     [](const QTextDocument& d) {
       EXPECT_TRUE(FormatOf(d, "beta").fontUnderline());
       EXPECT_FALSE(FormatOf(d, " gamma").fontUnderline());
     }},
    {"strike-out",
     [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }); },
     [](const QTextDocument& d) {
       EXPECT_TRUE(FormatOf(d, "beta").fontStrikeOut());
       EXPECT_FALSE(FormatOf(d, " gamma").fontStrikeOut());
     }},
    {"all styles at once",
     [](QTextDocument& d) {
       FormatWord(d, "beta", [](QTextCharFormat& f) {
         f.setFontWeight(QFont::Bold);
         f.setFontItalic(true);
         f.setFontUnderline(true);
         f.setFontStrikeOut(true);
       });
     },
     [](const QTextDocument& d) {
       const QTextCharFormat f = FormatOf(d, "beta");
       EXPECT_TRUE(f.fontWeight() == QFont::Bold && f.fontItalic() && f.fontUnderline() && f.fontStrikeOut());
     }},
    {"font size", [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontPointSize(18.5); }); },
     [](const QTextDocument& d) {
       // RTF counts sizes in half points, so 18.5 is a whole 37 of them; it is also exact in
       // binary, which allows a comparison by equality.
       EXPECT_EQ(FormatOf(d, "beta").fontPointSize(), 18.5);
       EXPECT_NE(FormatOf(d, " gamma").fontPointSize(), 18.5);
     }},
    {"colour",
     [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setForeground(QColor(0, 128, 255)); }); },
     [](const QTextDocument& d) {
       EXPECT_EQ(FormatOf(d, "beta").foreground().color(), QColor(0, 128, 255));
       // Asks for the brush style because a brush that was never set still reports black as its
       // colour. Uncoloured text has to stay without a brush.
       EXPECT_EQ(FormatOf(d, " gamma").foreground().style(), Qt::NoBrush);
     }},
    {"font family",
     [](QTextDocument& d) { FormatWord(d, "beta", [](QTextCharFormat& f) { f.setFontFamilies({"Courier New"}); }); },
     [](const QTextDocument& d) { EXPECT_EQ(FormatOf(d, "beta").font().family(), "Courier New"); }},
    {"align left", [](QTextDocument& d) { AlignSecond(d, Qt::AlignLeft); },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockOf(d, "second").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
     }},
    {"align center", [](QTextDocument& d) { AlignSecond(d, Qt::AlignHCenter); },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockOf(d, "second").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
       EXPECT_EQ(BlockOf(d, "third").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
     }},
    {"align right", [](QTextDocument& d) { AlignSecond(d, Qt::AlignRight); },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockOf(d, "second").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
     }},
    {"bullet on", BulletAll,
     [](const QTextDocument& d) {
       const QTextList* list = BlockOf(d, "alpha").textList();
       // Leaves only this lambda on failure, before the null list would be dereferenced; the rest
       // of the round trip still runs.
       ASSERT_NE(list, nullptr);
       EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
       EXPECT_EQ(list->count(), 3);
     }},
    {"bullet off in the middle",
     [](QTextDocument& d) {
       BulletAll(d);
       const QTextBlock second = BlockOf(d, "second");
       second.textList()->remove(second);
       QTextCursor cursor(second);
       // Removing a block from a list adds the list's indent to the block, so the paragraph would
       // stay shifted by 1. The format is read after the removal and written back whole with just
       // the indent changed.
       QTextBlockFormat plain = cursor.blockFormat();
       plain.setIndent(0);
       cursor.setBlockFormat(plain);
     },
     [](const QTextDocument& d) {
       EXPECT_NE(BlockOf(d, "alpha").textList(), nullptr);
       EXPECT_EQ(BlockOf(d, "second").textList(), nullptr);
       EXPECT_EQ(BlockOf(d, "second").blockFormat().indent(), 0);
       EXPECT_NE(BlockOf(d, "third").textList(), nullptr);
     }},
    {"numbered list",
     [](QTextDocument& d) {
       QTextCursor cursor(&d);
       cursor.select(QTextCursor::Document);
       cursor.createList(QTextListFormat::ListDecimal);
     },
     [](const QTextDocument& d) {
       const QTextList* list = BlockOf(d, "alpha").textList();
       ASSERT_NE(list, nullptr);
       EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
       EXPECT_EQ(list->count(), 3);
     }},
    {"indents of a plain paragraph",
     [](QTextDocument& d) {
       QTextCursor cursor = d.find("second");
       QTextBlockFormat format;
       // A hanging indent: the first line starts at 48 - 24 = 24 and the following lines at 48.
       // The negative value shows that the sign survives too.
       format.setLeftMargin(48);
       format.setTextIndent(-24);
       cursor.mergeBlockFormat(format);
     },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockOf(d, "second").blockFormat().leftMargin(), 48);
       EXPECT_EQ(BlockOf(d, "second").blockFormat().textIndent(), -24);
       EXPECT_EQ(BlockOf(d, "third").blockFormat().leftMargin(), 0);
     }},
    {"non-ASCII text, tabs, line breaks and RTF specials",
     [](QTextDocument& d) {
       d.setPlainText(QString::fromUtf8("été € Łódź Жук 😀\tafter tab\n{braces} \\back\\slash\u00a0nbsp"));
       QTextCursor cursor = d.find("after");
       // find left "after" selected, so the insertion replaces the word: what follows the tab is
       // then U+2028 and " tab", still in the same paragraph.
       cursor.insertText(QString(QChar(QChar::LineSeparator)));
     },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockTexts(d), (QStringList{QString::fromUtf8("été € Łódź Жук 😀\t\u2028 tab"),
                                             QString::fromUtf8("{braces} \\back\\slash\u00a0nbsp")}));
     }},
    {"empty paragraphs, also the last", [](QTextDocument& d) { d.setPlainText("one\n\ntwo\n"); },
     [](const QTextDocument& d) {
       EXPECT_EQ(BlockTexts(d), (QStringList{"one", "", "two", ""}));
     }},
    {"leading and trailing blanks of runs",
     [](QTextDocument& d) {
       // Making "bold" a run of its own splits the text into "  lead  ", "bold" and "  trail  ".
       // RTF swallows one blank after a control word as its delimiter, so blanks at the edges of
       // runs are the ones at risk.
       d.setPlainText("  lead  bold  trail  ");
       FormatWord(d, "bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
     },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"  lead  bold  trail  "}); }},
};

class RoundTrip : public ::testing::TestWithParam<Case> {};

// Checks the case before saving as well as after loading, so an edit that never took effect, say
// because its word was not found, is told apart from a format lost in the RTF.
TEST_P(RoundTrip, SurvivesWriteAndRead) {
  QTextDocument original;
  FillSample(original);
  GetParam().apply(original);
  {
    SCOPED_TRACE("as built");
    GetParam().check(original);
  }
  const QByteArray rtf = WriteRtf(original);
  // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
  // the comparison.
  for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.constData();
  QTextDocument read;
  ASSERT_TRUE(ReadRtf(rtf, &read)) << rtf.constData();
  {
    SCOPED_TRACE(rtf.constData());
    GetParam().check(read);
  }
  EXPECT_EQ(BlockTexts(read), BlockTexts(original));
  // A second save of the loaded note writes the same bytes: nothing drifts or grows.
  EXPECT_EQ(WriteRtf(read), rtf);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::TestName(info.param.name); });

TEST(WriteRtf, WritesTheRichEditHeaderAndEscapes) {
  QTextDocument document;
  document.setPlainText(QString::fromUtf8("a{b}\\c é €ł"));
  const QByteArray rtf = WriteRtf(document);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\viewkind4\\uc1\\pard")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("a\\{b\\}\\\\c \\'e9 \\'80\\u322?")) << rtf.constData();
}

}  // namespace
}  // namespace cs::richtext
