// cartshelf64: with a verb it runs the command line, otherwise the window program.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/demo/demo_collection.h"
#include "core/errors.h"
#ifdef CARTSHELF_WITH_GUI
#include "app/gui/gui_app.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "--demo") {
      const std::string dir = args.size() > 1 ? args[1] : "cartshelf64-demo";
      cs::demo::PrepareDemoCollection(dir);
      std::filesystem::current_path(dir);  // the settings file is read from the working directory
#ifdef CARTSHELF_WITH_GUI
      return cs::gui::RunGui(1, argv);
#else
      std::cerr << "cartshelf64: built without the window program\n";
      return 2;
#endif
    }
    if (auto code = cs::cli::RunCommandLine(args, std::cout, std::cerr)) return *code;
  } catch (const std::exception& e) {
    std::cerr << "cartshelf64: " << e.what() << "\n";
    return 2;
  }
#ifdef CARTSHELF_WITH_GUI
  return cs::gui::RunGui(argc, argv);
#else
  std::cout << cs::cli::Usage();
  return 0;
#endif
}
