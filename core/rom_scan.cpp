/*
 * Reads a directory's ROM files into records and returns them in the order a RecordHolder gives
 * them. Each scan function prepares one thing, first the names and then the snapshot, and hands on
 * to the last overload, which does the reading.
 */
#include "core/rom_scan.h"

#include <algorithm>

#include "core/file_listing.h"
#include "core/rom_reader.h"

namespace cs {

std::string ListKey(const RomRecord& record) {
  std::string key = RecordText(record);
  if (std::any_of(record.path.begin(), record.path.end(), BreaksRecordText)) {
    key += kPathSubstitute;
    key += record.path;
  }
  return key;
}

std::vector<RomRecord> ScanRomDirectory(const std::string& dir, const Places& places) {
  return ScanRomFiles(dir, ListFiles(dir, kRomPatterns), places);
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  return ScanRomFiles(dir, names, places, sideFiles);
}

std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places, LazyDirectorySnapshot& sideFiles) {
  std::vector<RomRecord> records;
  records.reserve(names.size());
  if (SideFilesInSavesFolder(dir, places)) {
    // One index serves the whole loop. In this branch sideFiles is not consulted.
    DiskSaveIndex diskSaves(dir);
    for (const std::string& name : names) records.push_back(ReadRomRecord(dir + name, places, diskSaves));
  } else {
    // Plain joining means that dir must end with a separator.
    for (const std::string& name : names) records.push_back(ReadRomRecord(dir + name, places, sideFiles));
  }
  RecordHolder holder;
  // The holder decides the final order, so positions in the result need not match those in names.
  holder.AddAll(std::move(records));
  return holder.TakeRecords();
}

}  // namespace cs
