/*
 * Converts cheat text between the line ends of the file and those of the box, and appends a
 * placeholder cheat, working on strings only.
 */
#include "core/files/cheat_list.h"

namespace cs {

std::string CheatTextFromFile(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      // Skips the LF of a pair, which would otherwise give a second line break.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  // Only one line end goes: "a\r\n\r\n" becomes "a\n", which keeps the empty last line.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string CheatFileFromText(const std::string& text) {
  // Without this an empty text would become a lone CR LF.
  if (text.empty()) return {};
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8 + 2);
  for (char c : text) {
    if (c == '\n') {
      bytes += "\r\n";
    } else {
      bytes += c;
    }
  }
  bytes += "\r\n";
  return bytes;
}

std::string WithNewCheat(const std::string& text) {
  std::string result = text;
  if (!result.empty()) result += '\n';
  result += kNewCheatName;
  result += '\n';
  result += kNewCheatCode;
  return result;
}

}  // namespace cs
