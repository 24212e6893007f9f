#include "core/rom/rom_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/files/side_files.h"
#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/rom/rom_header.h"
#include "core/saves/saves_folder.h"
#include "core/text/fields.h"

namespace cs {

namespace {

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// count bytes from bigEndianOffset as the console reads them, from a file in order.
std::string BigEndianBytes(const std::string& header, std::size_t bigEndianOffset, std::size_t count,
                           RomByteOrder order) {
  if (order == RomByteOrder::kBigEndian) return header.substr(bigEndianOffset, count);
  // Each offset's reordering is an exclusive or of its low bits: one mask for every byte.
  const std::size_t mask = FileOffsetOf(0, order);
  std::string text(count, '\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = header[(bigEndianOffset + i) ^ mask];
  return text;
}

// One past the last file offset the reader takes: the country byte, or in
// a little-endian file the first id byte, which lies at the end of the word.
std::size_t HeaderBytesNeeded(RomByteOrder order) {
  return 1 + std::max({FileOffsetOf(kCartridgeIdOffset, order), FileOffsetOf(kCartridgeIdOffset + 1, order),
                       FileOffsetOf(kCountryOffset, order)});
}

std::string CountryText(char byte) {
  static constexpr std::array<std::pair<char, const char*>, 5> kCountries{
      {{'E', "USA"}, {'F', "FRA"}, {'P', "EUR"}, {'D', "GER"}, {'J', kJapanCountry}}};
  const std::string code = Trim(std::string_view(&byte, 1));
  if (code.empty()) return "???";
  for (const auto& [letter, country] : kCountries) {
    if (code[0] == letter) return country;
  }
  return code;
}

// The bytes are there when the file holds them; the reader fails where the
// first missing byte would have been read.
void RequireHeaderBytes(const std::string& path, const std::string& header, std::size_t needed) {
  if (header.size() < needed) {
    throw DamagedRomFile(path, "file too short for a ROM header (" + std::to_string(header.size()) + " bytes)");
  }
}

// A read that fails once the file is open is that file's damage, not the collection's.
// heads, when given, holds the file's directory open.
std::optional<fs::FileHead> ReadRomHead(const std::string& path, const fs::HeadReader* heads) {
  try {
    return heads != nullptr ? heads->ReadPath(path, kRomHeaderBytes) : fs::ReadFileHead(path, kRomHeaderBytes);
  } catch (const FileSystemError& e) {
    throw DamagedRomFile(e.Path(), e.Cause());
  }
}

// The ROM images of the base and the program's own note, category and link
// files. Every one of them is three letters long; ext is any case.
bool IsSkippedExtension(std::string_view ext) {
  static constexpr std::string_view kOwnFiles[] = {"TXT", "CAT", "TXL"};
  if (ext.size() != 3) return false;
  // Upper-cased once; then plain comparisons do (every side file is asked).
  const char upper[3] = {UpperAscii(ext[0]), UpperAscii(ext[1]), UpperAscii(ext[2])};
  const std::string_view asked(upper, 3);
  const auto is = [asked](std::string_view known) { return asked == known; };
  return std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions), is) ||
         std::any_of(std::begin(kOwnFiles), std::end(kOwnFiles), is);
}

// The extension of a side file as it stands (any case), name as a listing
// gives it; empty for a name that is none.
std::string_view SideFileExtension(std::string_view name) {
  // An empty extension ("game..sav") counts as none: it would put two blanks
  // in a row in the Files field, and the transfers stop reading the list at
  // the first empty field.
  const std::size_t dot = name.rfind('.');
  std::string_view view = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  // Bytes 0x00..0x20 trimmed at both ends, as Trim does, without a copy per step: a fill asks for every side file.
  while (!view.empty() && static_cast<unsigned char>(view.front()) <= 0x20) view.remove_prefix(1);
  while (!view.empty() && static_cast<unsigned char>(view.back()) <= 0x20) view.remove_suffix(1);
  return IsSkippedExtension(view) ? std::string_view() : view;
}

// The Files field: the upper-case extensions of names, blank-separated; "-" for none.
template <class Names>
std::string SideFileText(const Names& names) {
  std::string list;
  for (const std::string_view name : names) {
    const std::string_view ext = SideFileExtension(name);
    if (ext.empty()) continue;
    if (!list.empty()) list += ' ';
    const std::size_t at = list.size();
    list += ext;
    std::transform(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(),
                   list.begin() + static_cast<std::ptrdiff_t>(at), [](char c) { return UpperAscii(c); });
  }
  return list.empty() ? std::string("-") : list;
}

// The link file is one of the names of the base in RamDir, so the listing
// that gives the side files also answers whether it exists.
template <class Names>
std::string LinkText(const Places& places, std::string_view base, const Names& names) {
  const std::string_view extension = kLinkExtension;
  const auto isLinkName = [&](std::string_view name) {
    // The extension first: it tells the other side files apart at once.
    return name.size() == base.size() + 1 + extension.size() && name[base.size()] == '.' &&
           EqualsIgnoringCase(name.substr(base.size() + 1), extension) &&
           EqualsIgnoringCase(name.substr(0, base.size()), base);
  };
  const auto it = std::find_if(names.begin(), names.end(), isLinkName);
  if (it == names.end()) return {};
  return LinkFileLine(places.ramDir + std::string(*it));
}

// sideNames(base) gives the listing of the side-file directory for the base
// name; it is asked at most once, and only when the header was read whole.
// readHead(path) gives the file's head (nullopt for one that would not open)
// or throws DamagedRomFile. The record keeps path itself: a fill reads thousands.
template <class SideNames, class ReadHead>
RomRecord RecordFromHead(std::string path, const Places& places, SideNames&& sideNames, ReadHead&& readHead) {
  // Views into path, which the record takes over at the end.
  const std::string_view fileName = FileNameIn(path);
  const std::string_view base = fileName.substr(0, fileName.rfind('.'));
  const bool inZipDir =
      EqualsIgnoringCase(std::string_view(path).substr(0, path.size() - fileName.size()), places.zipDir);

  const std::optional<fs::FileHead>& head = readHead(path);
  if (!head) return UnreadableRecord();
  const std::string& header = head->bytes;

  RequireHeaderBytes(path, header, kOrderMarkOffset + 1);
  const RomByteOrder order = ReadingOrder(header);
  RequireHeaderBytes(path, header, HeaderBytesNeeded(order));

  RomRecord record;
  record.name = BigEndianBytes(header, kNameOffset, kNameLength, order);
  if (IsBlank(record.name)) record.name = "-";
  record.country = CountryText(header[FileOffsetOf(kCountryOffset, order)]);
  record.sizeMbit = head->length / kBytesPerMbit;
  const auto& names = sideNames(base);  // a listing of its own, or views kept by the snapshot
  if (!inZipDir) record.link = LinkText(places, base, names);
  record.sideFiles = SideFileText(names);
  record.cartridgeId = BigEndianBytes(header, kCartridgeIdOffset, kCartridgeIdLength, order);
  if (IsBlank(record.cartridgeId)) record.cartridgeId = "??";
  record.byteOrder = order;
  record.path = std::move(path);  // fileName and base are not read past here
  // The date comes from the same open as the header: one query fewer per ROM in a fill.
  record.modified = head->modified;
  return record;
}

// The head read as the record is made.
template <class SideNames>
RomRecord ReadRecord(std::string path, const Places& places, SideNames&& sideNames,
                     const fs::HeadReader* heads = nullptr) {
  std::optional<fs::FileHead> head;
  const auto read = [&](const std::string& file) -> const std::optional<fs::FileHead>& {
    return head = ReadRomHead(file, heads);
  };
  return RecordFromHead(std::move(path), places, std::forward<SideNames>(sideNames), read);
}

}  // namespace

