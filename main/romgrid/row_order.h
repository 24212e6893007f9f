#pragma once
// Ordering of list rows for heading clicks: cell comparison with number
// recognition and a stable merge sort that stays in bounds whatever the
// comparison answers (the number rule makes it inconsistent: whether two cells
// compare as numbers depends on which of them comes first).
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace cs::gui {

// True for a non-empty text made only of digits, signs and decimal marks.
bool IsNumberText(std::string_view text);

// The value of the number at the start of text (blanks around it allowed);
// whatever does not read as a number counts as far as it goes, 0 for nothing.
double NumberValue(std::string_view text);

// <0, 0, >0: as numbers when first is a number text, else by byte codes.
int CompareCells(std::string_view first, std::string_view second);

// The positions 0..count-1 in sorted order. rightFirst(left, right) answers
// whether the later element must go before the earlier one; ties keep order.
std::vector<std::size_t> StableOrder(std::size_t count,
                                     const std::function<bool(std::size_t left, std::size_t right)>& rightFirst);

}  // namespace cs::gui
