// Broken and hostile notes: the reader returns quickly with whatever text it
// could take, and the writer can save the result.
#include <gtest/gtest.h>
#include <functional>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/richtext/rtf_test_util.h"

namespace cs::richtext {
namespace {

using test::BlockTexts;
using test::FormatOf;

QByteArray Repeat(const QByteArray& piece, int times) { return piece.repeated(times); }

// Bytes from a linear congruential generator with a fixed seed, so a failing input comes back on
// the next run. The prefix makes ReadRtf take them as RTF; size counts the bytes after it. With
// rtfAlphabet set they come from characters that matter to RTF, which reaches deeper into the
// parser than arbitrary bytes do.
QByteArray RandomBytes(int size, bool rtfAlphabet) {
  static const char kAlphabet[] = "{}\\'*ubinfs0123456789-abcdefxyz ;\r\n";
  QByteArray bytes = "{\\rtf1 ";
  std::uint32_t state = 12345;
  for (int i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after short periods.
    // The first step gives 220.
    const auto r = static_cast<unsigned char>(state >> 16);
    // The - 1 leaves out the literal's terminating NUL, so 35 characters remain: 220 % 35 = 10
    // picks 's'.
    bytes += rtfAlphabet ? kAlphabet[r % (sizeof(kAlphabet) - 1)] : static_cast<char>(r);
  }
  return bytes;
}

struct Case {
  const char* name;
  // A function rather than the bytes, so that the large inputs are built when their case runs and
  // not for the whole table at start-up.
  std::function<QByteArray()> rtf;
  // Looks at the document read first, not at the one read back after saving.
  std::function<void(const QTextDocument&)> check;
};

// For inputs where no particular text is expected. Such a case must still be read, saved and read
// again with the same text.
void Nothing(const QTextDocument&) {}

const Case kCases[] = {
    {"100000 nested groups", [] { return "{\\rtf1 a" + Repeat("{", 100000) + "x" + Repeat("}", 100000) + "b}"; },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"ab"}); }},
    {"100000 unclosed groups", [] { return "{\\rtf1 a" + Repeat("{\\b ", 100000); }, Nothing},
    {"100000 starred pn groups", [] { return "{\\rtf1 a" + Repeat("{\\*\\pn\\pnlvlblt", 100000); }, Nothing},
    {"more closing than opening braces", [] { return QByteArray("{\\rtf1 a}}}}}}}b{{{"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"a"}); }},
    {"unterminated document", [] { return QByteArray("{\\rtf1 {\\b abc"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"abc"}); }},
    {"huge font size", [] { return QByteArray("{\\rtf1\\fs99999999999999 big}"); },
     [](const QTextDocument& d) { EXPECT_EQ(FormatOf(d, "big").fontPointSize(), 1638); }},
    {"negative font size", [] { return QByteArray("{\\rtf1\\fs-99999999999999 small}"); },
     [](const QTextDocument& d) { EXPECT_EQ(FormatOf(d, "small").fontPointSize(), 1); }},
    {"huge indents", [] { return QByteArray("{\\rtf1\\li99999999999\\fi-99999999999 x\\par}"); }, Nothing},
    {"huge and negative colour and font numbers",
     [] {
       // 999 and -5 lie outside 0 to 255, and the \cf and \f numbers name no table entry.
       // -2147483648 is the smallest 32-bit int, which has no positive counterpart, and
       // 99999999999 does not fit into 32 bits. The text must come through regardless.
       return QByteArray(
           "{\\rtf1{\\colortbl;\\red999\\green-5\\blue1;}\\cf99999999999 a\\cf-3 b\\f-2147483648 c\\f99999999999 d}");
     },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"abcd"}); }},
    {"truncated hex escape", [] { return QByteArray("{\\rtf1 a\\'4"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"a"}); }},
    {"hex escape with no digits", [] { return QByteArray("{\\rtf1 a\\'zz}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"azz"}); }},
    {"lone backslash at the end", [] { return QByteArray("{\\rtf1 a\\"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"a"}); }},
    {"only the magic", [] { return QByteArray("{\\rtf"); }, Nothing},
    {"NUL bytes everywhere", [] { return QByteArray("{\\rtf1\0\\b\0a\\\0{\0}\\'\0b}", 20); }, Nothing},
    {"u with huge values",
     [] { return QByteArray("{\\rtf1 \\u99999999999?\\u-99999999999?\\u65536?\\u2147483647?x}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"x"}); }},
    {"lone surrogates", [] { return QByteArray("{\\rtf1 \\u-10179?a\\u-8704?b}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"ab"}); }},
    {"huge uc", [] { return QByteArray("{\\rtf1\\uc2147483647\\u65 gone{}kept}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"Akept"}); }},
    {"bin beyond the end", [] { return QByteArray("{\\rtf1 a\\bin99999999999 bc}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"a"}); }},
    {"negative bin", [] { return QByteArray("{\\rtf1 a\\bin-5 b}"); },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"ab"}); }},
    {"very long control word and number",
     [] { return "{\\rtf1 \\" + Repeat("x", 200000) + Repeat("9", 200000) + " a}"; },
     [](const QTextDocument& d) { EXPECT_EQ(BlockTexts(d), QStringList{"a"}); }},
    {"unterminated font table", [] { return "{\\rtf1{\\fonttbl{\\f0 " + Repeat("Arial", 50000); }, Nothing},
    {"100000 fonts and colours",
     [] {
       // The same font number is defined 50000 times, and each semicolon ends one colour entry.
       return "{\\rtf1{\\fonttbl" + Repeat("{\\f7 A;}", 50000) + "}{\\colortbl" + Repeat(";\\red1", 50000) + "}x}";
     },
     Nothing},
    {"20000 paragraphs", [] { return "{\\rtf1 " + Repeat("\\par", 20000) + "}"; }, Nothing},
    {"5000 bullet paragraphs",
     [] { return "{\\rtf1 " + Repeat("\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}x\\par", 5000) + "}"; },
     [](const QTextDocument& d) { EXPECT_NE(d.begin().textList(), nullptr); }},
    {"a format change per character", [] { return "{\\rtf1 " + Repeat("\\b a\\b0 b\\fs30 c\\fs20 ", 5000) + "}"; },
     Nothing},
    {"random RTF-like bytes", [] { return RandomBytes(100000, true); }, Nothing},
    {"random bytes", [] { return RandomBytes(100000, false); }, Nothing},
};

class HostileInput : public ::testing::TestWithParam<Case> {};

TEST_P(HostileInput, ReadsAndSavesAgain) {
  const QByteArray rtf = GetParam().rtf();
  QTextDocument document;
  // Damage further on is no reason to refuse: input that begins as RTF must be read with success.
  ASSERT_TRUE(ReadRtf(rtf, &document));
  const QByteArray saved = WriteRtf(document);
  QTextDocument again;
  ASSERT_TRUE(ReadRtf(saved, &again));
  // Follows the second read, so a check that fails doesn't keep the round trip from being tried.
  GetParam().check(document);
  // Compares the text of the blocks; formats may differ after saving.
  EXPECT_EQ(BlockTexts(again), BlockTexts(document));
}

// gtest allows only letters, digits and underscores in these names and no duplicates, so case
// names must still differ once TestName has converted them.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::TestName(info.param.name); });

}  // namespace
}  // namespace cs::richtext
