#pragma once
// Splitting paths into directory part, file name and base name.
#include <string>
#include <string_view>

namespace cs {

// Text up to and including the last separator ("\" or ":" on Windows, "/" elsewhere); empty when there is none.
std::string DirectoryPart(std::string_view path);

// Text after the last separator.
std::string FileNamePart(std::string_view path);

// File name cut at its first ".", blanks kept: " lead.v64" is " lead", never
// "lead", so its commands act on " lead.*" only.
std::string BaseNameOf(std::string_view path);

// dir with one separator appended when it does not already end in one (empty stays empty).
std::string WithTrailingSeparator(std::string_view dir);

}  // namespace cs
