/*
 * Runs two text helpers over tables of inputs and expected answers: one picks the n-th piece
 * between separators, the other fills a text with blanks up to a width. Neither test touches a
 * disk or shares state, so each row stands alone. Failures do not stop a table, and the message
 * prints the row's inputs because the rows carry no names.
 */
#include "core/text/fields.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

struct FieldCase {
  std::string text;
  char separator;
  long long n;
  std::string expected;
};

// Fields count from 1, and a number of 0, below it or past the last field gives the same empty
// text as a field that is there but blank.
TEST(GetField, SplitsTrimsAndAnswersMissingFieldsWithEmptyText) {
  // Neighbouring separators are not merged: "EEP  MPK" split at a blank has an empty field 2 and
  // "MPK" as field 3. Trimming comes after the split and also takes tabs, carriage returns and NUL
  // bytes; the NUL row passes its length of 5, since a plain literal would end at its first byte.
  const FieldCase cases[] = {
      {"a|b|c", '|', 1, "a"},
      {"a|b|c", '|', 2, "b"},
      {"a|b|c", '|', 3, "c"},
      {"a|b|c", '|', 4, ""},
      {"a|b|c", '|', 0, ""},
      {"a|b|c", '|', -1, ""},
      {"a||c", '|', 2, ""},
      {"a||c", '|', 3, "c"},
      {"|x", '|', 1, ""},
      {"|x", '|', 2, "x"},
      {"x|", '|', 1, "x"},
      {"x|", '|', 2, ""},
      {"", '|', 1, ""},
      {"abc", '|', 1, "abc"},
      {"abc", '|', 2, ""},
      {"  Zipdir  = E:\\  ", '=', 1, "Zipdir"},
      {"  Zipdir  = E:\\  ", '=', 2, "E:\\"},
      {"key=a=b", '=', 2, "a"},
      {"key=a=b", '=', 3, "b"},
      {"game.rom", '.', 1, "game"},
      {"game.rom", '.', 2, "rom"},
      {"my.old.rom", '.', 2, "old"},
      {"game", '.', 2, ""},
      {"EEP MPK", ' ', 2, "MPK"},
      {"EEP MPK", ' ', 3, ""},
      {"EEP  MPK", ' ', 2, ""},
      {"EEP  MPK", ' ', 3, "MPK"},
      {"\tx\r", '|', 1, "x"},
      {"a\tb", '|', 1, "a\tb"},
      {"A|B", 'a', 1, "A|B"},
      {"first\rsecond", '\r', 2, "second"},
      {std::string("\0x\0|y", 5), '|', 1, "x"},
      {"\x80\xff|z", '|', 1, "\x80\xff"},
      {"a|b", '|', 1LL << 40, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetField(c.text, c.separator, c.n), c.expected)
        << "text \"" << c.text << "\" separator '" << c.separator << "' field " << c.n;
  }
}

// A width of zero or below leaves the text as it is.
TEST(PadLeft, PutsBlanksInFrontButNeverShortens) {
  const struct {
    std::string text;
    long long width;
    std::string expected;
  } cases[] = {
      {"8", 3, "  8"}, {"64", 3, " 64"},  {"256", 3, "256"}, {"1024", 3, "1024"}, {"", 3, "   "},
      {"E", 3, "  E"}, {"USA", 3, "USA"}, {"abc", 0, "abc"}, {"abc", -5, "abc"},  {"", -1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadLeft(c.text, c.width), c.expected) << "\"" << c.text << "\" to width " << c.width;
  }
}

}  // namespace
}  // namespace cs
