#include "dialogs/side_files.h"

#include "core/errors.h"
#include "core/platform_fs.h"

namespace cs::gui {

std::string PicturePath(const std::string& dir, const std::string& base) {
  for (const char* extension : kPictureExtensions) {
    const std::string path = dir + base + extension;
    if (fs::FindIgnoringCase(path)) return path;
  }
  return dir + base + kPictureExtensions[0];
}

SideFilePaths SideFilePathsFor(const std::string& ramDir, const std::string& base) {
  SideFilePaths paths;
  // No RAM directory chosen yet: no files, never those of the working directory.
  if (ramDir.empty()) return paths;
  paths.boxart = PicturePath(ramDir + "boxart" + fs::kSeparator, base);
  paths.screen = PicturePath(ramDir + "screens" + fs::kSeparator, base);
  paths.cheat = ramDir + base + ".zcc";
  paths.note = ramDir + base + ".txt";
  paths.link = ramDir + base + ".txl";
  return paths;
}

SideFileContent ReadSideFile(const std::string& path) {
  SideFileContent content;
  if (!fs::FileExists(path)) {
    // A directory under the file's name would otherwise pass for "no note":
    // the user is better told that the file is there but unusable.
    if (fs::DirectoryExists(path)) {
      content.kind = SideFileContent::Kind::Unreadable;
      content.error = path + ": is a directory, not a file";
    }
    return content;
  }
  try {
    content.bytes = fs::ReadWholeFile(path);
    content.kind = SideFileContent::Kind::Read;
  } catch (const FileSystemError& e) {
    content.kind = SideFileContent::Kind::Unreadable;
    content.error = e.what();
  }
  return content;
}

}  // namespace cs::gui
