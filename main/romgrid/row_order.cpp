/*
 * Compares the texts of list cells and works out a row order without moving the rows themselves.
 * CompareCells lets the first text alone choose between reading both as numbers through
 * NumberValue and comparing their bytes. StableOrder knows nothing of cells: it asks its callback
 * about pairs of positions and returns a permutation for the caller to apply.
 */
#include "main/romgrid/row_order.h"

#include <algorithm>

namespace cs::gui {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsDecimalMark(char c) { return c == '.' || c == ','; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

bool IsNumberText(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || IsSign(c) || IsDecimalMark(c); });
}

// Reading stops at the first character that does not fit, so "12-3" gives 12 and "1,234.5" gives
// 1.234: either mark opens the decimals, and a second one ends the number.
double NumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && IsSign(text[i])) negative = text[i++] == '-';
  double value = 0.0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10.0 + (text[i] - '0');
  if (i < text.size() && IsDecimalMark(text[i])) {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10.0) value += (text[i] - '0') * scale;
  }
  return negative ? -value : value;
}

// Swapping the arguments need not flip the sign: "10" against "9x" compares 10 with 9 and gives 1,
// while "9x" against "10" compares the bytes '9' and '1' and gives 1 as well.
int CompareCells(std::string_view first, std::string_view second) {
  if (IsNumberText(first)) {
    const double a = NumberValue(first);
    const double b = NumberValue(second);
    return a < b ? -1 : (b < a ? 1 : 0);
  }
  // Byte codes as unsigned values, as the list shows 8-bit texts.
  const std::size_t n = std::min(first.size(), second.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(first[i]);
    const auto b = static_cast<unsigned char>(second[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return first.size() < second.size() ? -1 : (first.size() > second.size() ? 1 : 0);
}

std::vector<std::size_t> StableOrder(std::size_t count,
                                     const std::function<bool(std::size_t left, std::size_t right)>& rightFirst) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::vector<std::size_t> merged(count);
  // Bottom-up merge of runs of doubling width; every index is bounded by the
  // run ends, never by what the comparison says.
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t begin = 0; begin < count; begin += 2 * width) {
      // With count 5 and width 2 the run at 4 gets 5 for both middle and end, so it is copied as
      // it stands. Each pass therefore fills the whole of merged before the swap.
      const std::size_t middle = std::min(begin + width, count);
      const std::size_t end = std::min(begin + 2 * width, count);
      std::size_t left = begin;
      std::size_t right = middle;
      std::size_t out = begin;
      while (left < middle && right < end) {
        merged[out++] = rightFirst(order[left], order[right]) ? order[right++] : order[left++];
      }
      while (left < middle) merged[out++] = order[left++];
      while (right < end) merged[out++] = order[right++];
    }
    order.swap(merged);
  }
  return order;
}

}  // namespace cs::gui
