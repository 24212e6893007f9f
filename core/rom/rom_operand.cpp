/*
 * Decides whether a path can stand for a ROM's file set and answers with the first reason against
 * it, empty when there is none.
 */
#include "core/rom/rom_operand.h"

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"

namespace cs {

std::string WhyNoBaseName(const std::string& path) {
  if (!BaseNameOf(path).empty()) return {};
  return "its name has nothing before the extension, so it is the name of no ROM's files";
}

std::string WhyNotARomFile(const std::string& path) {
  // Asked before the extension, so a folder named "game.z64" is still reported as a folder.
  if (fs::DirectoryExists(path)) return "it is a folder, not a ROM file";
  if (!fs::FileExists(path)) {
    return fs::FindIgnoringCase(path) ? "it is not a plain file, not a ROM file" : "there is no such file";
  }
  if (!IsRomImageExtension(ExtensionOf(path)))
    return "it is not a ROM file: its name does not end in .z64, .v64, .n64 or .rom";
  return WhyNoBaseName(path);
}

}  // namespace cs
