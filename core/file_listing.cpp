#include "core/file_listing.h"

#include <algorithm>

#include "core/fields.h"
#include "core/platform_fs.h"

namespace cs {

namespace {

constexpr char kQuote = '/';
constexpr char kListSeparator = ';';

bool IsPatternCharacter(char c) { return c == '*' || c == '?' || c == kListSeparator || c == kQuote; }

// The listing order: case ignored first, then bytes so equal-looking names keep a fixed order.
bool ListingLess(const std::string& a, const std::string& b) {
  const int folded = CompareIgnoringCase(a, b);
  return folded != 0 ? folded < 0 : a < b;
}

void SortAsListing(std::vector<std::string>& names) { std::sort(names.begin(), names.end(), ListingLess); }

std::vector<std::string> VisibleNamesAsRead(const std::string& dir, bool directories) {
  std::vector<std::string> names;
  for (auto& entry : fs::ReadDirectory(dir)) {
    if (entry.isHidden) continue;
    if (directories ? entry.isDirectory : entry.isFile) names.push_back(std::move(entry.name));
  }
  return names;
}

std::vector<std::string> VisibleNames(const std::string& dir, bool directories) {
  std::vector<std::string> names = VisibleNamesAsRead(dir, directories);
  SortAsListing(names);
  return names;
}

// The text before the first "." of name; false when name has no ".".
bool BaseOf(std::string_view name, std::string_view& base) {
  const std::size_t dot = name.find('.');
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

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // "*" followed by plain text ("*.v64", the ROM patterns of every fill) is a suffix test.
  if (!pattern.empty() && pattern[0] == '*' && pattern.find_first_of("*?/", 1) == std::string_view::npos) {
    const std::string_view suffix = pattern.substr(1);
    return name.size() >= suffix.size() && EqualsIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
  }
  // Greedy matching that goes back only to the last "*": each "*" settles the
  // text before it, so the work stays within name length times pattern length.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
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
  return p == pattern.size();
}

bool MatchesPatternList(std::string_view name, std::string_view patternList) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= patternList.size(); ++i) {
    if (i + 1 < patternList.size() && patternList[i] == kQuote) {
      ++i;  // the quoted character never splits the list; a "/" at the very end stands for itself
      continue;
    }
    if (i == patternList.size() || patternList[i] == kListSeparator) {
      const std::string_view pattern = patternList.substr(start, i - start);
      if (!pattern.empty() && MatchesPattern(name, pattern)) return true;
      start = i + 1;
    }
  }
  return false;
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view patternList) {
  std::vector<std::string> names = VisibleNamesAsRead(dir, false);
  std::erase_if(names, [&](const std::string& name) { return !MatchesPatternList(name, patternList); });
  SortAsListing(names);
  return names;
}

std::vector<std::string> ListFileSet(const std::string& dir, std::string_view patternList, std::string_view romName) {
  const std::vector<std::string> names = ListFiles(dir, patternList);
  const std::string_view base = romName.substr(0, romName.find('.'));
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

// A snapshot is asked per base name, so the index holds only hashes; the few
// names of one base are put in listing order when asked.
DirectorySnapshot::DirectorySnapshot(const std::string& dir) : dir_(dir) {
  const std::vector<std::string> names = VisibleNamesAsRead(dir, false);
  std::vector<std::pair<std::uint64_t, std::size_t>> byBase;  // (hash, index into names)
  std::vector<std::size_t> withoutBase;
  byBase.reserve(names.size());
  std::size_t bytes = 0;
  std::string_view base;
  for (std::size_t i = 0; i < names.size(); ++i) {
    bytes += names[i].size();
    if (BaseOf(names[i], base)) {
      byBase.emplace_back(FoldedHash(base), i);
    } else {
      withoutBase.push_back(i);
    }
  }
  std::sort(byBase.begin(), byBase.end());
  names_.reserve(bytes);
  entries_.reserve(names.size());
  const auto add = [&](std::uint64_t hash, const std::string& name) {
    entries_.push_back(Entry{hash, names_.size(), name.size()});
    names_ += name;
  };
  for (const auto& [hash, i] : byBase) add(hash, names[i]);
  indexed_ = entries_.size();
  for (const std::size_t i : withoutBase) add(0, names[i]);
}

std::vector<std::string> DirectorySnapshot::FilesOfBase(std::string_view base) const {
  // A base holding a "." cannot be answered from the index of first-dot prefixes.
  if (base.find('.') != std::string_view::npos) return FilesMatching(LiteralPattern(base) + ".*");
  const std::uint64_t hash = FoldedHash(base);
  const auto indexedEnd = entries_.begin() + static_cast<std::ptrdiff_t>(indexed_);
  auto it = std::lower_bound(entries_.begin(), indexedEnd, hash,
                             [](const Entry& entry, std::uint64_t wanted) { return entry.baseHash < wanted; });
  std::vector<std::string> result;
  std::string_view candidate;
  for (; it != indexedEnd && it->baseHash == hash; ++it) {
    const std::string_view name = NameOf(*it);
    if (BaseOf(name, candidate) && EqualsIgnoringCase(candidate, base)) result.emplace_back(name);
  }
  SortAsListing(result);
  return result;
}

std::vector<std::string> DirectorySnapshot::FilesMatching(std::string_view patternList) const {
  std::vector<std::string> result;
  for (const Entry& entry : entries_) {
    const std::string_view name = NameOf(entry);
    if (MatchesPatternList(name, patternList)) result.emplace_back(name);
  }
  SortAsListing(result);
  return result;
}

}  // namespace cs
