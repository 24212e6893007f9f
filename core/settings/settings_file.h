#pragma once
// The sectioned settings file (cshelf.ini). Every call reads the whole file;
// every write rewrites it whole (through a temporary file, so a failed write
// leaves the old file byte for byte).
#include <string>

namespace cs {

// The value of key in section, or def when the file, section or key is missing.
// Throws FileSystemError when the file exists but cannot be read.
std::string ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& def);

// Stores key=value in section, adding what is missing. Throws FileSystemError
// when the file cannot be read or written.
void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace cs
