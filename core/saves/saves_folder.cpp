#include "core/saves/saves_folder.h"

#include <algorithm>

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"

namespace cs {

namespace {

std::string SaveNameOf(std::string_view base) { return std::string(base) + "." + kDiskSaveExtension; }

constexpr std::string_view kEverDriveExtensions[] = {"eep", "srm", "fla"};

// The sub-directory of dir named name in any case, as a directory value; nullopt for none.
std::optional<std::string> SubFolder(const std::string& dir, const char* name) {
  const auto found = fs::FindIgnoringCase(dir + name);
  if (found && fs::DirectoryExists(*found)) return *found + fs::kSeparator;
  return std::nullopt;
}

// The folder above dir (a directory value); empty at the top.
std::string ParentFolder(const std::string& dir) {
  if (dir.size() < 2) return {};
  const std::string parent = DirectoryPart(std::string_view(dir).substr(0, dir.size() - 1));
  // A drive's root ("c:\") has no parent: "c:" names the drive's working folder.
  const bool folder = !parent.empty() && parent.back() == fs::kSeparator;
  return folder && parent.size() < dir.size() ? parent : std::string();
}

// The EverDrive's save folder of romDir's card as it is spelt there, or as a new one would be.
std::string EverDriveSaveFolder(const std::string& romDir) {
  const std::string root = EverDriveCardRoot(romDir);
  const std::string ed64 = SubFolder(root, kEverDriveFolderName).value_or(root + kEverDriveFolderName + fs::kSeparator);
  return SubFolder(ed64, kEverDriveSavesName).value_or(ed64 + kEverDriveSavesName + fs::kSeparator);
}

// The plain file of folder named <base>.sav in any case, exactly spelt first.
std::optional<std::string> SaveIn(const std::string& folder, std::string_view base) {
  const auto found = fs::FindIgnoringCase(folder + SaveNameOf(base));
  if (found && fs::FileExists(*found)) return found;
  return std::nullopt;
}

// The save of base in the first of folders that holds one.
std::optional<std::string> SaveAmong(const std::vector<std::string>& folders, std::string_view base) {
  if (base.empty()) return std::nullopt;
  for (const std::string& folder : folders) {
    if (auto save = SaveIn(folder, base)) return save;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SavesFolders(const std::string& dir) {
  std::vector<std::string> folders;
  if (dir.empty() || !fs::DirectoryExists(dir)) return folders;
  std::vector<std::string> names;
  for (const fs::DirEntry& entry : fs::ReadDirectory(dir)) {
    if (entry.isDirectory && EqualsIgnoringCase(entry.name, kSavesFolderName)) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool aExact = a == kSavesFolderName;
    const bool bExact = b == kSavesFolderName;
    return aExact != bExact ? aExact : a < b;
  });
  for (const std::string& name : names) folders.push_back(dir + name + fs::kSeparator);
  return folders;
}

bool IsDiskSaveNameOf(std::string_view name, std::string_view base) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && EqualsIgnoringCase(name.substr(0, dot), base) &&
         EqualsIgnoringCase(name.substr(dot + 1), kDiskSaveExtension);
}

bool IsCardSaveNameOf(std::string_view name, std::string_view base, ZipLayout layout) {
  if (layout != ZipLayout::kEverDrive) return IsDiskSaveNameOf(name, base);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || !EqualsIgnoringCase(name.substr(0, dot), base)) return false;
  const std::string_view ext = name.substr(dot + 1);
  return std::any_of(std::begin(kEverDriveExtensions), std::end(kEverDriveExtensions),
                     [&](std::string_view own) { return EqualsIgnoringCase(ext, own); });
}

std::string EverDriveCardRoot(const std::string& romDir) {
  for (std::string dir = romDir; !dir.empty(); dir = ParentFolder(dir)) {
    if (SubFolder(dir, kEverDriveFolderName)) return dir;
  }
  return romDir;
}

std::vector<std::string> CardSaveFolders(const std::string& romDir, ZipLayout layout) {
  switch (layout) {
    case ZipLayout::kSavBeside: return {romDir};
    case ZipLayout::kEverDrive: {
      const std::string folder = EverDriveSaveFolder(romDir);
      if (fs::DirectoryExists(folder)) return {folder};
      return {};
    }
    case ZipLayout::kSavesFolder:
    case ZipLayout::kSavesBeside: break;
  }
  return SavesFolders(romDir);
}

std::string EverDriveExtension(SaveType type) {
  switch (type) {
    case SaveType::kEeprom4k:
    case SaveType::kEeprom16k: return "eep";
    case SaveType::kSram256k:
    case SaveType::kSram768k:
    case SaveType::kSram1m: return "srm";
    case SaveType::kFlash1m: return "fla";
    case SaveType::kNone:
    case SaveType::kUnknown: break;
  }
  return {};
}

std::optional<std::string> FindDiskSave(const std::string& romPath, ZipLayout layout) {
  const std::string base = BaseNameOf(romPath);
  if (base.empty()) return std::nullopt;
  if (layout == ZipLayout::kSavesFolder) return SaveAmong(SavesFolders(DirectoryPart(romPath)), base);
  return DiskSaveIndex(DirectoryPart(romPath), layout).SaveOf(base);
}

std::vector<std::string> DiskSavesOf(const std::string& romPath, ZipLayout layout) {
  const std::string base = BaseNameOf(romPath);
  if (base.empty()) return {};
  return DiskSaveIndex(DirectoryPart(romPath), layout).AllSavesOf(base);
}

std::string DiskSaveTarget(const std::string& romPath, ZipLayout layout, SaveType type, bool decisive) {
  if (layout == ZipLayout::kSavesFolder || layout == ZipLayout::kSavesBeside) return DiskSaveTarget(romPath);
  const std::string dir = DirectoryPart(romPath);
  const std::string base = BaseNameOf(romPath);
  if (layout == ZipLayout::kSavBeside) {
    const auto found = fs::FindIgnoringCase(dir + SaveNameOf(base));
    return found && fs::FileExists(*found) ? *found : dir + SaveNameOf(base);
  }
  const std::string folder = EverDriveSaveFolder(dir);
  std::vector<std::string> extensions{EverDriveExtension(type)};
  // The size alone cannot tell SRAM 1 Mbit from FlashRAM: the card's file of either name says which it is.
  if (!decisive && CartridgeSaveBytes(type) == 131072) extensions = {"fla", "srm"};
  for (const std::string& ext : extensions) {
    const auto found = fs::FindIgnoringCase(folder + base + "." + ext);
    if (found && fs::FileExists(*found)) return *found;
  }
  return folder + base + "." + extensions.front();
}

std::string DiskSaveTarget(const std::string& romPath) {
  const std::string dir = DirectoryPart(romPath);
  const std::string base = BaseNameOf(romPath);
  // One reading of the ROM's directory both finds the save and picks the folder for a new one.
  const std::vector<std::string> folders = SavesFolders(dir);
  if (auto existing = SaveAmong(folders, base)) return *existing;
  const std::string folder = folders.empty() ? dir + kSavesFolderName + fs::kSeparator : folders.front();
  return folder + SaveNameOf(base);
}

const std::vector<DirectorySnapshot>& DiskSaveIndex::Folders() {
  if (!folders_) {
    folders_.emplace();
    for (const std::string& folder : CardSaveFolders(romDir_, layout_)) folders_->emplace_back(folder);
  }
  return *folders_;
}

std::optional<std::string> DiskSaveIndex::SaveOf(std::string_view base) {
  for (const DirectorySnapshot& folder : Folders()) {
    const std::vector<std::string> names = folder.FilesOfBase(base);
    // FindIgnoringCase takes the exact spelling when there is one, else the first in byte order.
    std::optional<std::string> best;
    for (const std::string& name : names) {
      if (!IsCardSaveNameOf(name, base, layout_)) continue;
      if (name == SaveNameOf(base)) return folder.Dir() + name;
      if (!best || name < *best) best = name;
    }
    if (best) return folder.Dir() + *best;
  }
  return std::nullopt;
}

std::vector<std::string> DiskSaveIndex::AllSavesOf(std::string_view base) {
  std::vector<std::string> saves;
  for (const DirectorySnapshot& folder : Folders()) {
    // A case-sensitive folder may hold "Game.sav" and "GAME.SAV" side by side: both are this ROM's.
    for (const std::string& name : folder.FilesOfBase(base)) {
      if (IsCardSaveNameOf(name, base, layout_)) saves.push_back(folder.Dir() + name);
    }
  }
  return saves;
}

}  // namespace cs
