#pragma once
// One function per verb; each returns its exit code (0 done, 1 an operation
// returned false or was refused, or a check found a file not ok) and lets
// file-system errors travel.
#include <iosfwd>
#include <string>

#include "app/cli/invocation.h"

namespace cs::cli {

struct Verb {
  const char* name;
  std::size_t minOperands;
  std::size_t maxOperands;  // kAnyNumber for a list of files
  const char* usage;        // operands and what the verb does, for the usage text
  int (*run)(const Invocation& inv, std::ostream& out, std::ostream& err);
  bool printsFields = false;  // takes --utf8 and --bytes
};

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// The verbs in the order the usage lists them.
const Verb* Verbs();
std::size_t VerbCount();

// nullptr for an unknown name.
const Verb* FindVerb(const std::string& name);

}  // namespace cs::cli
