#pragma once
// The command line run inside the test program, with what it printed kept.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "core/settings/places.h"

namespace cs::cli {

struct Outcome {
  std::optional<int> code;  // none: the window program would start
  std::string out;
  std::string err;
};

inline Outcome RunCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome o;
  o.code = RunCommandLine(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// args after the options that point the verbs at ini and the three places.
inline std::vector<std::string> WithPlaces(const std::string& ini, const Places& places,
                                           std::vector<std::string> args) {
  const std::vector<std::string> options = {"--ini",    ini,           "--zipdir", places.zipDir,
                                            "--romdir", places.romDir, "--ramdir", places.ramDir};
  args.insert(args.begin(), options.begin(), options.end());
  return args;
}

}  // namespace cs::cli
