#pragma once
// The side files of a ROM as the record shows them, for any ROM name and any
// names in RamDir: the single reading (a pattern listing with the quoted base
// name), the list fill's reading (one snapshot of the directory) and the
// scan must agree, and they must show exactly the extensions of the files
// named base + "." + anything.
// Input: names separated by NUL bytes (a byte no name can hold); the first
// is the ROM's file name, the others are files created in RamDir.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_standard_path.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/settings/places.h"
#include "core/text/fields.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/platform_names.h"
#include "tests/support/record_fields.h"

namespace cs::fuzz {

namespace detail {

inline std::vector<std::string> NamesOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> names(1);
  for (std::size_t i = 0; i < size && names.size() <= 24; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0') {
      names.emplace_back();
    } else if (names.back().size() < 200) {
      names.back() += c == '/' ? '_' : c;
    }
  }
  return names;
}

// Hidden is an attribute on Windows, a leading "." elsewhere.
#ifdef _WIN32
inline constexpr bool kDotHides = false;
#else
inline constexpr bool kDotHides = true;
#endif

inline bool Create(const std::string& path, const std::string& bytes) {
  std::ofstream file(fs::StandardPath(path), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

// The blank-separated words of a text, sorted.
inline std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (long long n = 1, fields = std::count(text.begin(), text.end(), ' ') + 1; n <= fields; ++n) {
    std::string word = GetField(text, ' ', n);
    if (!word.empty()) words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end());
  return words;
}

}  // namespace detail

inline void CheckSideFiles(const std::uint8_t* data, std::size_t size) {
  using namespace detail;
  static const ScratchDir scratch("cartshelf-fuzz-side");
  static const std::string romDir = scratch.MakeDir("roms");
  static const std::string ramDir = scratch.MakeDir("ram");
  static const std::string zipDir = scratch.MakeDir("zip");
  const Places places{zipDir, romDir, ramDir, romDir};

  const std::vector<std::string> names = NamesOf(data, size);
  const std::string& romName = names[0];
  if (!test::NameCanExist(romName)) return;
  std::string header(64, ' ');
  header[1] = 0x37;
  const std::string romPath = romDir + romName;
  Check(Create(romPath, header), "cannot write the scratch ROM");
  std::vector<std::string> created;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (test::NameCanExist(names[i]) && Create(ramDir + names[i], "")) created.push_back(names[i]);
  }
  std::sort(created.begin(), created.end());
  created.erase(std::unique(created.begin(), created.end()), created.end());

  const std::string base = BaseNameOf(romPath);
  std::vector<std::string> expected;
  for (const std::string& name : created) {
    // A file of the base: the base, ".", and one extension without a further ".".
    if ((kDotHides && name[0] == '.') || name.size() <= base.size() || name[base.size()] != '.' ||
        name.find('.', base.size() + 1) != std::string::npos ||
        !EqualsIgnoringCase(std::string_view(name).substr(0, base.size()), base)) {
      continue;
    }
    std::string ext = UpperAscii(Trim(name.substr(base.size() + 1)));
    if (ext == "V64" || ext == "ROM" || ext == "Z64" || ext == "N64" || ext == "TXT" || ext == "CAT" || ext == "TXL") {
      continue;
    }
    std::replace_if(ext.begin(), ext.end(), BreaksRecordText, kFieldSubstitute);
    for (auto& word : WordsOf(ext)) expected.push_back(std::move(word));
  }
  std::sort(expected.begin(), expected.end());

  const std::string single = RecordText(ReadRomRecord(romPath, places));
  const std::string filled = RecordText(ReadRomRecord(romPath, places, DirectorySnapshot(ramDir)));
  Check(single == filled, "the snapshot reading differs from the single reading");
  const std::string shown = test::RecordField(single, 5);
  Check(expected.empty() ? shown == "-" : WordsOf(shown) == expected,
        "the side-file field does not show the base's files");
  if (!(kDotHides && romName[0] == '.') && MatchesPatternList(romName, kRomPatterns)) {
    const std::vector<std::string> scanned = cs::test::RecordTexts(ScanRomDirectory(romDir, places));
    Check(scanned.size() == 1 && scanned[0] == single, "the scan differs from the single reading");
  }

  std::error_code ignored;
  std::filesystem::remove(fs::StandardPath(romPath), ignored);
  for (const std::string& name : created) std::filesystem::remove(fs::StandardPath(ramDir + name), ignored);
}

}  // namespace cs::fuzz
