#include "core/saves_folder.h"

#include <algorithm>

#include "core/fields.h"
#include "core/paths.h"
#include "core/platform_fs.h"

namespace cs {

namespace {

std::string SaveNameOf(std::string_view base) { return std::string(base) + "." + kDiskSaveExtension; }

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

std::optional<std::string> FindDiskSave(const std::string& romPath) {
  const std::string base = BaseNameOf(romPath);
  if (base.empty()) return std::nullopt;
  return SaveAmong(SavesFolders(DirectoryPart(romPath)), base);
}

std::vector<std::string> DiskSavesOf(const std::string& romPath) {
  const std::string base = BaseNameOf(romPath);
  if (base.empty()) return {};
  return DiskSaveIndex(DirectoryPart(romPath)).AllSavesOf(base);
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
    for (const std::string& folder : SavesFolders(romDir_)) folders_->emplace_back(folder);
  }
  return *folders_;
}

std::optional<std::string> DiskSaveIndex::SaveOf(std::string_view base) {
  for (const DirectorySnapshot& folder : Folders()) {
    const std::vector<std::string> names = folder.FilesOfBase(base);
    // FindIgnoringCase takes the exact spelling when there is one, else the first in byte order.
    std::optional<std::string> best;
    for (const std::string& name : names) {
      if (!IsDiskSaveNameOf(name, base)) continue;
      if (name == SaveNameOf(base)) return folder.dir() + name;
      if (!best || name < *best) best = name;
    }
    if (best) return folder.dir() + *best;
  }
  return std::nullopt;
}

std::vector<std::string> DiskSaveIndex::AllSavesOf(std::string_view base) {
  std::vector<std::string> saves;
  for (const DirectorySnapshot& folder : Folders()) {
    // A case-sensitive folder may hold "Game.sav" and "GAME.SAV" side by side: both are this ROM's.
    for (const std::string& name : folder.FilesOfBase(base)) {
      if (IsDiskSaveNameOf(name, base)) saves.push_back(folder.dir() + name);
    }
  }
  return saves;
}

}  // namespace cs
