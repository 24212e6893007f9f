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

// Calls found with the folder and name of every ROM on the card outside romDir.
void Walk(const std::string& dir, const std::string& romDir, int depth,
          const std::function<void(const std::string&, const std::string&)>& found) {
  if (depth > kEverDriveSearchDepth) return;
  try {
    if (!EqualsIgnoringCase(dir, romDir)) {
      for (const std::string& name : ListFiles(dir, kRomPatterns)) found(dir, name);
    }
    for (const std::string& sub : ListSubdirectories(dir)) Walk(dir + sub + fs::kSeparator, romDir, depth + 1, found);
  } catch (const FileSystemError&) {
    // A folder that cannot be read holds no ROM the menu could start either.
  }
}

}  // namespace

std::vector<std::string> EverDriveRomsSharingSave(const std::string& romDir, const std::string& base) {
  std::vector<std::string> found;
  if (base.empty()) return found;
  Walk(EverDriveCardRoot(romDir), romDir, 0, [&](const std::string& dir, const std::string& name) {
    if (EqualsIgnoringCase(BaseNameOf(name), base)) found.push_back(dir + name);
  });
  return found;
}

std::set<std::string> EverDriveRomBasesOutside(const std::string& romDir) {
  std::set<std::string> bases;
  Walk(EverDriveCardRoot(romDir), romDir, 0,
       [&](const std::string&, const std::string& name) { bases.insert(LowerAscii(BaseNameOf(name))); });
  return bases;
}

}  // namespace cs
