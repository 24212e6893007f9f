#include "core/files/side_files.h"

#include <optional>
#include <string_view>

#include "core/files/file_sets.h"
#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/platform_fs.h"

namespace cs {

namespace {

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string SideFile(const std::string& ramDir, const std::string& base, const char* extension) {
  return ramDir + base + "." + extension;
}

}  // namespace

std::string RamFolder(const std::string& ramDir, const char* folder) { return ramDir + folder + fs::kSeparator; }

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
  paths.boxart = PicturePath(RamFolder(ramDir, kBoxartFolder), base);
  paths.screen = PicturePath(RamFolder(ramDir, kScreensFolder), base);
  paths.cheat = SideFile(ramDir, base, kCheatListExtension);
  paths.note = SideFile(ramDir, base, kNoteExtension);
  paths.link = SideFile(ramDir, base, kLinkExtension);
  return paths;
}

SideFileContent ReadSideFile(const std::string& path) {
  SideFileContent content;
  if (!fs::FileExists(path)) {
    // A directory under the file's name would otherwise pass for "no note":
    // the user is better told that the file is there but unusable.
    if (fs::DirectoryExists(path)) {
      content.kind = SideFileContent::Kind::kUnreadable;
      content.error = path + ": is a directory, not a file";
    }
    return content;
  }
  try {
    content.bytes = fs::ReadWholeFile(path);
    content.kind = SideFileContent::Kind::kRead;
  } catch (const FileSystemError& e) {
    content.kind = SideFileContent::Kind::kUnreadable;
    content.error = e.what();
  }
  return content;
}

// A link line fits in the first block of the file nearly always; only a
// longer one, or a file that will not open, goes through the whole-file read
// (which also gives the error text).
std::string LinkFileLine(const std::string& path) {
  constexpr std::size_t kBlock = 1024;
  const std::optional<fs::FileHead> head = fs::ReadFileHead(path, kBlock);
  if (head && (head->bytes.find_first_of("\r\n") != std::string::npos || head->length <= head->bytes.size())) {
    return std::string(FirstLine(head->bytes));
  }
  return std::string(FirstLine(fs::ReadWholeFile(path)));
}

std::string LinkFileBytes(const std::string& link) { return link + "\r\n"; }

OperationReport MakePictureFolders(const std::string& ramDir) {
  OperationReport report;
  // Not configured yet: an empty value would make them relative to wherever the program runs.
  if (ramDir.empty()) return report;
  for (const char* folder : {kScreensFolder, kBoxartFolder}) {
    const std::string dir = ramDir + folder;
    if (fs::DirectoryExists(dir)) continue;
    Count(fs::CreateOneDirectory(dir), report);
  }
  return report;
}

}  // namespace cs
