#pragma once
// Whether two files hold the same bytes.
#include <cstdint>
#include <string>

namespace cs {

// True when a and b are plain files of equal length and equal bytes (names
// matched without regard to case). Throws FileSystemError when one of them
// exists but cannot be read.
bool SameContents(const std::string& a, const std::string& b);

// The same for two files named as listed whose lengths are known to be equal
// (length): each is opened once, only to be read.
bool SameListedContents(const std::string& a, const std::string& b, std::uint64_t length);

}  // namespace cs
