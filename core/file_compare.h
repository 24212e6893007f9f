#pragma once
// Whether two files hold the same bytes.
#include <string>

namespace cs {

// True when a and b are plain files of equal length and equal bytes (names
// matched without regard to case). Throws FileSystemError when one of them
// exists but cannot be read.
bool SameContents(const std::string& a, const std::string& b);

}  // namespace cs
