#pragma once
// Whether a path given to a command that acts on a ROM's file set names one:
// a command never passes over an operand it cannot act on without saying so.
#include <string>

namespace cs {

// Empty when path is a plain file whose name ends in a ROM image extension
// after a base name that is not empty; otherwise why not, in words for the
// user ("there is no such file", "it is a folder, not a ROM file", ...).
std::string WhyNotARomFile(const std::string& path);

// Empty when the file name of path has a base name; otherwise why a command
// on its file set cannot act on it (".z64" would stand for the files of no ROM).
std::string WhyNoBaseName(const std::string& path);

}  // namespace cs
