#pragma once
// How the RAM directory keeps battery saves. Flash carts and ares keep them
// as the cartridge holds them; mupen64plus (and RMG, which runs its core) and
// Project64 keep every EEPROM as 2,048 bytes and SRAM and FlashRAM with each
// 32-bit word reversed. Saves are converted between this form and the
// cartridge's on their way to and from a card that holds one file per save.
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class HomeSaveForm {
  kConsole,      // exact size, the cartridge's byte order
  kMupen64plus,  // EEPROM as 2,048 bytes, SRAM and FlashRAM in reversed 32-bit words
};

// The settings key (section "Files") and its values; a file without the key
// means Console, the form every older version kept saves in.
inline constexpr const char* kHomeSavesKey = "homesaves";
inline constexpr const char* kConsoleFormValue = "console";
inline constexpr const char* kMupen64plusFormValue = "mupen64plus";

// "console" or "mupen64plus".
const char* HomeSaveFormValue(HomeSaveForm form);

// The form a value names (blanks around it and ASCII case ignored); nullopt for any other text.
std::optional<HomeSaveForm> ParseHomeSaveForm(std::string_view value);

// The form settingsFile keeps in section "Files"; Console when the file, the
// key or a value it knows is missing. Throws FileSystemError when the file
// exists but cannot be read.
HomeSaveForm ReadHomeSaveForm(const std::string& settingsFile);

// Stores the form's value under its key. Throws FileSystemError.
void WriteHomeSaveForm(const std::string& settingsFile, HomeSaveForm form);

// How the configuration dialog names each form.
const char* HomeSaveFormCaption(HomeSaveForm form);

}  // namespace cs
