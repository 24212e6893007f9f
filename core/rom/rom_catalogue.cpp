#include "core/rom/rom_catalogue.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/text/fields.h"

namespace cs {

namespace {

// Blanks, tabs and the other control bytes around a line or a value.
std::string_view TrimView(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Md5Digest> ParseMd5(std::string_view text) {
  text = TrimView(text);
  if (text.size() != 32) return std::nullopt;
  Md5Digest md5{};
  for (std::size_t i = 0; i < 16; ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    md5[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return md5;
}

// One word of up to 8 hex digits: the catalogue drops a word's leading
// zeros now and then ("0272EA8C" written "272EA8C").
std::optional<std::uint32_t> ParseHexWord(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t word = 0;
  for (const char c : text) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    word = word << 4 | static_cast<std::uint32_t>(digit);
  }
  return word;
}

// "B2242748 FFBD61DA": the words at 0x10 and 0x14 of the header.
std::optional<HeaderChecksums> ParseChecksums(std::string_view text) {
  text = TrimView(text);
  std::size_t blank = 0;
  while (blank < text.size() && text[blank] != ' ' && text[blank] != '\t') ++blank;
  const auto first = ParseHexWord(text.substr(0, blank));
  const auto second = ParseHexWord(TrimView(text.substr(blank)));
  if (!first || !second) return std::nullopt;
  return HeaderChecksums{*first, *second};
}

std::optional<SaveType> ParseSaveType(std::string_view text) {
  // The catalogue's "SRAM" is the 256 Kbit chip; the larger SRAM kinds it does not name.
  static constexpr std::pair<const char*, SaveType> kValues[] = {
      {"Eeprom 4KB", SaveType::kEeprom4k}, {"Eeprom 16KB", SaveType::kEeprom16k},
      {"SRAM", SaveType::kSram256k},       {"Flash RAM", SaveType::kFlash1m},
      {"None", SaveType::kNone},
  };
  for (const auto& [value, type] : kValues) {
    if (EqualsIgnoringCase(text, value)) return type;
  }
  return std::nullopt;
}

std::optional<bool> ParseYesNo(std::string_view text) {
  if (EqualsIgnoringCase(text, "Yes")) return true;
  if (EqualsIgnoringCase(text, "No")) return false;
  return std::nullopt;
}

std::optional<unsigned> ParsePlayers(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  unsigned players = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    players = players * 10 + static_cast<unsigned>(c - '0');
  }
  return players;
}

struct Section {
  CatalogueEntry entry;
  std::optional<Md5Digest> ref;
  bool hasName = false;
};

void SetField(Section& section, std::string_view key, std::string_view value) {
  if (EqualsIgnoringCase(key, "GoodName")) {
    section.entry.goodName.assign(value);
    section.hasName = true;
  } else if (EqualsIgnoringCase(key, "CRC")) {
    section.entry.checksums = ParseChecksums(value);
  } else if (EqualsIgnoringCase(key, "SaveType")) {
    section.entry.saveType = ParseSaveType(value);
  } else if (EqualsIgnoringCase(key, "RefMD5")) {
    section.ref = ParseMd5(value);
  } else if (EqualsIgnoringCase(key, "Players")) {
    section.entry.players = ParsePlayers(value);
  } else if (EqualsIgnoringCase(key, "Rumble")) {
    section.entry.rumble = ParseYesNo(value);
  } else if (EqualsIgnoringCase(key, "Mempak")) {
    section.entry.controllerPak = ParseYesNo(value);
  }
}

// Fills what child lacks from parent, which is resolved already.
void Inherit(Section& child, const Section& parent) {
  CatalogueEntry& to = child.entry;
  const CatalogueEntry& from = parent.entry;
  if (!child.hasName && parent.hasName) {
    to.goodName = from.goodName;
    child.hasName = true;
  }
  if (!to.checksums) to.checksums = from.checksums;
  if (!to.saveType) to.saveType = from.saveType;
  if (!to.players) to.players = from.players;
  if (!to.rumble) to.rumble = from.rumble;
  if (!to.controllerPak) to.controllerPak = from.controllerPak;
}

// Follows every RefMD5 once, however long its chain: each entry is resolved
// after the one it names, and a chain that comes back to itself is cut where
// it does (that entry keeps its own fields only). No recursion, so a hostile
// chain of any length cannot exhaust the stack.
void FollowReferences(std::vector<Section>& sections,
                      const std::unordered_map<Md5Digest, std::uint32_t, RomCatalogue::Md5Hash>& byMd5) {
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> refOf(sections.size(), kNone);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i].ref) continue;
    if (const auto found = byMd5.find(*sections[i].ref); found != byMd5.end() && found->second != i)
      refOf[i] = found->second;
  }
  enum : unsigned char { kOpen, kOnPath, kResolved };
  std::vector<unsigned char> state(sections.size(), kOpen);
  std::vector<std::uint32_t> path;
  for (std::uint32_t start = 0; start < sections.size(); ++start) {
    path.clear();
    std::uint32_t at = start;
    while (at != kNone && state[at] == kOpen) {
      state[at] = kOnPath;
      path.push_back(at);
      at = refOf[at];
    }
    // at is now the end of the chain, an entry resolved before, or (a cycle) one on this path.
    std::uint32_t parent = (at != kNone && state[at] == kResolved) ? at : kNone;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
      if (parent != kNone) Inherit(sections[*step], sections[parent]);
      state[*step] = kResolved;
      parent = *step;
    }
  }
}

