/*
 * Turns the arguments into an Invocation and merges that with the settings file. ParseInvocation
 * makes one pass, storing options as they come and collecting the other words; the first of those
 * becomes the verb and the rest its operands. Checks that depend on the whole line, such as
 * options that exclude each other, wait until the pass is over. LoadPlaces then lays the overrides
 * over the stored places. Bad arguments leave as UsageError.
 */
#include "app/cli/invocation.h"

#include <filesystem>

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_standard_path.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_location.h"

namespace cs::cli {

namespace {

// The pointer leads into inv, so writing through it sets the field; nullptr means the option names
// no directory.
std::optional<std::string>* OverrideFor(Invocation& inv, const std::string& option) {
  if (option == "--zipdir") return &inv.zipDir;
  if (option == "--romdir") return &inv.romDir;
  if (option == "--ramdir") return &inv.ramDir;
  if (option == "--current") return &inv.currentDir;
  return nullptr;
}

}  // namespace

std::string ZipLayoutValueError(const std::string& value) {
  std::string values;
  for (ZipLayout layout : kZipLayouts) {
    // The "or" goes before kEverDrive, so the list reads properly only while that layout comes
    // last in kZipLayouts.
    if (!values.empty()) values += layout == ZipLayout::kEverDrive ? " or " : ", ";
    values += std::string("\"") + ZipLayoutValue(layout) + "\"";
  }
  return std::string(kZipLayoutKey) + " is " + values + ", not \"" + value + "\"";
}

std::string HomeSaveFormValueError(const std::string& value) {
  return std::string(kHomeSavesKey) + " is \"" + kConsoleFormValue + "\" or \"" + kMupen64plusFormValue + "\", not \"" +
         value + "\"";
}

std::string AbsolutePath(const std::string& path) {
  // An empty path stays empty instead of being resolved against the working directory.
  if (path.empty()) return path;
  return fs::FromStandardPath(std::filesystem::absolute(fs::StandardPath(path)).lexically_normal());
}

Invocation ParseInvocation(const std::vector<std::string>& args) {
  Invocation inv;
  std::optional<std::string> ini;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  bool whereFlag = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    // Kept among the operands for Config to find; whether the flag is allowed is settled after the
    // loop, once the verb is known.
    if (arg == kWhereFlag) {  // config's own flag, one of its operands
      whereFlag = true;
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--utf8") {
      inv.utf8Option = true;
      continue;
    }
    if (arg == "--bytes") {
      inv.bytesOption = true;
      continue;
    }
    auto* dirOverride = OverrideFor(inv, arg);
    if (dirOverride == nullptr && arg != "--ini" && arg != "--ziplayout" && arg != "--homesaves" &&
        arg != "--catalogue") {
      throw UsageError("unknown option " + arg);
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError(arg + " needs a value");
    // The next word is the value whatever it looks like: "--ini --utf8" names a file called
    // --utf8. Advancing i keeps the loop from reading it again.
    const std::string& value = args[++i];
    if (arg == "--ziplayout") {
      inv.zipLayout = ParseZipLayout(value);
      if (!inv.zipLayout) throw UsageError(ZipLayoutValueError(value));
    } else if (arg == "--catalogue") {
      inv.catalogue = AbsolutePath(value);
    } else if (arg == "--homesaves") {
      inv.homeSaves = ParseHomeSaveForm(value);
      if (!inv.homeSaves) throw UsageError(HomeSaveFormValueError(value));
    } else if (dirOverride) {
      *dirOverride = WithTrailingSeparator(AbsolutePath(value));
    } else {
      // Only --ini is left here, since unknown options were refused above; its path stays as
      // typed.
      ini = value;
    }
  }
  if (inv.utf8Option && inv.bytesOption) throw UsageError("--utf8 and --bytes exclude each other");
  if (positional.empty()) throw UsageError("no verb given");
  inv.verb = positional.front();
  if (whereFlag && inv.verb != "config") throw UsageError(std::string("unknown option ") + kWhereFlag);
  inv.operands.assign(positional.begin() + 1, positional.end());
  inv.iniPath = ini ? *ini : SettingsFilePath(fs::FromStandardPath(std::filesystem::current_path()));
  return inv;
}

Places LoadPlaces(const Invocation& inv) {
  Places places =
      ReadPlaces(inv.iniPath, PlaceOverrides{inv.zipDir, inv.romDir, inv.ramDir, inv.zipLayout, inv.homeSaves});
  // The current directory is not among the PlaceOverrides, so it is put over the result of
  // ReadPlaces afterwards.
  if (inv.currentDir) places.currentDir = *inv.currentDir;
  return places;
}

}  // namespace cs::cli