const DirectorySnapshot& LazyDirectorySnapshot::Get() {
  if (!snapshot_) snapshot_.emplace(dir_);
  return *snapshot_;
}

const std::vector<std::string_view>& LazyDirectorySnapshot::FileViewsOfBase(std::string_view base) {
  Get().FileViewsOfBase(base, views_);
  return views_;
}

const std::string& SideFileDirectoryFor(const std::string& romDir, const Places& places) {
  return EqualsIgnoringCase(romDir, places.zipDir) ? places.zipDir : places.ramDir;
}

bool SideFilesInSavesFolder(const std::string& romDir, const Places& places) {
  return HoldsOneCartridgeSave(places.zipLayout) && EqualsIgnoringCase(romDir, places.zipDir);
}

namespace {

// SideFilesInSavesFolder for the directory of path, which is cut out only
// under that layout: a fill asks for every ROM.
bool SideFilesOfPathInSavesFolder(const std::string& path, const Places& places) {
  return HoldsOneCartridgeSave(places.zipLayout) && SideFilesInSavesFolder(DirectoryPart(path), places);
}

}  // namespace

RomRecord ReadRomRecord(std::string path, const Places& places) {
  const std::string romDir = DirectoryPart(path);
  if (SideFilesInSavesFolder(romDir, places)) {
    DiskSaveIndex saves(romDir, places.zipLayout);
    return ReadRomRecord(std::move(path), places, saves);
  }
  const std::string& sideFileDir = SideFileDirectoryFor(romDir, places);
  return ReadRecord(std::move(path), places,
                    [&](std::string_view base) { return ListFiles(sideFileDir, FileSetPattern(base)); });
}

