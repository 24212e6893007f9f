#include "core/files/file_listing.h"

#include <algorithm>
#include <optional>

#include "core/platform/platform_fs.h"
#include "core/text/fields.h"
#include "core/text/prefetch.h"

namespace cs {

namespace {

constexpr char kQuote = '/';
constexpr char kListSeparator = ';';
// At the very end of a pattern: one extension, a run of characters without a ".".
constexpr char kOneExtension = '>';

bool IsPatternCharacter(char c) {
  return c == '*' || c == '?' || c == kListSeparator || c == kQuote || c == kOneExtension;
}

// A long listing sorts views of its names and moves each name once into its
// place: swapping whole strings is most of what sorting thousands of names costs.
void SortAsListing(std::vector<std::string>& names) {
  constexpr std::size_t kSortedInPlace = 16;  // the few names of one base, say
  if (names.size() < kSortedInPlace) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessIgnoringCaseThenBytes(a, b); });
    return;
  }
  std::vector<std::pair<std::string_view, std::size_t>> order;
  order.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) order.emplace_back(names[i], i);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return LessIgnoringCaseThenBytes(a.first, b.first); });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const auto& entry : order) sorted.push_back(std::move(names[entry.second]));
  names = std::move(sorted);
}

// The visible files (or subdirectories) of dir whose names keep says to, as read.
template <class Keep>
std::vector<std::string> VisibleNamesAsRead(const std::string& dir, bool directories, Keep&& keep) {
  std::vector<std::string> names;
  // Room as hinted: a directory of thousands of ROMs would otherwise grow the vector again and again.
  fs::VisitDirectory(
      dir,
      [&](const fs::DirEntryView& entry) {
        if (!entry.isHidden && (directories ? entry.isDirectory : entry.isFile) && keep(entry.name)) {
          names.emplace_back(entry.name);
        }
      },
      [&](std::size_t expected) { names.reserve(expected); });
  return names;
}

std::vector<std::string> VisibleNamesAsRead(const std::string& dir, bool directories) {
  return VisibleNamesAsRead(dir, directories, [](std::string_view) { return true; });
}

std::vector<std::string> VisibleNames(const std::string& dir, bool directories) {
  std::vector<std::string> names = VisibleNamesAsRead(dir, directories);
  SortAsListing(names);
  return names;
}

// The text before the last "." of name; false when name has no ".".
bool BaseOf(std::string_view name, std::string_view& base) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  base = name.substr(0, dot);
  return true;
}

// FNV-1a over the lower-cased bytes: equal without regard to case gives equal hashes.
std::uint64_t FoldedHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ULL;
  return hash;
}

}  // namespace

std::string LiteralPattern(std::string_view text) {
  std::string pattern;
  pattern.reserve(text.size());
  for (const char c : text) {
    if (IsPatternCharacter(c)) pattern += kQuote;
    pattern += c;
  }
  return pattern;
}

std::string FileSetPattern(std::string_view base) { return LiteralPattern(base) + "." + kOneExtension; }

