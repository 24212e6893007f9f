/*
 * Works out how a ROM saves, taking the first source that answers. Both public functions go
 * through LookUp, which reads the header once, converts it to big-endian and tests it, then asks
 * the catalogue, and looks at the saves in the RAM directory only while the kind is still unknown.
 * Unreadable ROM files are absorbed here, whereas an error from RunCatalogue passes to the caller.
 */
#include "core/rom/save_type_lookup.h"

#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/boot_code.h"
#include "core/rom/md5.h"
#include "core/rom/rom_byte_order.h"
#include "core/rom/rom_catalogue_file.h"
#include "core/rom/rom_header.h"
#include "core/saves/battery_save.h"

namespace cs {

namespace {

// The caller must make sure that four bytes follow offset. The cast stops a byte above 0x7F from
// being sign-extended into the word: 80 37 12 40 gives 0x80371240.
std::uint32_t BigEndianWord(std::string_view bytes, std::size_t offset) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) word = word << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return word;
}

// The name the catalogue knows the image by; nullopt when it cannot be read.
std::optional<Md5Digest> BigEndianImageMd5(const std::string& romPath) {
  try {
    std::string image = fs::ReadWholeFile(romPath);
    if (image.size() < kRomHeaderBytes) return std::nullopt;
    // The digest is taken over the big-endian form, so copies of one image in different byte
    // orders get the same MD5.
    ToBigEndian(image, ReadingOrder(image));
    return Md5Of(image);
  } catch (const FileSystemError&) {
    return std::nullopt;  // then the catalogue cannot tell, as for a header that cannot be read
  }
}

RomSaveFacts LookUp(const Places& places, const std::string& romPath, bool catalogueFactsWanted) {
  RomSaveFacts facts;
  std::optional<fs::FileHead> head;
  try {
    head = fs::ReadFileHead(romPath, kRomHeaderBytes);
  } catch (const FileSystemError&) {
    // A header that cannot be read tells nothing; the save at home still may.
  }
  // A file shorter than a header skips both the header and the catalogue, leaving only the save
  // size to go by.
  if (head && head->bytes.size() == kRomHeaderBytes) {
    std::string header = head->bytes;
    ToBigEndian(header, ReadingOrder(header));
    if (const auto type = HomebrewHeaderSaveType(header)) {
      facts.saveType = {*type, SaveTypeSource::kHeader};
      if (!catalogueFactsWanted) return facts;
    }
    if (const std::shared_ptr<const RomCatalogue> catalogue = RunCatalogue()) {
      const HeaderChecksums checksums{BigEndianWord(header, kChecksumOffset),
                                      BigEndianWord(header, kChecksumOffset + 4)};
      // The digest is passed as a function so that the whole image is read only if the catalogue
      // calls it.
      facts.catalogue = catalogue->LookUp(checksums, [&romPath] { return BigEndianImageMd5(romPath); });
      // A kind found in the header outranks the catalogue's, while the other catalogue facts are
      // kept either way.
      if (facts.saveType.source == SaveTypeSource::kUnknown && facts.catalogue && facts.catalogue->saveType) {
        facts.saveType = {*facts.catalogue->saveType, SaveTypeSource::kCatalogue};
      }
    }
  }
  if (facts.saveType.source != SaveTypeSource::kUnknown) return facts;
  const std::vector<HomeSave> home = HomeBatterySaves(places.ramDir, BaseNameOf(romPath));
  if (const auto chosen = ChooseBatterySave(home)) {
    if (const auto type = SaveTypeOfSize(home[*chosen].bytes)) facts.saveType = {*type, SaveTypeSource::kSize};
  }
  return facts;
}

}  // namespace

std::optional<SaveType> SaveTypeOfSize(std::uint64_t bytes) {
  switch (bytes) {
    case 512: return SaveType::kEeprom4k;
    case 2048: return SaveType::kEeprom16k;
    case 32768: return SaveType::kSram256k;
    case 98304: return SaveType::kSram768k;
    case 131072: return SaveType::kFlash1m;
    default: return std::nullopt;
  }
}

KnownSaveType LookUpSaveType(const Places& places, const std::string& romPath) {
  return LookUp(places, romPath, false).saveType;
}

RomSaveFacts LookUpRomSaveFacts(const Places& places, const std::string& romPath) {
  return LookUp(places, romPath, true);
}

}  // namespace cs
