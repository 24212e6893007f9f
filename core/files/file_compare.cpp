/*
 * Compares two files by their bytes in memory, either after checking the lengths itself or with a
 * length the caller already knows.
 */
#include "core/files/file_compare.h"

#include "core/platform/file_head.h"
#include "core/platform/platform_fs.h"

namespace cs {

bool SameContents(const std::string& a, const std::string& b) {
  // The lengths settle most differences without reading a byte.
  const auto headA = fs::ReadFileHead(a, 0);
  const auto headB = fs::ReadFileHead(b, 0);
  // A missing head on either side means not the same, even when both are missing.
  if (!headA || !headB || headA->length != headB->length) return false;
  return fs::ReadWholeFile(a) == fs::ReadWholeFile(b);
}

bool SameListedContents(const std::string& a, const std::string& b, std::uint64_t length) {
  const std::optional<std::string> bytesA = fs::ReadListedFile(a, length);
  // b is not opened when a could not be had.
  if (!bytesA) return false;
  const std::optional<std::string> bytesB = fs::ReadListedFile(b, length);
  return bytesB && *bytesA == *bytesB;
}

}  // namespace cs
