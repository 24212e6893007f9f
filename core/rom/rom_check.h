#pragma once
// Checking a ROM image as the console's boot would: which byte order it is
// in, which lockout chip its boot code belongs to, and whether the two header
// checksums match the first MiB after the boot code. It reads 1 MiB per ROM,
// so it runs only when asked, never during a list fill.
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/rom/boot_code.h"
#include "core/rom/rom_byte_order.h"

namespace cs {

enum class ChecksumVerdict {
  kOk,
  kBad,
  kUnknownBootCode,  // no known variant, so no rule to check by
  kNoRule,           // a known variant whose checksum rule is not known
  kTooShort,         // the file ends before the checksummed range does
};

struct RomCheck {
  RomByteOrder byteOrder = RomByteOrder::kUnknown;  // as the first four bytes tell it
  CicVariant cic = CicVariant::kUnknown;
  ChecksumVerdict verdict = ChecksumVerdict::kUnknownBootCode;
  bool operator==(const RomCheck&) const = default;
};

// The check of a file's first bytes, as read (at most kChecksummedEnd are
// looked at). A file that shows none of the three order marks is read by the
// order mark at offset 1, as the header reader does. nullopt once stop is requested.
std::optional<RomCheck> CheckRomImage(std::string fileHead, std::stop_token stop = {});

// Reads the first kChecksummedEnd bytes of path and checks them. Throws
// FileSystemError when the file is missing, cannot be opened or cannot be read.
std::optional<RomCheck> CheckRomFile(const std::string& path, std::stop_token stop = {});

// The result word of the command line: "ok", "bad" or "unknown".
std::string_view ChecksumVerdictWord(ChecksumVerdict verdict);

// The line the details window shows, such as "CIC 6102, checksum ok".
std::string RomCheckText(const RomCheck& check);

}  // namespace cs
