/*
 * Turns the first bytes of a ROM image into a verdict on its header checksums, and that verdict
 * into words. The file check reads the head and hands it to the image check, which puts the bytes
 * in big-endian order, identifies the boot code, picks its checksum rule and compares the computed
 * pair with the stored one. A requested stop comes back as nullopt, not as a verdict.
 */
#include "core/rom/rom_check.h"

#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/platform_fs.h"

namespace cs {

std::optional<RomCheck> CheckRomImage(std::string fileHead, std::stop_token stop) {
  RomCheck check;
  // Taken before the conversion below, which rewrites the very bytes that tell the order.
  check.byteOrder = DetectRomByteOrder(fileHead);
  if (fileHead.size() > kChecksummedEnd) fileHead.resize(kChecksummedEnd);
  ToBigEndian(fileHead, ReadingOrder(fileHead));
  check.cic = CicVariantOf(fileHead);
  const std::optional<ChecksumRule> rule = ChecksumRuleOf(check.cic);
  if (check.cic == CicVariant::kUnknown) {
    check.verdict = ChecksumVerdict::kUnknownBootCode;
  } else if (!rule) {
    check.verdict = ChecksumVerdict::kNoRule;
  } else if (fileHead.size() < kChecksummedEnd) {
    // The console would read on past the end of a short cartridge into
    // whatever the bus returns there; no padding rule gives a verdict that
    // one could trust, so a short file is reported as such.
    check.verdict = ChecksumVerdict::kTooShort;
  } else {
    const std::optional<HeaderChecksums> computed = ComputeChecksums(fileHead, *rule, stop);
    // Passed on as it is, so a stopped computation is not mistaken for a bad checksum.
    if (!computed) return std::nullopt;
    check.verdict = computed == StoredChecksums(fileHead) ? ChecksumVerdict::kOk : ChecksumVerdict::kBad;
  }
  return check;
}

std::optional<RomCheck> CheckRomFile(const std::string& path, std::stop_token stop) {
  std::optional<fs::FileHead> head = fs::ReadFileHead(path, kChecksummedEnd);
  if (!head) throw FileSystemError(path, fs::FileExists(path) ? "cannot be opened for reading" : "no such file");
  if (stop.stop_requested()) return std::nullopt;
  return CheckRomImage(std::move(head->bytes), stop);
}

std::string_view ChecksumVerdictWord(ChecksumVerdict verdict) {
  switch (verdict) {
    case ChecksumVerdict::kOk: return "ok";
    case ChecksumVerdict::kBad: return "bad";
    default: return "unknown";
  }
}

std::string RomCheckText(const RomCheck& check) {
  // Answered first, since without a known variant there is no chip name to put in front.
  if (check.verdict == ChecksumVerdict::kUnknownBootCode) return "unknown boot code";
  const std::string cic = "CIC " + std::string(CicVariantName(check.cic)) + ", ";
  switch (check.verdict) {
    case ChecksumVerdict::kOk: return cic + "checksum ok";
    case ChecksumVerdict::kBad: return cic + "checksum BAD";
    case ChecksumVerdict::kTooShort: return cic + "too short to check";
    default: return cic + "checksum unknown";
  }
}

}  // namespace cs
