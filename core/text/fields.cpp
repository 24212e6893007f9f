#include "core/text/fields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cs {

namespace {
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string GetField(std::string_view text, char separator, long long n) {
  if (n < 1) return {};
  // Hops from separator to separator (a list fill asks several fields of
  // every record, the path among them near the end).
  std::size_t start = 0;
  for (long long field = 1;; ++field) {
    const std::size_t end = text.find(separator, start);
    if (field == n)
      return Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

std::string PadLeft(std::string_view text, long long width) {
  std::string result(text);
  if (width > 0 && result.size() < static_cast<std::size_t>(width)) {
    result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
  }
  return result;
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return UpperAscii(c); });
  return result;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return LowerAscii(c); });
  return result;
}

namespace {
// Lower-case ASCII folding by table: the comparison runs in every sort of a list fill.
struct LowerTable {
  unsigned char fold[256];
  constexpr LowerTable() : fold() {
    for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
};
constexpr LowerTable kLower;
}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
  const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
  // Sorted names share long runs of equal bytes ("Game 1234.eep"); pass over
  // them a word at a time before folding byte by byte.
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t wa, wb;
    std::memcpy(&wa, pa + i, 8);
    std::memcpy(&wb, pb + i, 8);
    if (wa != wb) break;
  }
  for (; i < n; ++i) {
    const unsigned char ca = kLower.fold[pa[i]];
    const unsigned char cb = kLower.fold[pb[i]];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace cs
