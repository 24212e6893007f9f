// The command line as the tests of a rename killed half-way need it:
// rename_stopped_at_step N VERB ... runs the verb as cartshelf64 does, and the
// process ends at once, as a kill would end it, after the rename's step N.
// The installed command carries no such switch.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "core/transfers/rom_rename.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: rename_stopped_at_step STEP VERB [OPERAND...]\n";
    return 2;
  }
  const long last = std::strtol(argv[1], nullptr, 10);
  cs::SetRenameStepHook([last, done = 0L]() mutable {
    if (++done == last) std::_Exit(137);
  });
  const std::vector<std::string> operands(argv + 2, argv + argc);
  try {
    return cs::cli::RunCommandLine(operands, std::cout, std::cerr, cs::cli::SystemFieldOutput()).value_or(2);
  } catch (const std::exception& e) {
    std::cerr << "rename_stopped_at_step: " << e.what() << "\n";
    return 2;
  }
}
