#include "app/cli/verbs.h"

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/files/collection_lock.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_check.h"
#include "core/rom/rom_operand.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/rom/save_type_lookup.h"
#include "core/saves/save_backups.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_location.h"
#include "core/settings/zip_layout.h"
#include "core/text/fields.h"
#include "core/text/text_encoding.h"
#include "core/transfers/backup_restore.h"
#include "core/transfers/categories.h"
#include "core/transfers/collection_change.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/save_comparison.h"
#include "core/transfers/transfer_progress.h"
#include "core/transfers/zip_transfers.h"

namespace cs::cli {

namespace {

void PrintLine(std::ostream& out, const std::string& line) {
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out << '\n';
}

void PrintRecord(std::ostream& out, const RomRecord& record, const Invocation& inv) {
  PrintLine(out, RecordText(record, inv.utf8 ? RecordTextForm::kUtf8 : RecordTextForm::kBytes));
}

// A place a verb needs that the user has not chosen yet: the verb would act
// on no folder at all. Exit code 2, as for a settings error.
class NotConfigured : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Place { kZip, kRom, kRam, kCurrent };

// Throws NotConfigured for the first of needed that places leave empty.
void RequireConfigured(const Places& places, std::initializer_list<Place> needed) {
  for (const Place place : needed) {
    switch (place) {
      case Place::kZip:
        if (places.zipDir.empty())
          throw NotConfigured(std::string(kNoZipDriveConfigured) + " (cartshelf64 config zipdir=DIR)");
        break;
      case Place::kRom:
        if (places.romDir.empty())
          throw NotConfigured(std::string(kNoRomDirConfigured) + " (cartshelf64 config romdir=DIR)");
        break;
      case Place::kRam:
        if (places.ramDir.empty())
          throw NotConfigured(std::string(kNoRamDirConfigured) + " (cartshelf64 config ramdir=DIR)");
        break;
      case Place::kCurrent:
        if (places.currentDir.empty()) {
          throw NotConfigured(std::string(kNoRomDirConfigured) + " (cartshelf64 config romdir=DIR, or --current DIR)");
        }
        break;
    }
  }
}

// A damaged file prints as "Error !" and the verb goes on; each is named on
// stderr ("cartshelf64: PATH: cause") and makes the exit code 1.
int ReportDamagedFiles(const std::vector<FileProblem>& damaged, std::ostream& err) {
  for (const FileProblem& file : damaged) err << "cartshelf64: " << file.path << ": " << file.cause << '\n';
  return damaged.empty() ? 0 : 1;
}

// Paths are made absolute as a list row holds them: only then is a ROM of the
// zip disk named relative to it ("." or "game.rom") recognised as lying in ZipDir.
int Record(const Invocation& inv, std::ostream& out, std::ostream& err) {
  const Places places = LoadPlaces(inv);
  int code = 0;
  for (const std::string& file : inv.operands) {
    const RomRecord record = ReadRomRecordOrDamaged(AbsolutePath(file), places);
    PrintRecord(out, record, inv);
    if (IsDamaged(record)) code = ReportDamagedFiles(DamagedFiles({record}), err);
  }
  return code;
}

int List(const Invocation& inv, std::ostream& out, std::ostream& err) {
  const Places places = LoadPlaces(inv);
  const std::string dir = WithTrailingSeparator(AbsolutePath(inv.operands[0]));
  std::vector<FileProblem> damaged;
  const RecordTextForm form = inv.utf8 ? RecordTextForm::kUtf8 : RecordTextForm::kBytes;
  // The lines go out in chunks of many: a stream write per line costs more than the line.
  constexpr std::size_t kChunk = 64 * 1024;
  std::string chunk;
  chunk.reserve(kChunk + 512);
  for (const std::string_view line : ScanRomDirectoryTexts(dir, places, &damaged, form)) {
    chunk += line;
    chunk += '\n';
    if (chunk.size() >= kChunk) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  return ReportDamagedFiles(damaged, err);
}

// One line per file: path, byte order, boot code variant, checksum result.
int Check(const Invocation& inv, std::ostream& out, std::ostream&) {
  int code = 0;
  for (const std::string& file : inv.operands) {
    const RomCheck check = *CheckRomFile(file);
    std::string line = inv.utf8 ? FieldTextToUtf8(file) : file;
    line += '\t';
    line += ByteOrderWord(check.byteOrder);
    line += '\t';
    line += CicVariantName(check.cic);
    line += '\t';
    line += ChecksumVerdictWord(check.verdict);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (check.verdict != ChecksumVerdict::kOk) code = 1;
  }
  return code;
}

// A field of info's tab-separated line: a tab or line break inside it is printed as "!".
std::string InfoField(std::string text, const Invocation& inv) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = '!';
  }
  return inv.utf8 ? FieldTextToUtf8(text) : text;
}

const char* YesNoField(const std::optional<bool>& value) {
  if (!value) return "";
  return *value ? "yes" : "no";
}

// One line per file: path, catalogue name, save kind and where it was
// learnt, players, rumble, controller pak (the last three empty when the
// catalogue does not tell). Reads the header only, as a list fill does.
int Info(const Invocation& inv, std::ostream& out, std::ostream&) {
  const Places places = LoadPlaces(inv);
  for (const std::string& file : inv.operands) {
    const std::string path = AbsolutePath(file);
    // As check: a file that is not there ends the verb after the lines before it.
    if (const std::string why = fs::WhyNotReadable(path); !why.empty()) throw FileSystemError(file, why);
    const RomSaveFacts facts = LookUpRomSaveFacts(places, path);
    const CatalogueFacts known = facts.catalogue.value_or(CatalogueFacts{});
    std::string line = InfoField(file, inv);
    line += '\t' + InfoField(known.name, inv);
    line += '\t' + std::string(SaveTypeValue(facts.saveType.type));
    line += '\t' + std::string(SaveTypeSourceValue(facts.saveType.source));
    line += '\t' + (known.players ? std::to_string(*known.players) : std::string());
    line += '\t' + std::string(YesNoField(known.rumble));
    line += '\t' + std::string(YesNoField(known.controllerPak));
    PrintLine(out, line);
  }
  return 0;
}

int Free(const Invocation& inv, std::ostream& out, std::ostream&) {
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kZip});
  out << ZipFreeMbit(places) << '\n';
  return 0;
}

