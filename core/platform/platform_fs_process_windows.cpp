// The running program, its settings directory and its terminal on Windows.
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/platform_fs_windows_internal.h"
#include "core/text/text_encoding.h"
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace cs::fs {

std::string RunningProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) ThrowLastError("the running program");
    if (length < path.size()) return Utf8(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

// Programs keep their data beside themselves on Windows.
std::optional<std::string> SystemDataDirectory() { return std::nullopt; }

int RunInPlace(const std::string& program, const std::vector<std::string>& args) {
  // Each argument quoted as the C runtime of the child splits its command line.
  std::string commandLine;
  for (const std::string& arg : args) {
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += '"';
    std::size_t backslashes = 0;
    for (const char c : arg) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      commandLine.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      commandLine += c;
    }
    commandLine.append(backslashes * 2, '\\');
    commandLine += '"';
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring wideCommandLine = Wide(commandLine);
  if (!CreateProcessW(Wide(program).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ThrowLastError(program);
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Settings stay in the working directory, beside the program, as they always have.
std::optional<std::string> UserConfigDirectory() { return std::nullopt; }

// What the program keeps between runs lies beside the settings file, as they do.
std::optional<std::string> UserStateDirectory() { return std::nullopt; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

namespace {

UINT consoleCodePageAtStart = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePageAtStart); }

}  // namespace

void ShowUtf8InConsole() {
  // The console's code page outlives the program (cmd.exe keeps it): it is given back at the end.
  if (consoleCodePageAtStart != 0 || (!_isatty(_fileno(stdout)) && !_isatty(_fileno(stderr)))) return;
  consoleCodePageAtStart = GetConsoleOutputCP();
  if (consoleCodePageAtStart == 0 || !SetConsoleOutputCP(CP_UTF8)) return;
  std::atexit(RestoreConsoleCodePage);
}

std::string FromSettingsFileText(std::string value) { return IsValidUtf8(value) ? value : Windows1252ToUtf8(value); }

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

bool UserTextIsUtf8() {
  // 0 when the process has no console (output into a pipe or a file of a
  // program started without one): then the system's ANSI code page tells.
  const UINT console = GetConsoleOutputCP();
  return (console != 0 ? console : GetACP()) == CP_UTF8;
}

}  // namespace cs::fs
