/*
 * Decides whether the arguments start the window program or run a verb, and turns the outcome into
 * an exit code. RunCommandLine tests for the window program first and returns nullopt for it,
 * answers help and version itself, and hands the rest to RunVerb. RunVerb parses the arguments,
 * looks the verb up in the table, checks its operand count and options, and calls its function.
 * Problems travel as exceptions up to RunCommandLine, which prints them on err and returns 2.
 */
#include "app/cli/command_line.h"

#include <exception>
#include <ostream>

#include "app/cli/invocation.h"
#include "app/cli/verbs.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_catalogue_file.h"
#include "generated/program_version.h"

namespace cs::cli {

namespace {

// Single-dash arguments (-platform, -style, ...) belong to the window toolkit.
bool IsForTheWindowProgram(const std::string& arg) {
  // A lone "-" is too short to match, and "-h" is left out so that it still reaches the help
  // branch.
  return arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h";
}

int RunVerb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, FieldOutput fieldOutput) {
  Invocation inv = ParseInvocation(args);
  const Verb* verb = FindVerb(inv.verb);
  if (verb == nullptr) throw UsageError("unknown verb \"" + inv.verb + "\"");
  // Verb functions index their operands without testing the count, so it has to be checked before
  // run is called. For verbs that take a list, maxOperands is the largest size_t and the upper
  // test never fires.
  if (inv.operands.size() < verb->minOperands || inv.operands.size() > verb->maxOperands) {
    throw UsageError(std::string("wrong number of arguments for ") + verb->name);
  }
  if (!verb->printsFields) {
    if (inv.utf8Option) throw UsageError(std::string("--utf8 does not apply to ") + verb->name);
    if (inv.bytesOption) throw UsageError(std::string("--bytes does not apply to ") + verb->name);
  }
  // An option given outranks the default: --bytes on a terminal yields false, --utf8 into a pipe
  // yields true. ParseInvocation has already refused the two together.
  inv.utf8 = inv.utf8Option || (!inv.bytesOption && fieldOutput == FieldOutput::kUtf8);
  // Every call names its own catalogue (or none): the command line may run more than once in one process.
  UseRomCatalogueFile(inv.catalogue);
  return verb->run(inv, out, err);
}

// "--catalogue FILE" without a verb is for the window program, which reads that catalogue.
// Only the options the window program takes too ("--ini FILE", "--catalogue
// FILE"), then perhaps the toolkit's own: no verb, so the window starts with them.
bool NamesOnlyWindowOptions(const std::vector<std::string>& args) {
  std::size_t i = 0;
  while (i + 1 < args.size() && (args[i] == "--ini" || args[i] == "--catalogue") && !args[i + 1].empty()) i += 2;
  // With "--ini a.ini list", i stops at 2 on a word that is no toolkit option, so the verb runs.
  // The end is tested first because args[i] does not exist there.
  return i > 0 && (i == args.size() || IsForTheWindowProgram(args[i]));
}

}  // namespace

FieldOutput FieldOutputFor(bool outputIsTerminal, bool userTextIsUtf8) {
  return outputIsTerminal || userTextIsUtf8 ? FieldOutput::kUtf8 : FieldOutput::kBytes;
}

FieldOutput SystemFieldOutput() { return FieldOutputFor(fs::StandardOutputIsTerminal(), fs::UserTextIsUtf8()); }

std::string Usage() {
  std::string text =
      "usage: cartshelf64 [OPTIONS] VERB [ARGUMENTS]\n       cartshelf64 [--demo [DIR] | [--ini FILE] [--catalogue "
      "FILE]]\n       "
      "cartshelf64 --help | "
      "--version\nverbs:\n";
  // The verb lines come from the table, so a verb added there shows up here by itself.
  for (std::size_t i = 0; i < VerbCount(); ++i) text += std::string("  ") + Verbs()[i].usage + "\n";
  text +=
      "options (for one call, over the settings of the settings file, see config --where):\n"
      "  --ini FILE  --zipdir DIR  --romdir DIR  --ramdir DIR  --current DIR\n"
      "  --ziplayout beside|savesfolder|savbeside|everdrive  --homesaves console|mupen64plus\n"
      "  --catalogue FILE  the ROM catalogue (mupen64plus.ini) instead of the copy beside the program or the\n"
      "            installed one\n"
      "  --utf8      record, list, check, info: print every field as UTF-8 text (Japanese names decoded);\n"
      "              the default on a terminal or in a UTF-8 locale\n"
      "  --bytes     record, list, check, info: print every field's bytes as they stand; the default\n"
      "              when the output is no terminal and the locale is not UTF-8\n"
      "exit status: 0 done, 1 an operation returned false or was refused (check: a file not ok),\n"
      "             2 usage or file-system error\n"
      "Without a verb the window program starts (with --ini FILE: on that settings file; with --catalogue FILE:\n"
      "with that catalogue).\n";
  return text;
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                  FieldOutput fieldOutput) {
  if (args.empty() || IsForTheWindowProgram(args[0]) || NamesOnlyWindowOptions(args)) return std::nullopt;
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    out << Usage();
    return 0;
  }
  if (args[0] == "--version") {
    out << kVersionLine << '\n';
    return 0;
  }
  try {
    return RunVerb(args, out, err, fieldOutput);
  } catch (const UsageError& e) {
    // UsageError is a std::exception too, so its handler must stand first, or the usage text would
    // not follow the message.
    err << "cartshelf64: " << e.what() << "\n" << Usage();
  } catch (const std::exception& e) {
    err << "cartshelf64: " << e.what() << "\n";
  }
  return 2;
}

}  // namespace cs::cli
