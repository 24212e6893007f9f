/*
 * Builds a made-up collection on disk: ROM images, saves, notes, cheats, links and pictures,
 * spread over a roms, a ram and a zip folder under one root. PrepareDemoCollection makes the
 * folders first and then calls WriteRom for each row of kRoms, which derives all file contents
 * from that row, so every run gives the same bytes. The settings file comes last and marks the
 * collection as complete; while it exists, a further call changes nothing.
 */
#include "app/demo/demo_collection.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/side_files.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_standard_path.h"
#include "core/rom/rom_header.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_location.h"

namespace cs::demo {

namespace {

// Every name here is made up; none is a real game.
struct DemoRom {
  const char* fileBase;   // base name of the image and its side files
  const char* category;   // "" for the ROM directory itself
  // HeaderOf reads the first five bytes for its check sums, so a title must not be shorter than
  // that.
  const char* title;      // internal name, at most 20 bytes (Shift-JIS for some Japanese ones)
  char country;           // header country code; ' ' leaves it unknown
  const char* id;         // two-character cartridge id
  const char* extension;  // ".z64", ".v64", ".n64" or ".rom", as collections name them
  unsigned mbit;          // image size
  const char* saves;      // blank-separated save extensions in RamDir
  bool note, cheats, link, pictures, onZip;
};

// "ﾌﾞﾛｯｸ ｳｨｻﾞｰﾄﾞ" in Shift-JIS half-width katakana, as Japanese cartridges write their names.
constexpr const char* kJapaneseTitle = "\xCC\xDE\xDB\xAF\xB8 \xB3\xA8\xBB\xDE\xB0\xC4\xDE";

// The five flags closing a row are note, cheats, link, pictures and onZip, in that order. A
// category used here must also be in the list of folders PrepareDemoCollection makes.
const DemoRom kRoms[] = {
    {"Starfall Rally", "Racing", "STARFALL RALLY", 'E', "SR", ".v64", 128, "eep", true, true, true, true, true},
    {"Block Wizard", "Puzzle", kJapaneseTitle, 'J', "BW", ".z64", 32, "sra", true, false, true, true, true},
    {"Neon Drifters", "Racing", "NEON DRIFTERS", 'P', "ND", ".v64", 96, "mpk", false, true, false, false, false},
    {"Pixel Pirates", "Arcade", "PIXEL PIRATES", 'D', "PP", ".rom", 64, "eep", true, false, false, false, false},
    {"Moon Miner", "Arcade", "MOON MINER", 'F', "MM", ".n64", 32, "", false, false, true, false, false},
    {"Gear Goblins", "", "GEAR GOBLINS", ' ', "GG", ".z64", 64, "sra mpk", false, true, false, false, false},
    {"Crystal Caverns", "", "CRYSTAL CAVERNS", 'E', "CC", ".rom", 256, "eep", true, true, true, false, false},
    {"Turbo Tortoise", "Racing", "TURBO TORTOISE", 'J', "TT", ".v64", 64, "", false, false, false, false, false},
    {"Hex Hopper", "Puzzle", "HEX HOPPER", 'E', "HH", ".z64", 32, "eep", false, false, false, false, false},
    {"Laser Llamas", "Arcade", "LASER LLAMAS", 'P', "LL", ".n64", 128, "mpk", true, false, false, false, false},
    {"Orbit Odyssey", "", "ORBIT ODYSSEY", 'D', "OO", ".v64", 512, "sra", true, true, true, false, false},
    {"Castle Clockwork", "", "CASTLE CLOCKWORK", 'F', "CW", ".z64", 256, "eep mpk", false, false, false, false, false},
    {"Swamp Sprinter", "Racing", "SWAMP SPRINTER", 'E', "SS", ".rom", 96, "", false, false, false, false, false},
    {"Quiz Quasar", "Puzzle", "QUIZ QUASAR", 'P', "QQ", ".n64", 64, "eep", false, true, false, false, false},
};

void MakeDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(fs::StandardPath(dir), ec);
  // create_directories reports through ec instead of throwing, so failures are turned into
  // FileSystemError here; the second test makes sure that a directory really stands at the path.
  if (ec || !fs::DirectoryExists(dir)) throw FileSystemError(dir, ec ? ec.message() : "not a directory");
}

void WriteBytes(const std::string& path, const std::string& bytes) { fs::WriteFileAtomically(path, bytes); }

std::string HeaderOf(const DemoRom& rom) {
  RomHeaderFields fields;
  fields.name = rom.title;
  fields.cartridgeId = rom.id;
  fields.country = rom.country;
  fields.mediaFormat = 'N';
  fields.clockRate = 0x0000000F;
  fields.bootAddress = 0x80000400;
  // Made-up check sums so the header looks complete.
  for (std::size_t i = 0; i < 8; ++i) {
    // Only the low byte of each product is kept, so it does not matter whether char is signed for
    // Shift-JIS titles. "STARFALL RALLY" starts with S = 83, and 83 * 3 = 249 gives 0xF9; T = 84,
    // and 84 * 4 = 336 gives 0x50. The first four bytes make the word 0xF95045EC, highest byte
    // first.
    const auto byte = static_cast<unsigned char>(rom.title[i % 5] * (i + 3));
    fields.checksums[i / 4] |= static_cast<std::uint32_t>(byte) << (24 - 8 * (i % 4));
  }
  // Each extension in the byte order it stands for; ".rom" files are big-endian.
  const std::string_view extension = rom.extension;
  fields.order = extension == ".v64"   ? RomByteOrder::kByteSwapped
                 : extension == ".n64" ? RomByteOrder::kLittleEndian
                                       : RomByteOrder::kBigEndian;
  return RomHeaderBytes(fields);
}

// The header and a sparse tail: hundreds of megabits cost a few bytes of disk.
void WriteImage(const std::string& path, const DemoRom& rom) {
  // The header goes first because WriteBytes writes the whole file; the image is then lengthened
  // behind it.
  WriteBytes(path, HeaderOf(rom));
  fs::ExtendSparse(path, rom.mbit * kBytesPerMbit);
}

std::string ImageName(const DemoRom& rom) { return std::string(rom.fileBase) + rom.extension; }

std::string SaveBytes(const std::string& extension, char fill) {
  const std::size_t size = extension == "eep" ? 512 : 32768;
  std::string bytes(size, fill);
  // Every 97th byte holds its running number, cut to eight bits: offset 0 holds 0, offset 97 holds
  // 1, and offset 32689 holds 337 - 256 = 81. The bytes between keep the fill, which tells two
  // copies of a save apart.
  for (std::size_t i = 0; i < size; i += 97) bytes[i] = static_cast<char>(i / 97);
  return bytes;
}

std::vector<std::string> SaveExtensions(const DemoRom& rom) {
  std::vector<std::string> list;
  std::string current;
  for (const char* p = rom.saves;; ++p) {
    // The terminating zero counts as a separator too, so the last word is stored before the loop
    // ends. "sra mpk" gives two entries, and an empty string or doubled blanks give no empty ones.
    if (*p == ' ' || *p == '\0') {
      if (!current.empty()) list.push_back(current);
      current.clear();
      if (*p == '\0') break;
    } else {
      current += *p;
    }
  }
  return list;
}

void WriteSaves(const std::string& dir, const DemoRom& rom, char fill) {
  for (const auto& extension : SaveExtensions(rom)) {
    // dir must already end in its separator, since the name is simply appended.
    WriteBytes(dir + rom.fileBase + "." + extension, SaveBytes(extension, fill));
  }
}

std::string NoteOf(const DemoRom& rom) {
  return std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\b ") +
         rom.fileBase +
         "\\b0\\par\r\nA demo note: this cartridge exists only in the demo collection.\\par\r\n"
         "\\i Edit the note and save it.\\i0\\par\r\n}\r\n";
}

std::string CheatsOf(const DemoRom& rom) {
  // The id "SR" gives 83 * 256 + 82 = 21330. Times 97 that is 2069010, or 0x1F9212, so the first
  // line reads "801F9212 0063". The remainder keeps each number within the six hex digits of the
  // format.
  const unsigned seed = static_cast<unsigned char>(rom.id[0]) * 256u + static_cast<unsigned char>(rom.id[1]);
  char codes[2][32];
  std::snprintf(codes[0], sizeof codes[0], "80%06X 0063", seed * 97u % 0x400000u);
  std::snprintf(codes[1], sizeof codes[1], "81%06X 2400", seed * 89u % 0x400000u);
  return std::string("name=Infinite lives\r\ncode=") + codes[0] + "\r\nname=Always first\r\ncode=" + codes[1] + "\r\n";
}

std::string LinkOf(const DemoRom& rom) {
  std::string slug;
  // tolower gets a plain char, so fileBase has to stay ASCII. "Starfall Rally" becomes
  // "starfall-rally".
  for (const char* p = rom.fileBase; *p != '\0'; ++p) slug += *p == ' ' ? '-' : static_cast<char>(std::tolower(*p));
  return LinkFileBytes("https://example.com/cartshelf-demo/" + slug);
}

// A small 24-bit bitmap in two colours, so the details window has something to show.
std::string BitmapOf(const DemoRom& rom, int width, int height, bool stripes) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 81 needs 243 and takes 244,
  // while the widths 96 and 80 used here need no padding.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * height);
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
  // stay zero, which for the compression field means none.
  std::string bmp(54 + imageSize, '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    // Written byte by byte, lowest first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A positive height means that rows are stored bottom-up, so y = 0 below is the lowest row of
  // the picture.
  put32(22, static_cast<std::uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, imageSize);
  // The first id letter sets the colour, so pictures differ between ROMs. S gives 83 * 3 = 249; a
  // letter after U would exceed 255 and wrap.
  const unsigned char base = static_cast<unsigned char>(rom.id[0]) * 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With stripes the picture is a checkerboard of 8-pixel squares, otherwise it is split along
      // a diagonal: at 80 by 60, row 30 is marked from x = 41 on.
      const bool mark = stripes ? (x / 8 + y / 8) % 2 == 0 : (y * width / height) < x;
      const std::size_t at = 54 + static_cast<std::size_t>(y * rowBytes + x * 3);
      // Pixel bytes are stored as blue, green, red.
      bmp[at] = static_cast<char>(mark ? base : 0x30);
      bmp[at + 1] = static_cast<char>(mark ? 0xC0 : 0x20);
      bmp[at + 2] = static_cast<char>(mark ? 0xF0 - base / 2 : 0x60);
    }
  }
  return bmp;
}

