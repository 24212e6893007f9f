#pragma once
// Splits RTF bytes into groups, control words, control symbols, \'hh bytes
// and text runs. One pass, no recursion, never reads past the end.
#include <cstdint>
#include <string_view>

namespace cs::richtext {

enum class TokenKind {
  kEnd,
  kGroupOpen,
  kGroupClose,
  kControlWord,    // word, hasParam, param
  kControlSymbol,  // symbol
  kHexByte,        // byte (from \'hh)
  kText,           // text: bytes without CR and LF
  kBinary,         // text: the data of \binN, cut at the end of the input
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view word;
  bool hasParam = false;
  std::int32_t param = 0;  // saturated to the 32-bit range
  char symbol = 0;
  unsigned char byte = 0;
  std::string_view text;
};

class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view input) : input_(input) {}
  Token Next();

 private:
  // False when the escape stands for nothing (cut off at the end).
  bool ReadEscape(Token* token);
  Token ReadControlWord();
  bool ReadHexByte(Token* token);

  std::string_view input_;
  std::size_t pos_ = 0;
};

}  // namespace cs::richtext
