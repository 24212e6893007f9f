#pragma once
// An order holder the list scan is checked against: items kept in list order
// one insertion at a time, as the plain way of keeping such a list would.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/rom/rom_record.h"
#include "core/rom/rom_scan.h"

namespace cs::test {

// The sort holder: items kept in ascending order of their list keys compared
// without regard to ASCII case, keys equal that way in byte order; an item
// whose key equals one held byte for byte is dropped. So the files "x.rom"
// and "X.ROM" of a case-sensitive file system keep a row each, as does each
// damaged file, while any number of files that would not open give one
// "Error !" row.
template <class Item>
class ListHolder {
 public:
  void Clear() {
    items_.clear();
    keys_.clear();
  }
  // False when an equal item is already held.
  bool Add(Item item);
  // The same as Add for each item in turn, the new items put in order by
  // ListOrder and merged with the held ones.
  void AddAll(std::vector<Item> items);
  const std::vector<Item>& Records() const { return items_; }
  // Hands the items over and leaves the holder empty.
  std::vector<Item> TakeRecords() {
    keys_.clear();
    return std::exchange(items_, {});
  }

 private:
  static bool Less(const std::string& a, const std::string& b) { return ListKeyLess(a, b); }
  static bool Same(const std::string& a, const std::string& b) { return a == b; }

  std::vector<Item> items_;
  std::vector<std::string> keys_;  // ListKey of each item, in step with items_
};

using RecordHolder = ListHolder<RomRecord>;

template <class Item>
bool ListHolder<Item>::Add(Item item) {
  std::string key = ListKey(item);
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, Less);
  if (at != keys_.end() && Same(*at, key)) return false;
  const auto index = at - keys_.begin();
  keys_.insert(at, std::move(key));
  items_.insert(items_.begin() + index, std::move(item));
  return true;
}

template <class Item>
void ListHolder<Item>::AddAll(std::vector<Item> items) {
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const Item& item : items) keys.push_back(ListKey(item));
  // Of equal items the first stays, as Add would keep it.
  const std::vector<std::size_t> order = ListOrder(keys);
  std::vector<Item> mergedItems;
  std::vector<std::string> mergedKeys;
  mergedItems.reserve(items_.size() + order.size());
  mergedKeys.reserve(items_.size() + order.size());
  std::size_t held = 0;
  const auto takeHeld = [&] {
    mergedItems.push_back(std::move(items_[held]));
    mergedKeys.push_back(std::move(keys_[held]));
    ++held;
  };
  for (const std::size_t i : order) {
    while (held < items_.size() && Less(keys_[held], keys[i])) takeHeld();
    if (held < items_.size() && Same(keys_[held], keys[i])) continue;  // the held one came earlier
    mergedItems.push_back(std::move(items[i]));
    mergedKeys.push_back(std::move(keys[i]));
  }
  while (held < items_.size()) takeHeld();
  items_ = std::move(mergedItems);
  keys_ = std::move(mergedKeys);
}

}  // namespace cs::test