std::uint64_t PairKey(HeaderChecksums checksums) { return std::uint64_t(checksums.first) << 32 | checksums.second; }

}  // namespace

std::size_t RomCatalogue::Md5Hash::operator()(const Md5Digest& md5) const {
  // Over all 16 bytes: names that share their first bytes (a file may be made
  // so) must not all fall into one bucket.
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(md5.data()), md5.size()));
}

std::size_t RomCatalogue::PairHash::operator()(std::uint64_t key) const {
  // The finaliser of MurmurHash3: the pair's bits spread over the whole word,
  // where the identity hash of the standard library would keep patterns.
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

RomCatalogue RomCatalogue::Parse(std::string_view text) {
  std::vector<Section> sections;
  std::unordered_map<Md5Digest, std::uint32_t, Md5Hash> byMd5;
  Section* current = nullptr;  // fields outside an image's section go nowhere
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = TrimView(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      current = nullptr;
      if (line.back() != ']') continue;
      const std::optional<Md5Digest> md5 = ParseMd5(line.substr(1, line.size() - 2));
      // A second section of one MD5 is passed over: the first one names the image.
      if (!md5 || byMd5.contains(*md5) || sections.size() >= UINT32_MAX - 1) continue;
      byMd5.emplace(*md5, static_cast<std::uint32_t>(sections.size()));
      current = &sections.emplace_back();
      current->entry.md5 = *md5;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    SetField(*current, TrimView(line.substr(0, equals)), TrimView(line.substr(equals + 1)));
  }
  FollowReferences(sections, byMd5);

  RomCatalogue catalogue;
  catalogue.entries_.reserve(sections.size());
  for (Section& section : sections) catalogue.entries_.push_back(std::move(section.entry));
  catalogue.byMd5_ = std::move(byMd5);
  std::vector<std::uint32_t>& order = catalogue.byChecksumsOrder_;
  for (std::uint32_t i = 0; i < catalogue.entries_.size(); ++i) {
    if (catalogue.entries_[i].checksums) order.push_back(i);
  }
  // Stable, so the entries of one pair keep the file's order.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return PairKey(*catalogue.entries_[a].checksums) < PairKey(*catalogue.entries_[b].checksums);
  });
  for (std::uint32_t i = 0; i < order.size(); ++i) {
    Range& range = catalogue.byChecksums_[PairKey(*catalogue.entries_[order[i]].checksums)];
    if (range.count == 0) range.first = i;
    ++range.count;
  }
  return catalogue;
}

const CatalogueEntry* RomCatalogue::FindByMd5(const Md5Digest& md5) const {
  const auto found = byMd5_.find(md5);
  return found == byMd5_.end() ? nullptr : &entries_[found->second];
}

namespace {

CatalogueFacts FactsOf(const CatalogueEntry& entry) {
  return {entry.goodName, entry.saveType, entry.players, entry.rumble, entry.controllerPak};
}

// The value every entry that states it agrees on; nullopt when none states
// it or two disagree. disagreed tells the two cases apart.
template <typename T>
std::optional<T> AgreedValue(const std::vector<const CatalogueEntry*>& entries, std::optional<T> CatalogueEntry::*field,
                             bool* disagreed = nullptr) {
  std::optional<T> agreed;
  for (const CatalogueEntry* entry : entries) {
    const std::optional<T>& value = entry->*field;
    if (!value) continue;
    if (agreed && *agreed != *value) {
      if (disagreed != nullptr) *disagreed = true;
      return std::nullopt;
    }
    agreed = value;
  }
  return agreed;
}

}  // namespace

