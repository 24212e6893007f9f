#include "core/rom/rom_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/files/file_listing.h"
#include "core/rom/rom_reader.h"
#include "core/text/fields.h"
#include "core/text/prefetch.h"

namespace cs {

namespace {

// The key of a record whose text is at hand. A damaged file's text is
// "Error !" alone, so its path follows too: each keeps a row of its own.
// What follows a record's text in its key: nothing, or for those the text
// does not tell apart a substitute and the path.
void AppendKeyTail(std::string& key, const RomRecord& record) {
  if (IsDamaged(record) || HoldsRecordBreak(record.path)) {
    key += kPathSubstitute;
    key += record.path;
  }
}

std::string ListKeyOf(const RomRecord& record, std::string text) {
  AppendKeyTail(text, record);
  return text;
}

// The first 24 bytes of a key folded to lower case, as three numbers that
// compare as those bytes do (a shorter key padded with zero bytes, which sorts
// it first as the full comparison does): the keys of a list mostly differ
// there (the 20 bytes of the name and the start of the country), so the sort
// seldom has to reach the keys themselves, even for the names of a series
// that share their first 16 bytes.
struct KeyPrefix {
  std::uint64_t words[3] = {0, 0, 0};
  std::size_t index = 0;
};

std::uint64_t FoldedWord(std::string_view key, std::size_t from) {
  std::uint64_t word = 0;
  for (std::size_t i = from; i < from + 8; ++i) {
    word = (word << 8) | (i < key.size() ? static_cast<unsigned char>(LowerAscii(key[i])) : 0u);
  }
  return word;
}

// True when every byte of text is ASCII: its bytes form and UTF-8 form are one text.
bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every text is asked.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHighBits) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

// The base a reading asks the side files for: the name up to its last ".".
std::string_view BaseOfName(std::string_view name) { return name.substr(0, name.rfind('.')); }

// One damaged file never hides the others: it lists as its own "Error !" row.
// The reading takes path over (no copy per ROM); the damage names the file by it.
template <class Read>
RomRecord RecordOrDamage(std::string path, Read&& read) {
  try {
    return read(std::move(path));
  } catch (const DamagedRomFile& e) {
    return DamagedRecord(e.Path(), e.Cause());
  }
}

// dir + name, made at its full length at once (operator+ would grow it after copying dir).
std::string PathIn(const std::string& dir, const std::string& name) {
  std::string path;
  path.reserve(dir.size() + name.size());
  path += dir;
  path += name;
  return path;
}

// Reads the record of each of names in dir, in that order, and hands it to take.
template <class Take>
void ReadRecords(const std::string& dir, const std::vector<std::string>& names, const Places& places,
                 LazyDirectorySnapshot& sideFiles, Take&& take) {
  const fs::HeadReader heads(dir);  // each ROM opened relative to dir
  if (SideFilesInSavesFolder(dir, places)) {
    DiskSaveIndex diskSaves(dir, places.zipLayout);
    const auto read = [&](std::string path) { return ReadRomRecord(std::move(path), places, diskSaves, &heads); };
    for (const std::string& name : names) take(RecordOrDamage(PathIn(dir, name), read));
  } else {
    // The heads of a run of ROMs are read, then their records made.
    constexpr std::size_t kRun = 32;
    std::array<std::string, kRun> paths;
    std::array<RomHeadAhead, kRun> readAhead;
    // Once the snapshot is taken the side files of the next ROMs are asked
    // for in advance; keys[n % steps] is the key of names[n], made once.
    constexpr std::size_t kSteps = DirectorySnapshot::kPrefetchSteps;
    std::array<std::uint64_t, kSteps + 1> keys{};
    const auto keyOf = [&](std::size_t n) -> std::uint64_t& { return keys[n % keys.size()]; };
    for (std::size_t n = 1; n <= kSteps && n < names.size(); ++n)
      keyOf(n) = DirectorySnapshot::PrefetchKey(BaseOfName(names[n]));
    for (std::size_t run = 0; run < names.size(); run += kRun) {
      const std::size_t runEnd = std::min(names.size(), run + kRun);
      for (std::size_t i = run; i < runEnd; ++i) {
        paths[i - run] = PathIn(dir, names[i]);
        readAhead[i - run] = ReadRomHeadAhead(paths[i - run], &heads);
      }
      for (std::size_t i = run; i < runEnd; ++i) {
        if (i + kSteps < names.size())
          keyOf(i + kSteps) = DirectorySnapshot::PrefetchKey(BaseOfName(names[i + kSteps]));
        if (const DirectorySnapshot* taken = sideFiles.Taken()) {
          for (std::size_t step = 0; step < kSteps; ++step) {
            const std::size_t later = i + kSteps - step;
            if (later < names.size()) taken->Prefetch(keyOf(later), static_cast<int>(step));
          }
        }
        const RomHeadAhead& head = readAhead[i - run];
        take(RecordOrDamage(std::move(paths[i - run]),
                            [&](std::string path) { return ReadRomRecord(std::move(path), places, sideFiles, head); }));
      }
    }
  }
}

// The list keys of a scan's records, one after another in one buffer (a
// fill makes thousands): a key is its record's text, then for a few the path
// (see ListKey).
class KeyBuffer {
 public:
  // About a key per ROM: the path and some 100 bytes of fields. Room that stays unused is never touched.
  KeyBuffer(std::size_t roms, const std::string& dir) {
    constexpr std::size_t kFieldBytes = 112;
    keys_.reserve(roms);
    bytes_.reserve(roms * (dir.size() + kFieldBytes));
  }

