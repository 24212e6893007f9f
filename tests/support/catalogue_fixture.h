#pragma once
// A small ROM catalogue in the emulator's format, written by the tests
// together with the images it names: a few entries, a RefMD5 chain, a
// RefMD5 cycle, an entry without a save kind, and one checksum pair whose
// two entries name different kinds (only the MD5 tells them apart).
#include <string>

#include "core/rom/boot_code.h"
#include "core/rom/md5.h"
#include "core/rom/rom_header.h"

namespace cs::test {

struct CatalogueRom {
  const char* goodName;
  HeaderChecksums checksums;
  char fill;  // the image's bytes after the header, so images of one pair differ
};

inline constexpr CatalogueRom kAlphaRacer{"Alpha Racer (U) [!]", {0x11111111, 0x22222222}, 'a'};
inline constexpr CatalogueRom kAlphaRacerBad{"Alpha Racer (U) [b1]", {0x11111111, 0x22222222}, 'b'};
inline constexpr CatalogueRom kTwinShardsU{"Twin Shards (U)", {0x33333333, 0x44444444}, 'c'};
inline constexpr CatalogueRom kTwinShardsJ{"Twin Shards (J) [f1]", {0x33333333, 0x44444444}, 'd'};
inline constexpr CatalogueRom kQuietDemo{"Quiet Demo (PD)", {0x55555555, 0x66666666}, 'e'};
inline constexpr CatalogueRom kMystery{"Mystery Cart (E)", {0x0ABC1234, 0x00DE5678}, 'f'};
inline constexpr CatalogueRom kFlashHack{"Flash Point (U) [h1]", {0x77777777, 0x88888888}, 'g'};
inline constexpr CatalogueRom kFlashOverdump{"Flash Point (U) [o1]", {0x99999999, 0xAAAAAAAA}, 'h'};
inline constexpr CatalogueRom kFlashPoint{"Flash Point (U) [!]", {0xBBBBBBBB, 0xCCCCCCCC}, 'i'};
inline constexpr CatalogueRom kLoopA{"Loop A (PD)", {0xDDDDDDDD, 0xEEEEEEEE}, 'j'};
inline constexpr CatalogueRom kLoopB{"Loop B (PD)", {0xDDDDDDDD, 0xEEEEEEEF}, 'k'};

// The big-endian image: a header with the pair, then 4 KiB of fill.
inline std::string CatalogueImage(const CatalogueRom& rom) {
  RomHeaderFields fields;
  fields.name = "CATALOGUE TEST";
  fields.cartridgeId = "CT";
  fields.checksums = {rom.checksums.first, rom.checksums.second};
  return RomHeaderBytes(fields) + std::string(4096, rom.fill);
}

inline std::string CatalogueMd5(const CatalogueRom& rom) { return Md5Hex(Md5Of(CatalogueImage(rom))); }

inline std::string RomCatalogueFixture() {
  const auto section = [](const CatalogueRom& rom, const std::string& crc, const std::string& fields) {
    return "[" + CatalogueMd5(rom) + "]\nGoodName=" + rom.goodName + "\nCRC=" + crc + "\n" + fields + "\n";
  };
  return "; Mupen64Plus Rom Catalog, a few entries for the tests\n\n" +
         section(kAlphaRacer, "11111111 22222222", "SaveType=Eeprom 4KB\nPlayers=4\nRumble=Yes\nMempak=Yes\nStatus=3") +
         section(kAlphaRacerBad, "11111111 22222222", "RefMD5=" + CatalogueMd5(kAlphaRacer)) +
         section(kTwinShardsU, "33333333 44444444", "SaveType=Eeprom 16KB\nPlayers=1\nRumble=Yes") +
         section(kTwinShardsJ, "33333333 44444444", "SaveType=SRAM\nPlayers=1\nRumble=No") +
         section(kQuietDemo, "55555555 66666666", "SaveType=None") +
         // The real catalogue drops leading zeros of a word now and then, and writes some in lower case.
         section(kMystery, "abc1234 DE5678", "Players=2") +
         section(kFlashHack, "77777777 88888888", "RefMD5=" + CatalogueMd5(kFlashOverdump)) +
         section(kFlashOverdump, "99999999 AAAAAAAA", "RefMD5=" + CatalogueMd5(kFlashPoint) + "\nPlayers=2") +
         section(kFlashPoint, "BBBBBBBB CCCCCCCC", "SaveType=Flash RAM\nPlayers=1\nRumble=Yes") +
         section(kLoopA, "DDDDDDDD EEEEEEEE", "RefMD5=" + CatalogueMd5(kLoopB) + "\nPlayers=3") +
         section(kLoopB, "DDDDDDDD EEEEEEEF", "RefMD5=" + CatalogueMd5(kLoopA) + "\nRumble=No");
}

}  // namespace cs::test