std::optional<CatalogueFacts> RomCatalogue::LookUp(HeaderChecksums checksums, const ImageMd5& imageMd5) const {
  const auto found = byChecksums_.find(PairKey(checksums));
  if (found == byChecksums_.end()) return std::nullopt;
  std::vector<const CatalogueEntry*> pair;
  pair.reserve(found->second.count);
  for (std::uint32_t i = 0; i < found->second.count; ++i)
    pair.push_back(&entries_[byChecksumsOrder_[found->second.first + i]]);
  if (pair.size() == 1) return FactsOf(*pair.front());

  bool kindsDisagree = false;
  CatalogueFacts facts;
  facts.saveType = AgreedValue(pair, &CatalogueEntry::saveType, &kindsDisagree);
  if (kindsDisagree) {
    const std::optional<Md5Digest> md5 = imageMd5 ? imageMd5() : std::nullopt;
    for (const CatalogueEntry* entry : pair) {
      if (md5 && entry->md5 == *md5) return FactsOf(*entry);
    }
  }
  facts.players = AgreedValue(pair, &CatalogueEntry::players);
  facts.rumble = AgreedValue(pair, &CatalogueEntry::rumble);
  facts.controllerPak = AgreedValue(pair, &CatalogueEntry::controllerPak);
  std::vector<std::string_view> names;
  for (const CatalogueEntry* entry : pair) names.push_back(entry->goodName);
  facts.name = SharedNamePart(names);
  return facts;
}

std::size_t RomCatalogue::HeapBytes() const {
  std::size_t bytes = entries_.capacity() * sizeof(CatalogueEntry);
  for (const CatalogueEntry& entry : entries_) {
    if (entry.goodName.capacity() > std::string().capacity()) bytes += entry.goodName.capacity() + 1;
  }
  bytes += byChecksumsOrder_.capacity() * sizeof(std::uint32_t);
  // A node per element (the value and the next pointer, the hash cached or
  // not) and a pointer per bucket: the usual node-based table.
  bytes += byMd5_.size() * (sizeof(std::pair<const Md5Digest, std::uint32_t>) + 2 * sizeof(void*)) +
           byMd5_.bucket_count() * sizeof(void*);
  bytes += byChecksums_.size() * (sizeof(std::pair<const std::uint64_t, Range>) + sizeof(void*)) +
           byChecksums_.bucket_count() * sizeof(void*);
  return bytes;
}

std::string SharedNamePart(const std::vector<std::string_view>& names) {
  if (names.empty()) return {};
  std::string_view shared = names.front();
  bool cut = false;
  for (const std::string_view name : names) {
    std::size_t same = 0;
    while (same < shared.size() && same < name.size() && shared[same] == name[same]) ++same;
    if (same < shared.size() || same < name.size()) cut = true;
    shared = shared.substr(0, same);
  }
  if (!cut) return std::string(shared);
  // The shared part ends inside a word unless it ends in a blank or every
  // name goes on with one (or ends there); cut back to the last blank then.
  const auto goesOnWithBlank = [&shared](std::string_view name) {
    return name.size() == shared.size() || name[shared.size()] == ' ';
  };
  const bool wholeWords =
      shared.empty() || shared.back() == ' ' || std::all_of(names.begin(), names.end(), goesOnWithBlank);
  if (!wholeWords) {
    const std::size_t blank = shared.find_last_of(' ');
    shared = blank == std::string_view::npos ? std::string_view() : shared.substr(0, blank);
  }
  // A bracket group left open is no group of every name.
  int depth = 0;
  std::size_t openedAt = std::string_view::npos;
  for (std::size_t i = 0; i < shared.size(); ++i) {
    if (shared[i] == '(' || shared[i] == '[') {
      if (depth++ == 0) openedAt = i;
    } else if ((shared[i] == ')' || shared[i] == ']') && depth > 0) {
      --depth;
    }
  }
  if (depth > 0) shared = shared.substr(0, openedAt);
  return std::string(TrimView(shared));
}

}  // namespace cs
