/*
 * Cuts paths purely as text, without asking the disk. One index, just past the last separator,
 * divides directory part from file name, so the two joined give the path back.
 */
#include "core/platform/paths.h"

#include "core/platform/platform_fs.h"

namespace cs {

namespace {
// Counts one past the character tested, so the unsigned index stops at 0 without wrapping:
// "/a/b.z64" gives 3.
std::size_t AfterLastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (fs::IsSeparator(path[i - 1])) return i;
  }
  return 0;
}
}  // namespace

std::string DirectoryPart(std::string_view path) { return std::string(path.substr(0, AfterLastSeparator(path))); }

std::string FileNamePart(std::string_view path) { return std::string(FileNameIn(path)); }

std::string_view FileNameIn(std::string_view path) { return path.substr(AfterLastSeparator(path)); }

std::string BaseNameOf(std::string_view path) {
  const std::string name = FileNamePart(path);
  // Without a dot rfind gives npos, and substr then keeps the whole name; ".eep" has an empty
  // base.
  return name.substr(0, name.rfind('.'));
}

std::string ExtensionOf(std::string_view path) {
  const std::string name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string WithTrailingSeparator(std::string_view dir) {
  std::string result(dir);
  if (!result.empty() && result.back() != fs::kSeparator) result += fs::kSeparator;
  return result;
}

}  // namespace cs
