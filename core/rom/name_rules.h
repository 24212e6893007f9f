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

// An acceptable file name that does not end in a ROM image extension
// ("Foo.z64" would make the image "Foo.z64.z64"). Inner dots are part of a
// base name ("Dr. Mario 64 (USA)"): the base is all before the last ".".
bool IsAcceptableBaseName(std::string_view name);

}  // namespace cs
