// cartshelf64: with a verb it runs the command line, otherwise it starts the
// window program. Nothing here links the window libraries, so a verb starts
// as fast as the standard library lets it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/demo/demo_collection.h"
#include "app/launcher/window_program.h"
#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_standard_path.h"

int main(int argc, char** argv) {
  cs::fs::ShowUtf8InConsole();
  std::vector<std::string> args = cs::fs::ProgramArguments(argc, argv);
  const std::vector<std::string> operands(args.begin() + 1, args.end());
  try {
    if (!operands.empty() && operands[0] == "--demo") {
      const std::string dir = operands.size() > 1 ? operands[1] : "cartshelf64-demo";
      cs::demo::PrepareDemoCollection(dir);
      std::filesystem::current_path(cs::fs::StandardPath(dir));  // where the window program finds the demo's cshelf.ini
      args.resize(1);
    } else if (auto code = cs::cli::RunCommandLine(operands, std::cout, std::cerr, cs::cli::SystemFieldOutput())) {
      return *code;
    }
#ifdef CARTSHELF_WITH_WINDOW_PROGRAM
    std::cout.flush();
    return cs::launcher::StartWindowProgram(args);
#else
    std::cerr << "cartshelf64: built without the window program\n" << cs::cli::Usage();
    return 2;
#endif
  } catch (const std::exception& e) {
    std::cerr << "cartshelf64: " << e.what() << "\n";
    return 2;
  }
}
