#include "core/transfers/everdrive_card.h"

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/saves/saves_folder.h"
#include "core/text/fields.h"

namespace cs {

namespace {

void Walk(const std::string& dir, const std::string& romDir, const std::string& base, int depth,
          std::vector<std::string>& found) {
  if (depth > kEverDriveSearchDepth) return;
  try {
    if (!EqualsIgnoringCase(dir, romDir)) {
      for (const std::string& name : ListFiles(dir, kRomPatterns)) {
        if (EqualsIgnoringCase(BaseNameOf(name), base)) found.push_back(dir + name);
      }
    }
    for (const std::string& sub : ListSubdirectories(dir))
      Walk(dir + sub + fs::kSeparator, romDir, base, depth + 1, found);
  } catch (const FileSystemError&) {
    // A folder that cannot be read holds no ROM the menu could start either.
  }
}

}  // namespace

std::vector<std::string> EverDriveRomsSharingSave(const std::string& romDir, const std::string& base) {
  std::vector<std::string> found;
  if (base.empty()) return found;
  Walk(EverDriveCardRoot(romDir), romDir, base, 0, found);
  return found;
}

}  // namespace cs
