#pragma once
// The file-name pattern matcher against a plain dynamic-programming
// reference, and the quoting of LiteralPattern: a quoted text matches
// itself (ASCII case ignored) and nothing else.
// Input: byte 0 (modulo the rest's length + 1) is the length of the name,
// the name follows, the rest is the pattern list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_listing.h"
#include "core/text/fields.h"
#include "tests/fuzz/fuzz_support.h"

namespace cs::fuzz {

namespace detail {

struct PatternToken {
  enum Kind { kLiteral, kAnyOne, kAnyRun, kOneExtension } kind;
  char c = 0;
};

// "/" quotes the next character; a "/" at the very end stands for itself; a
// ">" at the very end is a run without a ".".
inline std::vector<PatternToken> Tokenize(std::string_view pattern) {
  std::vector<PatternToken> tokens;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '/' && i + 1 < pattern.size()) {
      tokens.push_back({PatternToken::kLiteral, pattern[++i]});
    } else if (pattern[i] == '*') {
      tokens.push_back({PatternToken::kAnyRun});
    } else if (pattern[i] == '>' && i + 1 == pattern.size()) {
      tokens.push_back({PatternToken::kOneExtension});
    } else if (pattern[i] == '?') {
      tokens.push_back({PatternToken::kAnyOne});
    } else {
      tokens.push_back({PatternToken::kLiteral, pattern[i]});
    }
  }
  return tokens;
}

inline bool ReferenceMatch(std::string_view name, std::string_view pattern) {
  const auto tokens = Tokenize(pattern);
  // can[j]: the first i name characters match the first j tokens.
  std::vector<char> can(tokens.size() + 1, 0), next(tokens.size() + 1, 0);
  can[0] = 1;
  for (std::size_t j = 0;
       j < tokens.size() && tokens[j].kind != PatternToken::kLiteral && tokens[j].kind != PatternToken::kAnyOne; ++j) {
    can[j + 1] = 1;
  }
  for (char c : name) {
    next.assign(tokens.size() + 1, 0);
    for (std::size_t j = 0; j < tokens.size(); ++j) {
      const PatternToken& t = tokens[j];
      if (t.kind == PatternToken::kAnyRun || (t.kind == PatternToken::kOneExtension && c != '.')) {
        if (can[j + 1] || next[j]) next[j + 1] = 1;  // the run takes c, or is empty here
      } else if (t.kind == PatternToken::kOneExtension) {
        if (next[j]) next[j + 1] = 1;  // a "." ends the run: it stays empty here
      } else if (can[j] && (t.kind == PatternToken::kAnyOne || LowerAscii(t.c) == LowerAscii(c))) {
        next[j + 1] = 1;
      }
    }
    can.swap(next);
  }
  return can[tokens.size()] != 0;
}

// The patterns of a list: split at every ";" that no "/" quotes.
inline std::vector<std::string_view> ReferenceSplitList(std::string_view list) {
  std::vector<std::string_view> patterns;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i + 1 < list.size() && list[i] == '/') {
      ++i;
      continue;
    }
    if (i == list.size() || list[i] == ';') {
      patterns.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return patterns;
}

}  // namespace detail

inline void CheckPatterns(const std::uint8_t* data, std::size_t size) {
  using namespace detail;
  if (size < 1) return;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nameLength = data[0] % (rest.size() + 1);
  const std::string_view name = rest.substr(0, nameLength);
  const std::string_view list = rest.substr(nameLength);

  bool anyMatches = false;
  for (std::string_view pattern : ReferenceSplitList(list)) {
    const bool want = ReferenceMatch(name, pattern);
    Check(MatchesPattern(name, pattern) == want, "MatchesPattern differs from the reference");
    if (!pattern.empty()) anyMatches = anyMatches || want;
  }
  Check(MatchesPatternList(name, list) == anyMatches, "MatchesPatternList differs from the reference");

  const std::string literal = LiteralPattern(name);
  Check(MatchesPatternList(name, literal) == !name.empty(), "a quoted name does not match itself");
  Check(MatchesPatternList(list, literal) == (!name.empty() && EqualsIgnoringCase(list, name)),
        "a quoted name matches another name");
  if (!name.empty()) {
    Check(MatchesPatternList(std::string(name) + ".eep", literal + ".*"), "a quoted base does not find its side file");
  }
}

}  // namespace cs::fuzz
