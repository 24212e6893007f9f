#include "core/rom/rom_catalogue_file.h"

#include <mutex>
#include <variant>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"

namespace cs {

namespace {

// What the run's catalogue is: not read yet, read (or no file there), or why it could not be read.
struct RunCatalogueState {
  std::mutex mutex;
  std::optional<std::string> givenFile;
  bool read = false;
  std::shared_ptr<const RomCatalogue> catalogue;
  std::optional<FileSystemError> failure;
};

RunCatalogueState& State() {
  static RunCatalogueState state;
  return state;
}

std::string ProgramDirectory() {
  try {
    return DirectoryPart(fs::RunningProgramPath());
  } catch (const FileSystemError&) {
    return {};  // a program that cannot tell where it lies has no copy beside it
  }
}

}  // namespace

std::vector<std::string> RomCatalogueCandidates(const std::optional<std::string>& givenFile,
                                                const std::string& programDir, const std::string& dataDir) {
  if (givenFile) return {*givenFile};
  std::vector<std::string> candidates;
  if (!programDir.empty()) candidates.push_back(programDir + kRomCatalogueFileName);
  if (!dataDir.empty()) {
    candidates.push_back(dataDir + "games" + fs::kSeparator + "mupen64plus" + fs::kSeparator + kRomCatalogueFileName);
  }
  return candidates;
}

RomCatalogue ReadRomCatalogue(const std::string& path) {
  const std::optional<std::uint64_t> bytes = fs::FileSize(path);
  if (!bytes) {
    const std::string why = fs::WhyNotReadable(path);
    throw FileSystemError(path, why.empty() ? std::string("no such file") : why);
  }
  if (*bytes > kRomCatalogueMaxBytes) {
    throw FileSystemError(path, "too large for a ROM catalogue (" + std::to_string(*bytes) + " bytes)");
  }
  return RomCatalogue::Parse(fs::ReadWholeFile(path));
}

void UseRomCatalogueFile(std::optional<std::string> path) {
  RunCatalogueState& state = State();
  const std::lock_guard lock(state.mutex);
  if (state.givenFile == path) return;
  state.givenFile = std::move(path);
  state.read = false;
  state.catalogue.reset();
  state.failure.reset();
}

std::shared_ptr<const RomCatalogue> RunCatalogue() {
  RunCatalogueState& state = State();
  // Held while reading: a second thread asking meanwhile waits for the one read.
  const std::lock_guard lock(state.mutex);
  if (!state.read) {
    state.read = true;
    const std::optional<std::string> dataDir = fs::SystemDataDirectory();
    const std::vector<std::string> candidates = RomCatalogueCandidates(
        state.givenFile, state.givenFile ? std::string() : ProgramDirectory(), dataDir.value_or(std::string()));
    for (const std::string& candidate : candidates) {
      // A candidate not there is passed over; one given for the run must be there.
      if (!state.givenFile && !fs::FileExists(candidate) && !fs::DirectoryExists(candidate)) continue;
      try {
        state.catalogue = std::make_shared<const RomCatalogue>(ReadRomCatalogue(candidate));
      } catch (const FileSystemError& e) {
        state.failure = e;
      }
      break;
    }
  }
  if (state.failure) throw *state.failure;
  return state.catalogue;
}

}  // namespace cs
