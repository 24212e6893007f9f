#pragma once
// The command-line verbs of cartshelf64 (record, list, free, to-zip, ...),
// for scripting and for checking the catalogue without a window.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cs::cli {

// How record, list and check print their fields when neither --utf8 nor
// --bytes says: as the bytes stand, or as UTF-8 text.
enum class FieldOutput { kBytes, kUtf8 };

// The bytes when standard output is no terminal and the locale is not UTF-8
// (a pipe into a program that reads bytes, as before); UTF-8 text otherwise,
// so that a terminal, or `list | grep` in a UTF-8 shell, reads the names as
// the window shows them.
FieldOutput FieldOutputFor(bool outputIsTerminal, bool userTextIsUtf8);

// FieldOutputFor this process's standard output and locale.
FieldOutput SystemFieldOutput();

// Runs the verb named in args (the arguments after the program name).
// Returns nullopt when args name no verb, so the caller starts the window
// program; otherwise the exit code: 0 success, 1 an operation returned false
// or was refused, 2 a usage error or an unhandled file-system error.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                  FieldOutput fieldOutput = FieldOutput::kBytes);

// The usage text.
std::string Usage();

}  // namespace cs::cli
