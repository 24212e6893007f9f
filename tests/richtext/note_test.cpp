// Loading a note: RTF when it is RTF, otherwise the bytes as plain text.
#include <gtest/gtest.h>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockTexts;
using test::FormatOf;

// The match is case-sensitive and needs the opening brace, the backslash and "rtf"; the version
// digit may be missing.
TEST(LooksLikeRtf, WantsTheRtfGroupAfterOptionalBlanks) {
  struct Case {
    QByteArray bytes;
    bool rtf;
  };
  // The NUL case passes its length of 8, since the constructor would otherwise stop at the first
  // byte. NUL does not count as a blank.
  const Case cases[] = {
      {"{\\rtf1\\ansi x}", true}, {" \t\r\n{\\rtf1 x}", true},
      {"{\\rtf", true},           {"", false},
      {"{\\rt", false},           {"{rtf1}", false},
      {"\\rtf1", false},          {"note {\\rtf1}", false},
      {"{\\RTF1}", false},        {QByteArray("\0{\\rtf1}", 8), false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeRtf(c.bytes), c.rtf) << c.bytes.constData();
}

TEST(ReadRtf, RefusesTextThatIsNoRtfAndLeavesTheDocumentEmpty) {
  QTextDocument document;
  // Old content first, to show that a refusal also clears what was there.
  document.setPlainText("the previous ROM's note");
  EXPECT_FALSE(ReadRtf("just a note", &document));
  EXPECT_TRUE(document.isEmpty());
}

TEST(LoadNote, ShowsPlainTextUnformatted) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList blocks;
  };
  // Bytes that are not valid UTF-8 are read as Windows-1252: \xe9 is é, \x80 is € and \x93 and
  // \x94 are the curly quotes. A final line break leaves an empty last block here, unlike a final
  // \par in RTF.
  const Case cases[] = {
      {"ASCII with CR LF", "first line\r\nsecond line\r\n", {"first line", "second line", ""}},
      {"lone CR and LF", "a\rb\nc", {"a", "b", "c"}},
      {"UTF-8", "caf\xc3\xa9 \xe2\x82\xac", {QString::fromUtf8("café €")}},
      {"UTF-8 with byte order mark", "\xef\xbb\xbfhi", {"hi"}},
      {"Windows-1252 bytes", "caf\xe9 \x80 \x93quoted\x94", {QString::fromUtf8("café € “quoted”")}},
      {"RTF-like braces without the rtf word", "{not rtf}", {"{not rtf}"}},
      {"empty file", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    // Gives the load something to replace; text left over would show up in the blocks.
    document.setPlainText("old");
    LoadNote(c.bytes, &document);
    EXPECT_EQ(BlockTexts(document), c.blocks);
    EXPECT_NE(FormatOf(document, c.blocks.front().left(1)).fontWeight(), QFont::Bold);
  }
}

TEST(LoadNote, ReadsRtfWithItsFormatting) {
  QTextDocument document;
  LoadNote("{\\rtf1\\ansi plain {\\b bold}}", &document);
  EXPECT_EQ(BlockTexts(document), QStringList{"plain bold"});
  EXPECT_EQ(FormatOf(document, "bold").fontWeight(), QFont::Bold);
}

TEST(LoadNote, APlainNoteSavedBecomesRtfThatLoadsTheSame) {
  QTextDocument document;
  // The braces must be escaped on saving or they would come back as a group. The empty last line
  // must survive too, although the reader opens no paragraph for a final \par.
  LoadNote("line one\r\nline two {x}\r\n", &document);
  const QByteArray rtf = WriteRtf(document);
  ASSERT_TRUE(LooksLikeRtf(rtf));
  QTextDocument again;
  LoadNote(rtf, &again);
  EXPECT_EQ(BlockTexts(again), (QStringList{"line one", "line two {x}", ""}));
}

TEST(LoadNote, LeavesNothingToUndo) {
  QTextDocument document;
  document.setPlainText("the previous ROM's note");
  LoadNote("{\\rtf1 {\\b new} note\\par}", &document);
  // An undo step left here would bring back the text of another ROM's note.
  EXPECT_FALSE(document.isUndoAvailable());
  // Undo must be on again after the load, so that the user's own edits can be taken back.
  EXPECT_TRUE(document.isUndoRedoEnabled());
  // The plain-text path has to clear the history as well.
  LoadNote("plain", &document);
  EXPECT_FALSE(document.isUndoAvailable());
}

}  // namespace
}  // namespace cs::richtext
