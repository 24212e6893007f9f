#include "app/cli/verbs.h"

#include <ostream>

#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_record.h"
#include "core/rom_scan.h"
#include "core/settings_file.h"
#include "core/zip_transfers.h"

namespace cs::cli {

namespace {

void PrintRecord(std::ostream& out, const std::string& record) {
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  out << '\n';
}

// Paths are made absolute as a list row holds them: only then is a ROM of the
// zip disk named relative to it ("." or "game.rom") recognised as lying in ZipDir.
int Record(const Invocation& inv, std::ostream& out, std::ostream&) {
  const Places places = LoadPlaces(inv);
  for (const std::string& file : inv.operands) PrintRecord(out, ReadRomRecord(AbsolutePath(file), places));
  return 0;
}

int List(const Invocation& inv, std::ostream& out, std::ostream&) {
  const Places places = LoadPlaces(inv);
  for (const std::string& record : ScanRomDirectory(WithTrailingSeparator(AbsolutePath(inv.operands[0])), places)) {
    PrintRecord(out, record);
  }
  return 0;
}

int Free(const Invocation& inv, std::ostream& out, std::ostream&) {
  out << ZipFreeMbit(LoadPlaces(inv)) << '\n';
  return 0;
}

// One line per file not done, "cartshelf64: PATH: cause"; 1 when there was any.
int ReportProblems(const OperationReport& report, std::ostream& err) {
  for (const FileProblem& problem : report.problems) err << "cartshelf64: " << problem.path << ": " << problem.cause << '\n';
  return report.ok() ? 0 : 1;
}

using Transfer = OperationReport (*)(const Places&, const std::string&, const std::string&);

// Each file goes as a list row would pass it: its path and the side-file text of its record.
int RunTransfer(const Invocation& inv, std::ostream& err, Transfer transfer) {
  const Places places = LoadPlaces(inv);
  OperationReport report;
  for (const std::string& file : inv.operands) {
    const std::string path = AbsolutePath(file);
    const std::string record = ReadRomRecord(path, places);
    if (record == kErrorRecord) {
      const std::string why = fs::WhyNotReadable(path);
      report.Add(path, "not a readable ROM file: " + (why.empty() ? std::string("it would not open") : why));
      continue;
    }
    report.Merge(transfer(places, RecordPath(record), RecordField(record, 5)));
  }
  return ReportProblems(report, err);
}

int ToZip(const Invocation& inv, std::ostream&, std::ostream& err) { return RunTransfer(inv, err, CopyRomToZip); }
int FromZip(const Invocation& inv, std::ostream&, std::ostream& err) { return RunTransfer(inv, err, CopyRomFromZip); }
int Saves(const Invocation& inv, std::ostream&, std::ostream& err) { return RunTransfer(inv, err, UpdateSaves); }

int Move(const Invocation& inv, std::ostream&, std::ostream& err) {
  const std::string rom = AbsolutePath(inv.operands[0]);
  const std::string& category = inv.operands[1];
  if (category != "-" && !IsAcceptableFileName(category)) {
    err << "cartshelf64: \"" << category << "\" is not usable as a category name\n";
    return 1;
  }
  const Places places = LoadPlaces(inv);
  const std::string target = category == "-" ? places.romDir : places.romDir + category + fs::kSeparator;
  OperationReport report;
  if (!MoveMatching(DirectoryPart(rom), target, LiteralPattern(BaseNameOf(rom)) + ".*", report) && report.ok()) {
    err << "cartshelf64: " << rom << ": not moved: it is in " << target << " already\n";
    return 1;
  }
  return ReportProblems(report, err);
}

int Rename(const Invocation& inv, std::ostream&, std::ostream& err) {
  const std::string rom = AbsolutePath(inv.operands[0]);
  const std::string& newBase = inv.operands[1];
  if (!IsAcceptableBaseName(newBase)) {
    err << "cartshelf64: \"" << newBase << "\" is not usable as a ROM name\n";
    return 1;
  }
  const Places places = LoadPlaces(inv);
  const std::string oldBase = BaseNameOf(rom);
  // The rename command's four calls, each run whatever the one before it did.
  const std::string dirs[] = {DirectoryPart(rom), places.ramDir, places.ramDir + "screens" + fs::kSeparator,
                              places.ramDir + "boxart" + fs::kSeparator};
  OperationReport report;
  for (const std::string& dir : dirs) {
    if (!RenameFileSet(oldBase, newBase, dir, report) && report.ok()) {
      report.Add(dir + oldBase + ".*", "not renamed to " + newBase + ".*: the name is the same");
    }
  }
  return ReportProblems(report, err);
}

int Config(const Invocation& inv, std::ostream& out, std::ostream&) {
  if (inv.operands.empty()) {
    const Places places = LoadPlaces(inv);
    out << "zipdir=" << places.zipDir << "\nromdir=" << places.romDir << "\nramdir=" << places.ramDir << '\n';
    return 0;
  }
  for (const std::string& pair : inv.operands) {
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("config expects KEY=VALUE, not \"" + pair + "\"");
  }
  for (const std::string& pair : inv.operands) {
    const std::size_t eq = pair.find('=');
    WriteSetting(inv.iniPath, "Files", pair.substr(0, eq), pair.substr(eq + 1));
  }
  return 0;
}

constexpr Verb kVerbs[] = {
    {"record", 1, kAnyNumber, "record FILE...              print the ROM record of each file", Record},
    {"list", 1, 1, "list DIR                    print the records of the ROM files of DIR", List},
    {"free", 0, 0, "free                        print the free megabits of the zip disk", Free},
    {"to-zip", 1, kAnyNumber, "to-zip ROMFILE...           copy ROMs and their saves to the zip disk", ToZip},
    {"from-zip", 1, kAnyNumber, "from-zip ZIPROMFILE...      copy ROMs and saves back from the zip disk", FromZip},
    {"update-saves", 1, kAnyNumber, "update-saves ZIPROMFILE...  copy the saves of zip-disk ROMs to RamDir", Saves},
    {"move", 2, 2, "move ROMFILE CATEGORY       move a ROM's files into RomDir/CATEGORY (\"-\": RomDir)", Move},
    {"rename", 2, 2, "rename ROMFILE NEWBASE      rename a ROM with all of its side files", Rename},
    {"config", 0, kAnyNumber, "config [KEY=VALUE...]       print the settings, or write each KEY=VALUE", Config},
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
