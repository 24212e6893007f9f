#pragma once
// Field text helpers. Texts are byte strings; one character is one byte.
#include <string>
#include <string_view>

namespace cs {

// Field n (counted from 1) of text split at separator, with bytes 0x00..0x20
// trimmed at both ends; empty for a field that does not exist.
std::string GetField(std::string_view text, char separator, long long n);

// text with blanks put in front until it is at least width bytes long.
std::string PadLeft(std::string_view text, long long width);

// Removes bytes 0x00..0x20 at both ends.
std::string Trim(std::string_view text);

// Upper-/lower-case ASCII letters only; other bytes stay.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
// Inline: the case-free comparisons and hashes of a list fold every byte of thousands of names.
inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Byte comparison with ASCII letters folded to lower case (<0, 0, >0).
int CompareIgnoringCase(std::string_view a, std::string_view b);
// Inline: most names asked differ in length, which settles it without a call.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

// Ascending without regard to ASCII case, texts equal that way in byte order:
// a fixed order even for names that differ only in case.
inline bool LessIgnoringCaseThenBytes(std::string_view a, std::string_view b) {
  const int folded = CompareIgnoringCase(a, b);
  return folded != 0 ? folded < 0 : a < b;
}

}  // namespace cs