// Every problem and note of a report on its own line, "cartshelf64: PATH: cause"; 1 when there was a problem.
int ReportProblems(const OperationReport& report, std::ostream& err) {
  for (const FileProblem& problem : report.problems)
    err << "cartshelf64: " << problem.path << ": " << problem.cause << '\n';
  for (const FileProblem& note : report.notes) err << "cartshelf64: " << note.path << ": " << note.cause << '\n';
  return report.Ok() ? 0 : 1;
}

// The one-line progress display on a terminal's stderr: redrawn in place at
// most ten times a second, wiped at the end; nothing anywhere else.
class TerminalProgress {
 public:
  TerminalProgress(TransferProgress& progress, std::ostream& err)
      : err_(err), shown_(&err == &std::cerr && fs::StandardErrorIsTerminal()) {
    if (shown_) progress.SetListener([this](const ProgressSnapshot& s) { Draw(ProgressLine(s)); });
  }
  ~TerminalProgress() {
    if (shown_ && drawn_) err_ << "\r\x1b[K" << std::flush;
  }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

 private:
  void Draw(const std::string& line) {
    err_ << "\r" << line << "\x1b[K" << std::flush;
    drawn_ = true;
  }
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
};

// Each file goes as a list row would: as the record read from it. The lines
// come in the order of the operands.
int RunTransfer(const Invocation& inv, std::ostream& err, TransferKind kind) {
  const Places places = LoadPlaces(inv);
  if (kind == TransferKind::kFromZip) {
    RequireConfigured(places, {Place::kZip, Place::kRam, Place::kCurrent});
  } else {
    RequireConfigured(places, {Place::kZip, Place::kRam});
  }
  OperationReport report;
  // Taken before the records are read: a rename stopped half-way is finished
  // first, so the records name the files as they are then.
  const std::unique_ptr<CollectionLock> change = BeginChange(places.ramDir, report);
  if (!change) return ReportProblems(report, err);
  struct Operand {
    RomRecord rom;
    std::string path;
    std::string whyNotReadable;  // empty for a ROM the transfer takes
  };
  std::vector<Operand> operands;
  TransferProgress progress;
  for (const std::string& file : inv.operands) {
    const std::string path = AbsolutePath(file);
    Operand operand{ReadRomRecordOrDamaged(path, places), path, {}};
    if (operand.rom.readable) {
      progress.AddToTotal(TransferBytes(kind, places, operand.rom.path, operand.rom.sideFiles));
    } else {
      const std::string why = IsDamaged(operand.rom) ? operand.rom.damage : fs::WhyNotReadable(path);
      operand.whyNotReadable = "not a readable ROM file: " + (why.empty() ? std::string("it would not open") : why);
    }
    operands.push_back(std::move(operand));
  }
  {
    const TerminalProgress display(progress, err);
    TransferOptions options;
    options.observer = &progress;
    for (const Operand& operand : operands) {
      if (operand.whyNotReadable.empty()) {
        TransferRoms(kind, places, {operand.rom}, report, options);
      } else {
        ++report.filesTotal;
        report.Add(operand.path, operand.whyNotReadable);
      }
    }
  }
  return ReportProblems(report, err);
}