RomRecord ReadRomRecordOrDamaged(std::string path, const Places& places) {
  try {
    return ReadRomRecord(path, places);
  } catch (const DamagedRomFile& e) {
    return DamagedRecord(std::move(path), e.Cause());
  }
}

RomRecord ReadRomRecord(std::string path, const Places& places, const DirectorySnapshot& sideFiles) {
  if (SideFilesOfPathInSavesFolder(path, places)) return ReadRomRecord(std::move(path), places);
  return ReadRecord(std::move(path), places, [&](std::string_view base) { return sideFiles.FilesOfBase(base); });
}

RomRecord ReadRomRecord(std::string path, const Places& places, LazyDirectorySnapshot& sideFiles,
                        const fs::HeadReader* heads) {
  if (SideFilesOfPathInSavesFolder(path, places)) return ReadRomRecord(std::move(path), places);
  const RomHeadAhead head = ReadRomHeadAhead(path, heads);
  return ReadRomRecord(std::move(path), places, sideFiles, head);
}

RomHeadAhead ReadRomHeadAhead(const std::string& path, const fs::HeadReader* heads) {
  RomHeadAhead ahead;
  try {
    ahead.head = ReadRomHead(path, heads);
  } catch (const DamagedRomFile&) {
    ahead.damage = std::current_exception();
  }
  return ahead;
}

RomRecord ReadRomRecord(std::string path, const Places& places, LazyDirectorySnapshot& sideFiles,
                        const RomHeadAhead& head) {
  if (SideFilesOfPathInSavesFolder(path, places)) return ReadRomRecord(std::move(path), places);
  return RecordFromHead(
      std::move(path), places,
      [&](std::string_view base) -> const std::vector<std::string_view>& { return sideFiles.FileViewsOfBase(base); },
      [&](const std::string&) -> const std::optional<fs::FileHead>& {
        if (head.damage) std::rethrow_exception(head.damage);
        return head.head;
      });
}

RomRecord ReadRomRecord(std::string path, const Places& places, DiskSaveIndex& diskSaves, const fs::HeadReader* heads) {
  return ReadRecord(
      std::move(path), places,
      [&](std::string_view base) {
        std::vector<std::string> names;
        if (auto save = diskSaves.SaveOf(base)) names.push_back(FileNamePart(*save));
        return names;
      },
      heads);
}

bool IsSideFileName(std::string_view name) { return !SideFileExtension(FileNameIn(name)).empty(); }

std::time_t FileDateOf(const std::string& path) { return fs::ModificationTime(path); }

}  // namespace cs