void WriteRom(const DemoRom& rom, const std::string& romDir, const std::string& ramDir, const std::string& zipDir) {
  // Only the image goes into the category folder; saves and side files of all categories share
  // ramDir, so each fileBase has to be unique.
  const std::string dir = *rom.category ? romDir + rom.category + fs::kSeparator : romDir;
  WriteImage(dir + ImageName(rom), rom);
  WriteSaves(ramDir, rom, '\x11');
  const SideFilePaths files = SideFilePathsFor(ramDir, rom.fileBase);
  if (rom.note) WriteBytes(files.note, NoteOf(rom));
  if (rom.cheats) WriteBytes(files.cheat, CheatsOf(rom));
  if (rom.link) WriteBytes(files.link, LinkOf(rom));
  if (rom.pictures) {
    WriteBytes(files.boxart, BitmapOf(rom, 96, 64, true));
    WriteBytes(files.screen, BitmapOf(rom, 80, 60, false));
  }
  if (rom.onZip) {
    // The saves on the disk are newer than the ones on the PC, as after playing.
    WriteImage(zipDir + ImageName(rom), rom);
    // Written after the PC copies and with another fill, so the two sets differ in content as well
    // as age.
    WriteSaves(zipDir, rom, '\x22');
  }
}

}  // namespace

