#pragma once
// The window program is a program of its own (cartshelf64-window), so that a
// command-line verb never loads the window libraries; the one installed
// command starts it when it is given no verb.
#include <string>
#include <vector>

namespace cs::launcher {

// Where the window program lies, seen from the command: beside it (a build
// folder) or where the installation puts it. Throws FileSystemError naming
// the places looked at when it is in neither.
std::string FindWindowProgram(const std::string& command);

// Runs the window program in place of this process with args (args[0] the
// name it runs under); returns its exit code only where the platform cannot
// replace a process. Throws FileSystemError when it cannot be found or started.
int StartWindowProgram(const std::vector<std::string>& args);

}  // namespace cs::launcher