int ToZip(const Invocation& inv, std::ostream&, std::ostream& err) {
  return RunTransfer(inv, err, TransferKind::kToZip);
}
int FromZip(const Invocation& inv, std::ostream&, std::ostream& err) {
  return RunTransfer(inv, err, TransferKind::kFromZip);
}
int Saves(const Invocation& inv, std::ostream&, std::ostream& err) {
  return RunTransfer(inv, err, TransferKind::kUpdateSaves);
}

int Move(const Invocation& inv, std::ostream&, std::ostream& err) {
  const std::string rom = AbsolutePath(inv.operands[0]);
  const std::string& category = inv.operands[1];
  if (!IsUsableCategoryName(category)) {
    err << "cartshelf64: \"" << category << "\" is not usable as a category name\n";
    return 1;
  }
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kRom});
  return ReportProblems(MoveRomToCategory(places, rom, category).report, err);
}

int Rename(const Invocation& inv, std::ostream&, std::ostream& err) {
  const std::string rom = AbsolutePath(inv.operands[0]);
  const std::string& newBase = inv.operands[1];
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kRam});
  const RomRename renamed = RenameRomEverywhere(places, rom, newBase);
  if (renamed.refused) {
    err << "cartshelf64: \"" << newBase << "\" is not usable as a ROM name\n";
    return 1;
  }
  return ReportProblems(renamed.report, err);
}

int Backups(const Invocation& inv, std::ostream& out, std::ostream& err) {
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kRam});
  const std::string rom = AbsolutePath(inv.operands[0]);
  if (const std::string whyNot = WhyNoBaseName(rom); !whyNot.empty()) {
    err << "cartshelf64: " << rom << ": " << whyNot << '\n';
    return 1;
  }
  for (const SaveBackup& backup : ListBackups(places.ramDir, BaseNameOf(rom))) {
    out << backup.path << '\t' << StampText(backup.stamp) << '\t' << backup.bytes << '\n';
  }
  return 0;
}

int Restore(const Invocation& inv, std::ostream&, std::ostream& err) {
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kRam});
  return ReportProblems(RestoreBackup(places.ramDir, AbsolutePath(inv.operands[0]), std::time(nullptr)), err);
}

int Compare(const Invocation& inv, std::ostream& out, std::ostream&) {
  const Places places = LoadPlaces(inv);
  RequireConfigured(places, {Place::kZip, Place::kRam, Place::kRom});
  const std::vector<DiskRomComparison> roms = CompareDiskWithHome(places);
  for (const DiskRomComparison& rom : roms) {
    for (const SaveComparison& save : rom.saves) {
      out << SaveStateText(save.state) << '\t' << rom.romPath << '\t' << save.saveName << '\n';
    }
  }
  for (const DiskRomComparison& rom : roms) {
    if (!rom.inCollection) out << "not in the collection\t" << rom.romPath << '\n';
  }
  return 0;
}

