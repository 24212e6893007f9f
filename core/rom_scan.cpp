#include "core/rom_scan.h"

#include <algorithm>
#include <cstdint>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/rom_reader.h"

namespace cs {

namespace {

// The first 16 bytes of a key folded to lower case, as two numbers that
// compare as those bytes do (a shorter key padded with zero bytes, which sorts
// it first as the full comparison does): the keys of a list mostly differ
// there, so the sort seldom has to reach the keys themselves.
struct KeyPrefix {
  std::uint64_t high = 0, low = 0;
  std::size_t index = 0;
};

std::uint64_t FoldedWord(std::string_view key, std::size_t from) {
  std::uint64_t word = 0;
  for (std::size_t i = from; i < from + 8; ++i) {
    word = (word << 8) | (i < key.size() ? static_cast<unsigned char>(LowerAscii(key[i])) : 0u);
  }
  return word;
}

// tieLess(a, b) orders indices whose keys compare equal.
template <class TieLess>
std::vector<std::size_t> SortedKeyOrder(const std::vector<std::string>& keys, TieLess tieLess) {
  std::vector<KeyPrefix> prefixes(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) prefixes[i] = {FoldedWord(keys[i], 0), FoldedWord(keys[i], 8), i};
  const auto compare = [&](const KeyPrefix& a, const KeyPrefix& b) {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    return CompareIgnoringCase(keys[a.index], keys[b.index]);
  };
  // A stable sort keeps keys that tieLess leaves equal in the order they came.
  std::stable_sort(prefixes.begin(), prefixes.end(), [&](const KeyPrefix& a, const KeyPrefix& b) {
    const int folded = compare(a, b);
    return folded != 0 ? folded < 0 : tieLess(a.index, b.index);
  });
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end(),
                             [&](const KeyPrefix& a, const KeyPrefix& b) { return compare(a, b) == 0; }),
                 prefixes.end());
  std::vector<std::size_t> order;
  order.reserve(prefixes.size());
  for (const KeyPrefix& prefix : prefixes) order.push_back(prefix.index);
  return order;
}

}  // namespace

std::vector<std::size_t> ListOrder(const std::vector<std::string>& keys) {
  return SortedKeyOrder(keys, [](std::size_t, std::size_t) { return false; });
}

std::vector<std::size_t> ListOrder(const std::vector<std::string>& keys, const std::vector<std::string>& names) {
  return SortedKeyOrder(keys, [&](std::size_t a, std::size_t b) { return ListingLess(names[a], names[b]); });
}

std::vector<RomRecord> ScanRomDirectory(const std::string& dir, const Places& places) {
  return ScanRomFiles(dir, ListFiles(dir, kRomPatterns), places);
}

std::vector<std::string> ScanRomDirectoryTexts(const std::string& dir, const Places& places) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  // The ROMs are read in the directory's own order; the names only settle
  // which of two texts that differ in case alone is kept, as the listing would.
  const std::vector<std::string> names = ListFilesUnordered(dir, kRomPatterns);
  // Only the texts are kept: each record goes as soon as its text is made.
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (const std::string& name : names) texts.push_back(RecordText(ReadRomRecord(dir + name, places, sideFiles)));
  std::vector<std::string> listed;
  const std::vector<std::size_t> order = ListOrder(texts, names);
  listed.reserve(order.size());
  for (const std::size_t i : order) listed.push_back(std::move(texts[i]));
  return listed;
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  return ScanRomFiles(dir, names, places, sideFiles);
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places, LazyDirectorySnapshot& sideFiles) {
  std::vector<RomRecord> records;
  records.reserve(names.size());
  for (const std::string& name : names) records.push_back(ReadRomRecord(dir + name, places, sideFiles));
  RecordHolder holder;
  holder.AddAll(std::move(records));
  return holder.TakeRecords();
}

}  // namespace cs
