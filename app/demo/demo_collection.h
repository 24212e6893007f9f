#pragma once
// A demo collection for a first look at the program: made-up ROM names,
// several countries, both byte orders, sparse files of realistic sizes.
#include <string>

namespace cs::demo {

// Creates dir (when missing) with a ROM directory and categories, a RAM
// directory with saves, notes and cheats, a folder standing in for the zip
// disk, and dir/cshelf.ini pointing at them. Leaves an existing collection as
// it is. Throws FileSystemError on failure.
void PrepareDemoCollection(const std::string& dir);

}  // namespace cs::demo
