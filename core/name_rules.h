#pragma once
// What the user may type as a new name for a ROM's file set or a category:
// a name that is valid on Windows and on POSIX file systems alike and that
// stays one name in one directory.
#include <string_view>

namespace cs {

// A single file-name component: not empty, no path separator ("/" or "\"),
// none of <>:"|?* or a control character, not "." or "..", no blank at
// either end, no "." at its end, and not a reserved Windows device name (CON, NUL, COM1, ...).
bool IsAcceptableFileName(std::string_view name);

// An acceptable file name that also holds no ".": the base name is the text
// before the first ".", so a dot would split the renamed files off their ROM.
bool IsAcceptableBaseName(std::string_view name);

}  // namespace cs