namespace {

// "*" followed by plain text ("*.v64", the ROM patterns of every fill) is a
// suffix test: the suffix, or nothing for any other pattern.
std::optional<std::string_view> PlainSuffixOf(std::string_view pattern) {
  if (pattern.empty() || pattern[0] != '*' || pattern.find_first_of("*?/>", 1) != std::string_view::npos) return {};
  return pattern.substr(1);
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() && EqualsIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

bool MatchesGlob(std::string_view name, std::string_view pattern) {
  // Greedy matching that goes back only to the last "*": each "*" settles the
  // text before it, so the work stays within name length times pattern length.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p + 1 == pattern.size() && pattern[p] == kOneExtension) {
      if (name.find('.', n) == std::string_view::npos) return true;
      if (starPattern == std::string_view::npos) return false;
      p = starPattern;
      n = ++starName;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starName = n;
      continue;
    }
    if (p < pattern.size()) {
      const bool quoted = pattern[p] == kQuote && p + 1 < pattern.size();
      const char wanted = quoted ? pattern[p + 1] : pattern[p];
      if ((!quoted && wanted == '?') || LowerAscii(wanted) == LowerAscii(name[n])) {
        p += quoted ? 2 : 1;
        ++n;
        continue;
      }
    }
    if (starPattern == std::string_view::npos) return false;
    p = starPattern;
    n = ++starName;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  if (p + 1 == pattern.size() && pattern[p] == kOneExtension) return true;  // an empty extension
  return p == pattern.size();
}

// The patterns of a list, split once and each told whether it is a suffix
// test: a listing matches every name of a directory against them.
class PatternList {
 public:
  explicit PatternList(std::string_view patternList) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= patternList.size(); ++i) {
      if (i + 1 < patternList.size() && patternList[i] == kQuote) {
        ++i;  // the quoted character never splits the list; a "/" at the very end stands for itself
        continue;
      }
      if (i == patternList.size() || patternList[i] == kListSeparator) {
        const std::string_view pattern = patternList.substr(start, i - start);
        if (!pattern.empty()) patterns_.push_back({pattern, PlainSuffixOf(pattern)});
        start = i + 1;
      }
    }
  }

  bool Matches(std::string_view name) const {
    return std::any_of(patterns_.begin(), patterns_.end(), [name](const Pattern& pattern) {
      return pattern.suffix ? EndsWithIgnoringCase(name, *pattern.suffix) : MatchesGlob(name, pattern.text);
    });
  }

 private:
  struct Pattern {
    std::string_view text;
    std::optional<std::string_view> suffix;
  };
  std::vector<Pattern> patterns_;
};

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  const std::optional<std::string_view> suffix = PlainSuffixOf(pattern);
  return suffix ? EndsWithIgnoringCase(name, *suffix) : MatchesGlob(name, pattern);
}

bool MatchesPatternList(std::string_view name, std::string_view patternList) {
  return PatternList(patternList).Matches(name);
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view patternList) {
  std::vector<std::string> names = ListFilesUnordered(dir, patternList);
  SortAsListing(names);
  return names;
}

std::vector<std::string> ListFilesUnordered(const std::string& dir, std::string_view patternList) {
  const PatternList patterns(patternList);
  return VisibleNamesAsRead(dir, false, [&](std::string_view name) { return patterns.Matches(name); });
}

std::vector<std::string> ListFileSet(const std::string& dir, std::string_view patternList, std::string_view romName) {
  const std::vector<std::string> names = ListFiles(dir, patternList);
  std::string_view base = romName;
  BaseOf(romName, base);
  // How well a name of a run stands for romName: itself, its base, or neither.
  const auto fit = [&](const std::string& name) {
    std::string_view nameBase;
    if (name == romName) return 2;
    return BaseOf(name, nameBase) && nameBase == base ? 1 : 0;
  };
  std::vector<std::string> kept;
  kept.reserve(names.size());
  // The listing order puts names equal without regard to case next to each other.
  for (std::size_t run = 0; run < names.size();) {
    std::size_t end = run + 1;
    while (end < names.size() && EqualsIgnoringCase(names[end], names[run])) ++end;
    std::size_t chosen = run;
    for (std::size_t i = run + 1; i < end; ++i) {
      if (fit(names[i]) > fit(names[chosen])) chosen = i;
    }
    kept.push_back(names[chosen]);
    run = end;
  }
  return kept;
}

std::vector<std::string> ListSubdirectories(const std::string& dir) { return VisibleNames(dir, true); }

FilesAndSubdirectories ListFilesAndSubdirectories(const std::string& dir, std::string_view patternList) {
  FilesAndSubdirectories listed;
  const PatternList patterns(patternList);
  fs::VisitDirectory(
      dir,
      [&](const fs::DirEntryView& entry) {
        if (entry.isHidden) return;
        if (entry.isDirectory) {
          listed.subdirectories.emplace_back(entry.name);
        } else if (entry.isFile && patterns.Matches(entry.name)) {
          listed.files.emplace_back(entry.name);
        }
      },
      [&](std::size_t expected) { listed.files.reserve(expected); });
  // The files in the order read: a fill puts its rows in order by their
  // records, and sorting a hundred thousand names first would only cost.
  SortAsListing(listed.subdirectories);
  return listed;
}