  // Adds the key of record, whose text is text.
  void Add(const RomRecord& record, std::string_view text) {
    const std::size_t offset = bytes_.size();
    bytes_ += text;
    AppendKeyTail(bytes_, record);
    keys_.push_back({offset, bytes_.size() - offset, text.size()});
  }

  std::size_t Count() const { return keys_.size(); }
  // ListOrder of the keys added.
  std::vector<std::size_t> Order() const {
    return ListOrder(keys_.size(),
                     [&](std::size_t i) { return std::string_view(bytes_).substr(keys_[i].offset, keys_[i].size); });
  }
  // Where the text of key i lies in Bytes().
  TextList::Span TextOf(std::size_t i) const { return {keys_[i].offset, keys_[i].textSize}; }
  std::string& Bytes() { return bytes_; }

 private:
  struct Key {
    std::size_t offset;
    std::size_t size;
    std::size_t textSize;
  };
  std::string bytes_;
  std::vector<Key> keys_;
};

}  // namespace

std::string ListKey(const RomRecord& record) { return ListKeyOf(record, RecordText(record)); }

std::vector<std::size_t> ListOrder(const std::vector<std::string>& keys) {
  return ListOrder(keys.size(), [&](std::size_t i) { return std::string_view(keys[i]); });
}

std::vector<std::size_t> ListOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& keyAt) {
  std::vector<KeyPrefix> prefixes(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view key = keyAt(i);
    prefixes[i] = {{FoldedWord(key, 0), FoldedWord(key, 8), FoldedWord(key, 16)}, i};
  }
  // Equal keys in the order they came, as a stable sort keeps them, but
  // sorted in place: a stable sort's buffer is fresh memory the size of the list.
  std::sort(prefixes.begin(), prefixes.end(), [&](const KeyPrefix& a, const KeyPrefix& b) {
    for (int w = 0; w < 3; ++w) {
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    const std::string_view keyA = keyAt(a.index);
    const std::string_view keyB = keyAt(b.index);
    if (const int folded = CompareIgnoringCase(keyA, keyB); folded != 0) return folded < 0;
    if (const int bytes = keyA.compare(keyB); bytes != 0) return bytes < 0;
    return a.index < b.index;
  });
  // Keys whose prefixes differ differ: only the others are compared whole.
  const auto same = [&](const KeyPrefix& a, const KeyPrefix& b) {
    return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2] &&
           keyAt(a.index) == keyAt(b.index);
  };
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end(), same), prefixes.end());
  std::vector<std::size_t> order;
  order.reserve(prefixes.size());
  for (const KeyPrefix& prefix : prefixes) order.push_back(prefix.index);
  return order;
}

