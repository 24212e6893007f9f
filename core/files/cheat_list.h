#pragma once
// The cheat list between its file (lines ended by CR LF) and the text of the
// cheat box (lines separated by LF). The program never parses the cheats.
#include <string>

namespace cs {

inline constexpr const char* kNewCheatName = "name=new cheat";
inline constexpr const char* kNewCheatCode = "code=00000000 0000";

// File bytes to box text: CR LF and lone CR become LF; the end of the last line is dropped.
std::string CheatTextFromFile(const std::string& bytes);

// Box text to file bytes: every line, the last one included, ended by CR LF;
// an empty text gives an empty file. CheatTextFromFile reverses it.
std::string CheatFileFromText(const std::string& text);

// text with the two placeholder lines of a new cheat appended as new lines.
std::string WithNewCheat(const std::string& text);

}  // namespace cs
