/*
 * Builds, recognises and keeps track of temporary file names. A new name joins the prefix, the
 * process id, a dash and random characters, and is drawn again while the set of live names holds
 * it; the parser takes such a name apart and also accepts the older, shorter form. One mutex
 * guards the set, which all threads share. Making a name does not record it: that is a separate
 * call, and the name stays live until it is forgotten.
 */
#include "core/platform/temporary_files.h"

#include <mutex>
#include <random>
#include <set>

namespace cs::fs {

namespace {

constexpr std::string_view kPrefix = ".cartshelf-tmp-";
constexpr std::size_t kUniqueLength = 8;
constexpr std::size_t kOldUniqueLength = 6;  // mkstemp's XXXXXX
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(char c) { return IsLowerOrDigit(c) || (c >= 'A' && c <= 'Z'); }

template <class Predicate>
bool All(std::string_view text, Predicate predicate) {
  for (const char c : text) {
    if (!predicate(c)) return false;
  }
  return true;
}

struct LiveNames {
  std::mutex mutex;
  std::set<std::string> names;
};

LiveNames& Live() {
  static LiveNames live;
  return live;
}

}  // namespace

std::string NewTemporaryFileName(std::uint64_t pid) {
  // One generator for each thread, seeded once, so drawing needs no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (;;) {
    std::string name(kPrefix);
    name += std::to_string(pid);
    name += '-';
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    for (std::size_t i = 0; i < kUniqueLength; ++i) name += kAlphabet[pick(random)];
    if (!IsLiveTemporaryFile(name)) return name;
  }
}

std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view rest = name.substr(kPrefix.size());
  // The older form has no dash, so it must be accepted before the search below turns it away.
  if (rest.size() == kOldUniqueLength && All(rest, IsLetterOrDigit)) return TemporaryFileName{};
  const std::size_t dash = rest.find('-');
  // Nineteen digits always fit in 64 bits, twenty may not. A dash at 0 means an empty process id,
  // which All would let through.
  if (dash == std::string_view::npos || dash == 0 || dash > 19) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash);
  const std::string_view unique = rest.substr(dash + 1);
  if (!All(pid, IsDigit) || unique.size() != kUniqueLength || !All(unique, IsLowerOrDigit)) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : pid) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return TemporaryFileName{value};
}

void RecordLiveTemporaryFile(const std::string& name) {
  LiveNames& live = Live();
  const std::lock_guard<std::mutex> lock(live.mutex);
  live.names.insert(name);
}

void ForgetLiveTemporaryFile(const std::string& name) {
  LiveNames& live = Live();
  const std::lock_guard<std::mutex> lock(live.mutex);
  live.names.erase(name);
}

bool IsLiveTemporaryFile(const std::string& name) {
  LiveNames& live = Live();
  const std::lock_guard<std::mutex> lock(live.mutex);
  return live.names.count(name) != 0;
}

}  // namespace cs::fs
