/*
 * Turns the path of the running command into the path of the window program and runs that program
 * in its place. A copy beside the command wins over the installed one.
 */
#include "app/launcher/window_program.h"

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"

namespace cs::launcher {

std::string FindWindowProgram(const std::string& command) {
  // Both names are appended without a separator, so dir has to bring its own.
  const std::string dir = DirectoryPart(command);
  const std::string beside = dir + CARTSHELF_WINDOW_PROGRAM_NAME;
  if (fs::FileExists(beside)) return beside;
  const std::string installed = dir + CARTSHELF_WINDOW_PROGRAM_FROM_COMMAND;
  if (fs::FileExists(installed)) return installed;
  throw FileSystemError(installed, "the window program is missing (nor is it at " + beside + ")");
}

int StartWindowProgram(const std::vector<std::string>& args) {
  return fs::RunInPlace(FindWindowProgram(fs::RunningProgramPath()), args);
}

}  // namespace cs::launcher
