#pragma once
// The command-line verbs of cartshelf64 (record, list, free, to-zip, ...),
// for scripting and for checking the catalogue without a window.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cs::cli {

// Runs the verb named in args (the arguments after the program name).
// Returns nullopt when args name no verb, so the caller starts the window
// program; otherwise the exit code: 0 success, 1 an operation returned false
// or was refused, 2 a usage error or an unhandled file-system error.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text.
std::string Usage();

}  // namespace cs::cli
