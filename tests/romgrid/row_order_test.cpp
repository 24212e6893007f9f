// Cell comparison and the merge sort behind heading clicks.
#include "main/romgrid/row_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace cs::gui {
namespace {

// Checks the parts of a heading sort: which texts count as numbers, how far a value is read, how
// two cells compare, and how a comparison of row indices becomes an order. The first cell of a
// pair decides between number and byte comparison, so swapping the cells need not flip the sign.
TEST(RowOrder, NumberTextsAreDigitsSignsAndDecimalMarksOnly) {
  for (const char* text : {"0", "128", "-5", "+3", "2.5", "1,5", "1-2", "-"}) EXPECT_TRUE(IsNumberText(text)) << text;
  for (const char* text : {"", " 64", "64 ", "9a", "1e5", "\xB2"}) EXPECT_FALSE(IsNumberText(text)) << text;
}

TEST(RowOrder, NumberValueReadsAsFarAsANumberGoes) {
  // A comma counts as a decimal mark, and reading stops where the number ends: "1-2" gives 1.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"128", 128}, {" 64", 64}, {"-5", -5}, {"2.5", 2.5}, {"1,25", 1.25},
               {"9a", 9},    {"abc", 0},  {"", 0},    {"1-2", 1},   {"-", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumberValue(c.text), c.value) << c.text;
}

TEST(RowOrder, TextComparesByUnsignedByteCodes) {
  EXPECT_LT(CompareCells("B", "a"), 0);
  EXPECT_LT(CompareCells("a", "\xE4"), 0) << "bytes above 127 sort after ASCII";
  EXPECT_LT(CompareCells("ab", "abc"), 0);
  EXPECT_EQ(CompareCells("same", "same"), 0);
  EXPECT_GT(CompareCells("9a", "10"), 0);
  EXPECT_GT(CompareCells("10", "9a"), 0) << "a number first: 10 against 9";
  EXPECT_LT(CompareCells("9", "10"), 0);
}

TEST(RowOrder, StableOrderKeepsTiesAndSurvivesInconsistentComparisons) {
  // Ties keep their order.
  const std::vector<int> keys = {3, 1, 3, 2, 1};
  // True means the right row must go first, so equal keys answer false and stay put. The result
  // lists old indices.
  const auto order = StableOrder(keys.size(), [&](std::size_t l, std::size_t r) { return keys[r] < keys[l]; });
  EXPECT_THAT(order, ::testing::ElementsAre(1, 4, 3, 0, 2));

  // Any answers at all still give a permutation.
  std::mt19937 random(7);
  for (std::size_t count : {0u, 1u, 2u, 7u, 64u, 1000u}) {
    auto answer = StableOrder(count, [&](std::size_t, std::size_t) { return random() % 2 == 0; });
    // Sorted, a permutation must read 0, 1, 2 and so on, with no index lost or doubled.
    std::sort(answer.begin(), answer.end());
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(answer[i], i);
  }
}

}  // namespace
}  // namespace cs::gui
