/*
 * Cuts RTF bytes into tokens on demand. Next looks at one byte to choose between a brace, an
 * escape, a skipped line break and a text run, and passes escapes on to ReadEscape, which picks
 * the control word, hex or symbol form. The methods share pos_, which moves forward past whatever
 * was consumed. Words and text in the tokens are views into the input, so the input must outlive
 * them.
 */
#include "dialogs/richtext/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace cs::richtext {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Token MakeToken(TokenKind kind) {
  Token token;
  token.kind = kind;
  return token;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Token RtfTokenizer::Next() {
  while (pos_ < input_.size()) {
    const char c = input_[pos_];
    if (c == '{') {
      ++pos_;
      return MakeToken(TokenKind::kGroupOpen);
    }
    if (c == '}') {
      ++pos_;
      return MakeToken(TokenKind::kGroupClose);
    }
    if (c == '\\') {
      Token token;
      if (ReadEscape(&token)) return token;
      // ReadEscape has moved pos_ past the useless escape, so the loop still makes progress.
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++pos_;
      continue;
    }
    // The byte at start has passed the checks above, so a text token is never empty.
    const std::size_t start = pos_;
    while (pos_ < input_.size()) {
      const char t = input_[pos_];
      if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n') break;
      ++pos_;
    }
    Token token = MakeToken(TokenKind::kText);
    token.text = input_.substr(start, pos_ - start);
    return token;
  }
  return MakeToken(TokenKind::kEnd);
}

bool RtfTokenizer::ReadEscape(Token* token) {
  ++pos_;  // the backslash
  if (pos_ >= input_.size()) return false;
  const char c = input_[pos_];
  if (IsLetter(c)) {
    *token = ReadControlWord();
    return true;
  }
  // After a backslash, CR LF loses just the CR here; Next then skips the LF, so the pair yields
  // one paragraph mark.
  ++pos_;
  if (c == '\'') return ReadHexByte(token);
  *token = MakeToken(TokenKind::kControlSymbol);
  // A backslash before a line break is a paragraph mark.
  token->symbol = (c == '\r' || c == '\n') ? '\n' : c;
  return true;
}

Token RtfTokenizer::ReadControlWord() {
  const std::size_t start = pos_;
  while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
  Token token = MakeToken(TokenKind::kControlWord);
  token.word = input_.substr(start, pos_ - start);
  bool negative = false;
  // A minus sign belongs to the word only if a digit follows; otherwise it stays in the input as
  // text.
  if (pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < input_.size() && IsDigit(input_[pos_])) {
    token.hasParam = true;
    // Saturate instead of overflowing: every digit is still consumed.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    while (pos_ < input_.size() && IsDigit(input_[pos_])) {
      // The value stops growing at 2147483648 or more, so one step cannot overflow 64 bits. For
      // 99999999999 the eleventh digit is consumed but not added, and the result is cut to
      // 2147483647.
      if (value < kLimit) value = value * 10 + (input_[pos_] - '0');
      ++pos_;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
    token.param = static_cast<std::int32_t>(value);
  }
  // One space ends the word and belongs to it; a second space is text.
  if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
  if (token.word == "bin" && token.hasParam && token.param > 0) {
    // A length beyond the end of the input is cut to what is left. The data is skipped whole, so
    // braces and backslashes inside it are not read as RTF.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(token.param), input_.size() - pos_);
    Token binary = MakeToken(TokenKind::kBinary);
    binary.text = input_.substr(pos_, length);
    pos_ += length;
    return binary;
  }
  return token;
}

bool RtfTokenizer::ReadHexByte(Token* token) {
  int value = 0;
  int digits = 0;
  while (digits < 2 && pos_ < input_.size()) {
    const int v = HexValue(input_[pos_]);
    if (v < 0) break;
    value = value * 16 + v;
    ++digits;
    ++pos_;
  }
  if (digits < 2) return false;  // a cut-off escape stands for nothing
  *token = MakeToken(TokenKind::kHexByte);
  token->byte = static_cast<unsigned char>(value);
  return true;
}

}  // namespace cs::richtext
