#pragma once
// Battery saves converted between the form the RAM directory keeps them in
// and the cartridge's own, the form a flash cart's card needs: the exact size
// of the game's save type, the cartridge's byte order. Bytes in, bytes out;
// the callers read and write the files.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/saves/save_type.h"
#include "core/settings/home_save_form.h"

namespace cs {

// The size a save of type has at home in form (a mupen64plus EEPROM is
// 2,048 bytes of either size); 0 for None and Unknown.
std::uint64_t HomeSaveBytes(SaveType type, HomeSaveForm form);

// The cartridge's bytes of a home save; home holds HomeSaveBytes(type, form) bytes.
std::string CartridgeFormOf(SaveType type, HomeSaveForm form, std::string_view home);

// The home bytes of a cartridge save; card holds CartridgeSaveBytes(type)
// bytes. A 4 Kbit EEPROM kept as 2,048 bytes keeps the bytes of oldHome (the
// save at home now, or empty) beyond its 512, or 0xFF where oldHome has none.
std::string HomeFormOf(SaveType type, HomeSaveForm form, std::string_view card, std::string_view oldHome);

struct ConvertedSave {
  SaveType type = SaveType::kUnknown;  // the type the bytes were taken as
  std::string bytes;                   // the converted save; empty when refused
  std::string whyNot;                  // why it is not converted, with the size and the game's type; empty when done
  bool Ok() const { return whyNot.empty(); }
};

// The save for the card from a home save of the game whose type known tells.
// A type learnt from the header or the catalogue must match the file's size;
// one learnt from a size (or none) gives way to the size of this file, which
// must be one of a save type's in form.
ConvertedSave ConvertToCartridge(KnownSaveType known, HomeSaveForm form, std::string_view home);

// The save for home from a card's save (exactly a save type's size) of the
// game whose type known tells, as ConvertToCartridge decides it; oldHome is
// the save at home it replaces (or empty).
ConvertedSave ConvertToHome(KnownSaveType known, HomeSaveForm form, std::string_view card, std::string_view oldHome);

// True when known came from the header or the catalogue: more than a size tells.
bool IsDecisive(KnownSaveType known);

// "2,048 bytes".
std::string SaveBytesText(std::uint64_t bytes);

}  // namespace cs
