#pragma once
// The parsed command line: settings overrides, the verb and its operands.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/places.h"

namespace cs::cli {

// Bad arguments: the usage goes to stderr and the exit code is 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Invocation {
  std::string iniPath;  // the settings file: --ini, or where SettingsFilePath finds it
  std::optional<std::string> zipDir, romDir, ramDir, currentDir;  // overrides, ending in the separator
  std::optional<ZipLayout> zipLayout;                             // --ziplayout
  std::optional<std::string> catalogue;                           // --catalogue: the ROM catalogue file, absolute
  std::optional<HomeSaveForm> homeSaves;                          // --homesaves
  bool utf8Option = false;                                        // --utf8 given
  bool bytesOption = false;                                       // --bytes given
  // The fields printed as UTF-8 text instead of their bytes: --utf8, or
  // neither option where the output is read as UTF-8 (see FieldOutput).
  bool utf8 = false;
  std::string verb;
  std::vector<std::string> operands;
};

// config's flag for the path of the settings file; it stays among the operands.
inline constexpr const char* kWhereFlag = "--where";

// Options (--ini, --zipdir, --romdir, --ramdir, --current, --ziplayout, --homesaves, --catalogue, each
// with a value, and --utf8 and --bytes) may stand anywhere; "--" ends them. Throws UsageError.
Invocation ParseInvocation(const std::vector<std::string>& args);

// The directory values for this call: the settings file read as start-up
// reads it, the overrides put over it, CurrentDir defaulting to RomDir.
// Throws FileSystemError when the settings file cannot be read.
Places LoadPlaces(const Invocation& invocation);

// The usage error for a layout value that names none.
std::string ZipLayoutValueError(const std::string& value);

// The usage error for a home-saves value that names no form.
std::string HomeSaveFormValueError(const std::string& value);

// path made absolute against the working directory, as a list row holds it.
std::string AbsolutePath(const std::string& path);

}  // namespace cs::cli