// A snapshot is asked per base name, so the index holds only hashes; the few
// names of one base are put in listing order when asked.
DirectorySnapshot::DirectorySnapshot(const std::string& dir) : dir_(dir) {
  // The names go one after another into names_ as they are read; the entries
  // with a base are then put in bucket order, those without one after them.
  std::vector<Entry> withBase;
  std::vector<Entry> withoutBase;
  fs::VisitDirectory(
      dir,
      [&](const fs::DirEntryView& entry) {
        if (entry.isHidden || !entry.isFile) return;
        const auto offset = static_cast<std::uint32_t>(names_.size());
        const auto size = static_cast<std::uint16_t>(entry.name.size());
        names_ += entry.name;
        std::string_view base;
        if (BaseOf(entry.name, base)) {
          withBase.push_back(Entry{FoldedHash(base), offset, size, static_cast<std::uint16_t>(base.size())});
        } else {
          withoutBase.push_back(Entry{0, offset, size, 0});
        }
      },
      [&](std::size_t expected) { withBase.reserve(expected); });
  while ((std::size_t{1} << bucketBits_) < withBase.size()) ++bucketBits_;
  // Counting the names per bucket places every name without sorting them.
  bucketStart_.assign((std::size_t{1} << bucketBits_) + 1, 0);
  for (const Entry& entry : withBase) ++bucketStart_[BucketOf(entry.baseHash) + 1];
  for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  std::vector<std::uint32_t> next(bucketStart_.begin(), bucketStart_.end() - 1);
  entries_.resize(withBase.size());
  for (const Entry& entry : withBase) entries_[next[BucketOf(entry.baseHash)]++] = entry;
  entries_.insert(entries_.end(), withoutBase.begin(), withoutBase.end());
}

std::size_t DirectorySnapshot::BucketOf(std::uint64_t baseHash) const {
  // The top bits of a multiplied hash spread the buckets evenly.
  return static_cast<std::size_t>((baseHash * 0x9E3779B97F4A7C15ULL) >> (64 - bucketBits_));
}

void DirectorySnapshot::FileViewsOfBase(std::string_view base, std::vector<std::string_view>& views) const {
  views.clear();
  const std::uint64_t hash = FoldedHash(base);
  const std::size_t bucket = BucketOf(hash);
  for (std::size_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
    const Entry& entry = entries_[i];
    if (entry.baseHash != hash || entry.baseSize != base.size()) continue;
    const std::string_view name = NameOf(entry);
    if (EqualsIgnoringCase(name.substr(0, entry.baseSize), base)) views.push_back(name);
  }
  std::sort(views.begin(), views.end(), LessIgnoringCaseThenBytes);
}

std::vector<std::string> DirectorySnapshot::FilesOfBase(std::string_view base) const {
  std::vector<std::string_view> views;
  FileViewsOfBase(base, views);
  return {views.begin(), views.end()};
}

std::uint64_t DirectorySnapshot::PrefetchKey(std::string_view base) { return FoldedHash(base); }

void DirectorySnapshot::Prefetch(std::uint64_t baseKey, int step) const {
  const std::size_t bucket = BucketOf(baseKey);
  if (step == 0) {
    PrefetchMemory(&bucketStart_[bucket]);
    return;
  }
  const std::uint32_t begin = bucketStart_[bucket], end = bucketStart_[bucket + 1];
  if (begin == end) return;
  if (step == 1) {
    PrefetchMemory(&entries_[begin]);
    return;
  }
  for (std::uint32_t i = begin; i < end; ++i) PrefetchMemory(names_.data() + entries_[i].offset);
}

std::vector<std::string> DirectorySnapshot::FilesMatching(std::string_view patternList) const {
  std::vector<std::string> result;
  const PatternList patterns(patternList);
  for (const Entry& entry : entries_) {
    const std::string_view name = NameOf(entry);
    if (patterns.Matches(name)) result.emplace_back(name);
  }
  SortAsListing(result);
  return result;
}

}  // namespace cs
