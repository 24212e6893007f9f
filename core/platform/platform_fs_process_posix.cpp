// The running program, its settings directory and its terminal on POSIX systems.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_posix_internal.h"
#include "core/text/text_encoding.h"

namespace cs::fs {

std::string RunningProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) throw FileSystemError("/proc/self/exe", ErrorText(errno));
  if (static_cast<std::size_t>(length) == path.size()) throw FileSystemError("/proc/self/exe", "path too long");
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::optional<std::string> SystemDataDirectory() { return std::string("/usr/share/"); }

int RunInPlace(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  throw FileSystemError(program, ErrorText(errno));
}

namespace {

// $variable when it holds an absolute path (a relative one is to be ignored,
// as if it were unset), otherwise underHome in the home directory.
std::optional<std::string> XdgDirectory(const char* variable, const char* underHome) {
  const char* fromVariable = std::getenv(variable);
  if (fromVariable != nullptr && fromVariable[0] == '/') return WithTrailingSeparator(fromVariable);
  std::string home;
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr) home = fromEnvironment;
  if (home.empty()) {
    // A service or a cleared environment may lack $HOME; the password entry still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  if (home.empty() || home[0] != '/') return std::nullopt;
  return WithTrailingSeparator(home) + underHome;
}

}  // namespace

std::optional<std::string> UserConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", ".config/"); }

std::optional<std::string> UserStateDirectory() { return XdgDirectory("XDG_STATE_HOME", ".local/state/"); }

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

void ShowUtf8InConsole() {}

std::string FromSettingsFileText(std::string value) { return value; }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool UserTextIsUtf8() {
  // The order setlocale(LC_CTYPE, "") reads them in, without changing the
  // process's locale, which the byte output of the verbs must not depend on.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return LocaleNameIsUtf8(value);
  }
  return false;
}

}  // namespace cs::fs