std::vector<RomRecord> ScanRomDirectory(const std::string& dir, const Places& places) {
  // The records are put in list order: the listing's own order will do.
  return ScanRomFiles(dir, ListFilesUnordered(dir, kRomPatterns), places);
}

TextList ScanRomDirectoryTexts(const std::string& dir, const Places& places, std::vector<FileProblem>* damaged,
                               RecordTextForm form) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  // Equal keys are the same file's, so the order the ROMs are read in does
  // not matter: the directory's own spares sorting the names.
  const std::vector<std::string> names = ListFilesUnordered(dir, kRomPatterns);
  // Only the keys are kept: each record goes as soon as its key is made.
  KeyBuffer keys(names.size(), dir);
  std::vector<FileProblem> damages;
  // (index of the record, its UTF-8 form) for the records whose forms differ, by index.
  std::vector<std::pair<std::size_t, std::string>> utf8Texts;
  ReadRecords(dir, names, places, sideFiles, [&](const RomRecord& record) {
    if (IsDamaged(record)) damages.push_back({record.path, record.damage});
    const std::string text = RecordText(record);
    if (form == RecordTextForm::kUtf8 && !IsAscii(text)) {
      utf8Texts.emplace_back(keys.Count(), RecordText(record, RecordTextForm::kUtf8));
    }
    keys.Add(record, text);
  });
  const std::vector<std::size_t> order = keys.Order();
  std::string& bytes = keys.Bytes();
  std::vector<TextList::Span> lines;
  lines.reserve(order.size());
  for (const std::size_t i : order) {
    const auto utf8 = std::lower_bound(utf8Texts.begin(), utf8Texts.end(), i,
                                       [](const auto& entry, std::size_t index) { return entry.first < index; });
    if (utf8 != utf8Texts.end() && utf8->first == i) {
      lines.push_back({bytes.size(), utf8->second.size()});
      bytes += utf8->second;
      continue;
    }
    lines.push_back(keys.TextOf(i));
  }
  if (damaged != nullptr) {
    // In list order, as their rows come: by path, since their texts are equal.
    std::sort(damages.begin(), damages.end(),
              [](const FileProblem& a, const FileProblem& b) { return ListKeyLess(a.path, b.path); });
    *damaged = std::move(damages);
  }
  return TextList(std::move(bytes), std::move(lines));
}

std::vector<FileProblem> DamagedFiles(const std::vector<RomRecord>& records) {
  std::vector<FileProblem> damaged;
  for (const RomRecord& record : records) {
    if (IsDamaged(record)) damaged.push_back({record.path, record.damage});
  }
  return damaged;
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  return ScanRomFiles(dir, names, places, sideFiles);
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names, const Places& places,
                                    LazyDirectorySnapshot& sideFiles) {
  std::vector<RomRecord> records;
  records.reserve(names.size());
  KeyBuffer keys(names.size(), dir);
  ReadRecords(dir, names, places, sideFiles, [&](RomRecord record) {
    keys.Add(record, RecordText(record));
    records.push_back(std::move(record));
  });
  // In list order, of equal records the first alone.
  std::vector<RomRecord> ordered;
  const std::vector<std::size_t> order = keys.Order();
  ordered.reserve(order.size());
  // The records are taken in an order of their own from all over memory:
  // each is asked for some records before it is moved.
  constexpr std::size_t kAhead = 8;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) PrefetchObject(&records[order[k + kAhead]], sizeof(RomRecord));
    ordered.push_back(std::move(records[order[k]]));
  }
  return ordered;
}

}  // namespace cs
