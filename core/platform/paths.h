#pragma once
// Splitting paths into directory part, file name and base name.
#include <string>
#include <string_view>

namespace cs {

// Text up to and including the last separator ("\" or ":" on Windows, "/" elsewhere); empty when there is none.
std::string DirectoryPart(std::string_view path);

// Text after the last separator.
std::string FileNamePart(std::string_view path);
// The same text as a view into path, for a caller that reads it only.
std::string_view FileNameIn(std::string_view path);

// File name without its extension (the text after its last "."), blanks and
// inner dots kept: "Dr. Mario 64 (USA).z64" is "Dr. Mario 64 (USA)", and
// " lead.v64" is " lead", never "lead", so its commands act on " lead.*" only.
// A name without a "." is its own base.
std::string BaseNameOf(std::string_view path);

// The extension of the file name: the text after its last "." (empty when
// it has none), so "Dr. Mario 64 (USA).eep" has "eep".
std::string ExtensionOf(std::string_view path);

// dir with one separator appended when it does not already end in one (empty stays empty).
std::string WithTrailingSeparator(std::string_view dir);

}  // namespace cs