int Config(const Invocation& inv, std::ostream& out, std::ostream&) {
  if (inv.operands.empty()) {
    const Places places = LoadPlaces(inv);
    out << kZipDirKey << '=' << places.zipDir << '\n'
        << kRomDirKey << '=' << places.romDir << '\n'
        << kRamDirKey << '=' << places.ramDir << '\n'
        << kZipLayoutKey << '=' << ZipLayoutValue(places.zipLayout) << '\n'
        << kHomeSavesKey << '=' << HomeSaveFormValue(places.homeSaves) << '\n';
    return 0;
  }
  if (inv.operands[0] == kWhereFlag) {
    if (inv.operands.size() > 1) throw UsageError("config --where takes no KEY=VALUE");
    out << inv.iniPath << '\n';
    return 0;
  }
  // Every pair is checked before the first is written.
  std::vector<std::pair<std::string, std::string>> settings;
  for (const std::string& pair : inv.operands) {
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("config expects KEY=VALUE, not \"" + pair + "\"");
    std::string key = pair.substr(0, eq);
    std::string value = pair.substr(eq + 1);
    if (EqualsIgnoringCase(Trim(key), kZipLayoutKey)) {
      // A layout the program cannot read back would silently mean "beside".
      const std::optional<ZipLayout> layout = ParseZipLayout(value);
      if (!layout) throw UsageError(ZipLayoutValueError(value));
      value = ZipLayoutValue(*layout);
    } else if (IsPlaceKey(key)) {
      // Written as every reader takes it: with its final separator, and never relative.
      const std::optional<std::string> place = NormalisedPlace(Trim(value));
      if (!place) throw PlaceValueError(RelativePlaceMessage(Trim(key), value));
      value = *place;
    } else if (EqualsIgnoringCase(Trim(key), kHomeSavesKey)) {
      // Likewise a form it cannot read back would silently mean "console".
      const std::optional<HomeSaveForm> form = ParseHomeSaveForm(value);
      if (!form) throw UsageError(HomeSaveFormValueError(value));
      value = HomeSaveFormValue(*form);
    }
    settings.emplace_back(std::move(key), std::move(value));
  }
  CreateSettingsDirectory(inv.iniPath);
  for (const auto& [key, value] : settings) WriteSetting(inv.iniPath, kPlacesSection, key, value);
  return 0;
}

constexpr Verb kVerbs[] = {
    {"record", 1, kAnyNumber, "record FILE...              print the ROM record of each file", Record, true},
    {"list", 1, 1, "list DIR                    print the records of the ROM files of DIR", List, true},
    {"check", 1, kAnyNumber, "check FILE...               check byte order, boot code and header checksums", Check,
     true},
    {"info", 1, kAnyNumber, "info FILE...                print each ROM's catalogue name, save type and its source",
     Info, true},
    {"free", 0, 0, "free                        print the free megabits of the zip disk", Free},
    {"to-zip", 1, kAnyNumber, "to-zip ROMFILE...           copy ROMs and their saves to the zip disk", ToZip},
    {"from-zip", 1, kAnyNumber, "from-zip ZIPROMFILE...      copy ROMs and saves back from the zip disk", FromZip},
    {"update-saves", 1, kAnyNumber, "update-saves ZIPROMFILE...  copy the saves of zip-disk ROMs to RamDir", Saves},
    {"move", 2, 2, "move ROMFILE CATEGORY       move a ROM's files into RomDir/CATEGORY (\"-\": RomDir)", Move},
    {"rename", 2, 2, "rename ROMFILE NEWBASE      rename a ROM with all of its side files", Rename},
    {"backups", 1, 1, "backups ROMFILE             list the backups of the ROM's saves, newest first", Backups},
    {"restore", 1, 1, "restore BACKUPFILE          put a save backup back (the current save kept first)", Restore},
    {"compare", 0, 0, "compare                     compare the saves on the zip disk with those in RamDir", Compare},
    {"config", 0, kAnyNumber,
     "config [KEY=VALUE...]       print the settings, or write each KEY=VALUE\n"
     "  config --where              print the path of the settings file in use",
     Config},
};

}  // namespace

const Verb* Verbs() { return kVerbs; }
std::size_t VerbCount() { return std::size(kVerbs); }

const Verb* FindVerb(const std::string& name) {
  for (const Verb& verb : kVerbs) {
    if (name == verb.name) return &verb;
  }
  return nullptr;
}

}  // namespace cs::cli