void PrepareDemoCollection(const std::string& dir) {
  std::error_code ec;
  const std::string root = WithTrailingSeparator(
      fs::FromStandardPath(std::filesystem::absolute(fs::StandardPath(dir), ec).lexically_normal()));
  // root was built from an unchecked result, so this test must come before its first use.
  if (ec) throw FileSystemError(dir, ec.message());
  const std::string ini = root + kSettingsFileName;
  // Returning here keeps whatever the user has changed in a finished collection.
  if (fs::FileExists(ini)) return;

  const std::string romDir = root + "roms" + fs::kSeparator;
  const std::string ramDir = root + "ram" + fs::kSeparator;
  const std::string zipDir = root + "zip" + fs::kSeparator;
  for (const char* category : {"Arcade", "Puzzle", "Racing"}) MakeDirectory(romDir + category);
  MakeDirectory(ramDir);
  // MakePictureFolders reports problems instead of throwing, so the first one is rethrown as
  // FileSystemError like the other failures. It has to run before WriteRom writes the pictures.
  if (const OperationReport made = MakePictureFolders(ramDir); !made.Ok()) {
    throw FileSystemError(made.problems.front().path, made.problems.front().cause);
  }
  MakeDirectory(zipDir);
  for (const auto& rom : kRoms) WriteRom(rom, romDir, ramDir, zipDir);

  // Written last: a collection broken off half-way is made afresh next time.
  WritePlaces(ini, Places{zipDir, romDir, ramDir, romDir});
}

}  // namespace cs::demo
