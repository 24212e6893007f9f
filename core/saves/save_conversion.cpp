/*
 * Converts battery saves between home and cartridge form entirely in memory. Both directions run
 * in two steps: TypeOf settles on a save type or a reason for refusal from the known type and the
 * byte count, and the bytes are rearranged only when whyNot is still empty. The size check
 * therefore has to come first, since the rearranging functions do not check lengths themselves.
 */
#include "core/saves/save_conversion.h"

#include <algorithm>
#include <optional>

namespace cs {

namespace {

constexpr std::uint64_t kMupenEepromBytes = 2048;

bool IsEeprom(SaveType type) { return type == SaveType::kEeprom4k || type == SaveType::kEeprom16k; }

bool IsConcrete(SaveType type) { return type != SaveType::kNone && type != SaveType::kUnknown; }

// SRAM and FlashRAM as mupen64plus keeps them: each 32-bit word in the other order. Its own inverse.
std::string ReverseWords(std::string_view bytes) {
  std::string out(bytes);
  // Bytes 01 02 03 04 become 04 03 02 01. The bound leaves a tail shorter than four bytes as it
  // was.
  for (std::size_t at = 0; at + 4 <= out.size(); at += 4) std::reverse(out.begin() + at, out.begin() + at + 4);
  return out;
}

// The type a file of bytes at home in form is, when nothing better tells.
std::optional<SaveType> HomeTypeOfSize(std::uint64_t bytes, HomeSaveForm form) {
  if (form == HomeSaveForm::kMupen64plus && bytes == 512) return std::nullopt;  // mupen64plus writes 2,048
  switch (bytes) {
    case 512: return SaveType::kEeprom4k;
    case 2048: return SaveType::kEeprom16k;  // in mupen64plus's form of either size: all of it is kept
    case 32768: return SaveType::kSram256k;
    case 98304: return SaveType::kSram768k;
    case 131072: return SaveType::kFlash1m;  // or SRAM 1 Mbit: both convert alike
    default: return std::nullopt;
  }
}

// The console form has the cartridge's sizes, so 512 bytes count as EEPROM 4 Kbit here.
std::optional<SaveType> CartridgeTypeOfSize(std::uint64_t bytes) {
  return HomeTypeOfSize(bytes, HomeSaveForm::kConsole);
}

const char* SourceText(SaveTypeSource source) {
  return source == SaveTypeSource::kHeader ? "by the ROM's header" : "by the ROM catalogue";
}

std::string HomeSizesText(HomeSaveForm form) {
  return form == HomeSaveForm::kMupen64plus
             ? "2,048 bytes: EEPROM; 32,768 or 98,304: SRAM; 131,072: SRAM 1 Mbit or FlashRAM"
             : "512 or 2,048 bytes: EEPROM; 32,768 or 98,304: SRAM; 131,072: SRAM 1 Mbit or FlashRAM";
}

// Why a file of bytes cannot be a save of the game known tells, or which type it is taken as.
ConvertedSave TypeOf(KnownSaveType known, std::uint64_t bytes, std::uint64_t expected, std::optional<SaveType> bySize,
                     const char* formText, HomeSaveForm form) {
  ConvertedSave result;
  const std::string size = "its size, " + SaveBytesText(bytes);
  if (IsDecisive(known)) {
    // Has to precede the size comparison: the expected size of kNone is 0, so an empty file would
    // otherwise match it and pass as a save.
    if (!IsConcrete(known.type)) {
      result.whyNot = size + ", is of a battery save, but the game keeps no save (" + SourceText(known.source) + ")";
    } else if (bytes != expected) {
      result.whyNot = size + ", is " +
                      (bySize ? std::string("that of ") + SaveTypeText(*bySize) : std::string("no save type's")) +
                      formText + ", but the game keeps " + SaveTypeText(known.type) + " (" + SourceText(known.source) +
                      "; " + SaveBytesText(expected) + formText + ")";
    } else {
      result.type = known.type;
    }
    return result;
  }
  // A type that is not decisive is ignored altogether, expected size included; 131,072 bytes come
  // out as kFlash1m even when known says kSram1m.
  if (!bySize) {
    result.whyNot = size + ", fits no save type" + formText + " (" + HomeSizesText(form) + ")";
  } else {
    result.type = *bySize;
  }
  return result;
}

}  // namespace

std::uint64_t HomeSaveBytes(SaveType type, HomeSaveForm form) {
  if (form == HomeSaveForm::kMupen64plus && IsEeprom(type)) return kMupenEepromBytes;
  return CartridgeSaveBytes(type);
}

std::string CartridgeFormOf(SaveType type, HomeSaveForm form, std::string_view home) {
  if (form == HomeSaveForm::kConsole) return std::string(home);
  // EEPROM bytes keep their order; a 4 Kbit save is cut from 2,048 to its first 512 bytes.
  if (IsEeprom(type)) return std::string(home.substr(0, CartridgeSaveBytes(type)));
  return ReverseWords(home);
}

std::string HomeFormOf(SaveType type, HomeSaveForm form, std::string_view card, std::string_view oldHome) {
  if (form == HomeSaveForm::kConsole) return std::string(card);
  if (!IsEeprom(type)) return ReverseWords(card);
  std::string home(card);
  // The size test also keeps substr from throwing when oldHome is shorter than the card's save.
  // With a 512-byte card and a 2,048-byte oldHome, bytes 512 to 2,047 are appended; for 16 Kbit
  // the count is 0.
  if (oldHome.size() > home.size()) home += oldHome.substr(home.size(), kMupenEepromBytes - home.size());
  home.resize(kMupenEepromBytes, '\xFF');
  return home;
}

ConvertedSave ConvertToCartridge(KnownSaveType known, HomeSaveForm form, std::string_view home) {
  const char* formText = form == HomeSaveForm::kMupen64plus ? " as mupen64plus keeps saves" : "";
  ConvertedSave result =
      TypeOf(known, home.size(), HomeSaveBytes(known.type, form), HomeTypeOfSize(home.size(), form), formText, form);
  if (result.Ok()) result.bytes = CartridgeFormOf(result.type, form, home);
  return result;
}

ConvertedSave ConvertToHome(KnownSaveType known, HomeSaveForm form, std::string_view card, std::string_view oldHome) {
  // The card is judged by cartridge sizes whatever form is; form matters only once the type is
  // settled.
  ConvertedSave result = TypeOf(known, card.size(), CartridgeSaveBytes(known.type), CartridgeTypeOfSize(card.size()),
                                " on the cartridge", HomeSaveForm::kConsole);
  if (result.Ok()) result.bytes = HomeFormOf(result.type, form, card, oldHome);
  return result;
}

bool IsDecisive(KnownSaveType known) {
  return known.source == SaveTypeSource::kHeader || known.source == SaveTypeSource::kCatalogue;
}

std::string SaveBytesText(std::uint64_t bytes) {
  std::string digits = std::to_string(bytes);
  // Works from the right, so an insertion never shifts the positions still to come: 1234567 gets a
  // comma at 4, then at 1, giving 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace cs
