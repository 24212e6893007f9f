#include "app/cli/command_line.h"

#include <exception>
#include <ostream>

#include "app/cli/invocation.h"
#include "app/cli/verbs.h"
#include "generated/program_version.h"

namespace cs::cli {

namespace {

// Single-dash arguments (-platform, -style, ...) belong to the window toolkit.
bool IsForTheWindowProgram(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h";
}

int RunVerb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Invocation inv = ParseInvocation(args);
  const Verb* verb = FindVerb(inv.verb);
  if (verb == nullptr) throw UsageError("unknown verb \"" + inv.verb + "\"");
  if (inv.operands.size() < verb->minOperands || inv.operands.size() > verb->maxOperands) {
    throw UsageError(std::string("wrong number of arguments for ") + verb->name);
  }
  if (inv.utf8 && !verb->printsFields) throw UsageError(std::string("--utf8 does not apply to ") + verb->name);
  return verb->run(inv, out, err);
}

}  // namespace

std::string Usage() {
  std::string text =
      "usage: cartshelf64 [OPTIONS] VERB [ARGUMENTS]\n       cartshelf64 [--demo [DIR]]\n       cartshelf64 --help | "
      "--version\nverbs:\n";
  for (std::size_t i = 0; i < VerbCount(); ++i) text += std::string("  ") + Verbs()[i].usage + "\n";
  text +=
      "options (for one call, over the settings of the settings file, see config --where):\n"
      "  --ini FILE  --zipdir DIR  --romdir DIR  --ramdir DIR  --current DIR\n"
      "  --ziplayout beside|savesfolder|savbeside|everdrive  --homesaves console|mupen64plus\n"
      "  --utf8      record, list, check: print every field as UTF-8 text (Japanese names decoded)\n"
      "exit status: 0 done, 1 an operation returned false or was refused (check: a file not ok),\n"
      "             2 usage or file-system error\n"
      "Without a verb the window program starts.\n";
  return text;
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || IsForTheWindowProgram(args[0])) return std::nullopt;
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    out << Usage();
    return 0;
  }
  if (args[0] == "--version") {
    out << kVersionLine << '\n';
    return 0;
  }
  try {
    return RunVerb(args, out, err);
  } catch (const UsageError& e) {
    err << "cartshelf64: " << e.what() << "\n" << Usage();
  } catch (const std::exception& e) {
    err << "cartshelf64: " << e.what() << "\n";
  }
  return 2;
}

}  // namespace cs::cli
