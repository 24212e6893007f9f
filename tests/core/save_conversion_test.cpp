// Saves converted between the two home forms and the cartridge's form, and
// the saves refused because their size fits no save type or not the game's.
#include "core/saves/save_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

// These are the six types with a cartridge size above zero. kNone and kUnknown hold 0 bytes, so
// there is nothing of theirs to convert.
constexpr SaveType kTypes[] = {SaveType::kEeprom4k, SaveType::kEeprom16k, SaveType::kSram256k,
                               SaveType::kSram768k, SaveType::kSram1m,    SaveType::kFlash1m};

// Bytes that tell every position apart within a word and across words.
std::string Pattern(std::size_t bytes, unsigned seed = 7) {
  std::string out(bytes, '\0');
  // Neighbouring bytes differ, so a swap inside a word shows. The i / 251 term keeps the 256-byte
  // cycle of i * 31 from repeating: with seed 7, byte 0 is 7 and byte 256 is 8, so a block in the
  // wrong place shows too.
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>((i * 31 + seed + i / 251) & 0xFF);
  return out;
}

TEST(SaveConversionTest, EveryTypeAndHomeFormGoesToTheCardAndBackByteForByte) {
  for (HomeSaveForm form : {HomeSaveForm::kConsole, HomeSaveForm::kMupen64plus}) {
    for (SaveType type : kTypes) {
      // A type known by kSize is left out here, because the file's own size may replace it; a
      // later test covers that.
      for (SaveTypeSource source : {SaveTypeSource::kHeader, SaveTypeSource::kCatalogue}) {
        const std::string home = Pattern(HomeSaveBytes(type, form));
        const ConvertedSave card = ConvertToCartridge({type, source}, form, home);
        ASSERT_TRUE(card.Ok()) << SaveTypeValue(type) << ": " << card.whyNot;
        EXPECT_EQ(card.bytes.size(), CartridgeSaveBytes(type)) << SaveTypeValue(type);
        // The old home file is needed as the fourth argument: a 4 Kbit EEPROM in the mupen64plus
        // form shrinks from 2,048 to 512 bytes on the card, and only the old file can give the
        // other 1,536 back. With an empty string they would come back as 0xFF.
        const ConvertedSave back = ConvertToHome({type, source}, form, card.bytes, home);
        ASSERT_TRUE(back.Ok()) << back.whyNot;
        EXPECT_EQ(back.bytes, home) << SaveTypeValue(type) << " " << HomeSaveFormValue(form);
        if (form == HomeSaveForm::kConsole) {
          EXPECT_EQ(card.bytes, home) << "the console's form is the card's";
        }
      }
    }
  }
}

TEST(SaveConversionTest, Mupen64plusKeepsEepromAt2048BytesAndSramAndFlashInReversedWords) {
  EXPECT_EQ(HomeSaveBytes(SaveType::kEeprom4k, HomeSaveForm::kMupen64plus), 2048u);
  EXPECT_EQ(HomeSaveBytes(SaveType::kEeprom4k, HomeSaveForm::kConsole), 512u);
  EXPECT_EQ(HomeSaveBytes(SaveType::kSram256k, HomeSaveForm::kMupen64plus), 32768u);

  // SRAM and FlashRAM: each 32-bit word reversed, the words in their places.
  for (SaveType type : {SaveType::kSram256k, SaveType::kSram768k, SaveType::kSram1m, SaveType::kFlash1m}) {
    std::string home = Pattern(CartridgeSaveBytes(type));
    // Eight known letters tell word sizes apart: reversing 32-bit words gives DCBAHGFE, while
    // 16-bit swaps would give BADCFEHG and 64-bit ones HGFEDCBA.
    home.replace(0, 8, "ABCDEFGH");
    const std::string card = CartridgeFormOf(type, HomeSaveForm::kMupen64plus, home);
    EXPECT_EQ(card.substr(0, 8), "DCBAHGFE") << SaveTypeValue(type);
    // The end of the file is checked as well, so a conversion that stops one word early fails.
    const std::string lastWord = home.substr(home.size() - 4);
    EXPECT_EQ(card.substr(card.size() - 4), std::string(lastWord.rbegin(), lastWord.rend()));
  }
  // EEPROM: the bytes in their order, the card's the first 512 or all 2,048.
  const std::string home = Pattern(2048);
  EXPECT_EQ(CartridgeFormOf(SaveType::kEeprom4k, HomeSaveForm::kMupen64plus, home), home.substr(0, 512));
  EXPECT_EQ(CartridgeFormOf(SaveType::kEeprom16k, HomeSaveForm::kMupen64plus, home), home);
}

// The card fills the first 512 of 2,048 home bytes. The other 1,536 come from the same positions
// of the old home file as far as it reaches, then 0xFF: an old file of 600 bytes gives 600 - 512 =
// 88, which leaves 1,448 to fill.
TEST(SaveConversionTest, A4KbitEepromComesHomePaddedWithTheHomeFilesOwnBytesOrFF) {
  // The two seeds differ, so each half of the result shows which file it came from.
  const std::string card = Pattern(512, 1);
  const std::string oldHome = Pattern(2048, 2);
  const std::string padded = HomeFormOf(SaveType::kEeprom4k, HomeSaveForm::kMupen64plus, card, oldHome);
  EXPECT_EQ(padded, card + oldHome.substr(512));
  EXPECT_EQ(HomeFormOf(SaveType::kEeprom4k, HomeSaveForm::kMupen64plus, card, ""), card + std::string(1536, '\xFF'));
  // A home file shorter than 2,048 bytes gives what it has, 0xFF after.
  EXPECT_EQ(HomeFormOf(SaveType::kEeprom4k, HomeSaveForm::kMupen64plus, card, oldHome.substr(0, 600)),
            card + oldHome.substr(512, 88) + std::string(1448, '\xFF'));
  // The console form is 512 bytes long, just as on the card, so nothing is padded and the old home
  // file plays no part.
  EXPECT_EQ(HomeFormOf(SaveType::kEeprom4k, HomeSaveForm::kConsole, card, oldHome), card);
}

TEST(SaveConversionTest, ATypeKnownOnlyFromASizeGivesWayToTheFilesOwnSize) {
  // The home save of 2,048 bytes named the type; the card's 512 bytes are a 4 Kbit EEPROM.
  const ConvertedSave home =
      ConvertToHome({SaveType::kEeprom16k, SaveTypeSource::kSize}, HomeSaveForm::kMupen64plus, Pattern(512), "");
  ASSERT_TRUE(home.Ok()) << home.whyNot;
  // The result carries the type that was really used, which here is not the one passed in.
  EXPECT_EQ(home.type, SaveType::kEeprom4k);
  EXPECT_EQ(home.bytes.size(), 2048u);
  // Nothing known: a mupen64plus EEPROM of either size keeps all of its 2,048 bytes.
  const ConvertedSave card = ConvertToCartridge({}, HomeSaveForm::kMupen64plus, Pattern(2048));
  ASSERT_TRUE(card.Ok());
  // Both EEPROM types take 2,048 bytes in this form, so the size cannot tell them apart. Cutting
  // to 512 would lose three quarters of a 16 Kbit save.
  EXPECT_EQ(card.bytes, Pattern(2048));
  // 131,072 bytes: FlashRAM or SRAM 1 Mbit, converted alike.
  const ConvertedSave flash = ConvertToCartridge({}, HomeSaveForm::kMupen64plus, Pattern(131072));
  ASSERT_TRUE(flash.Ok());
  EXPECT_EQ(flash.bytes, CartridgeFormOf(SaveType::kSram1m, HomeSaveForm::kMupen64plus, Pattern(131072)));
}

TEST(SaveConversionTest, ASizeThatFitsNoSaveTypeOrNotTheGamesIsRefusedWithBothFacts) {
  // Each cause is compared as a whole, so a change of wording, of the comma in the thousands or of
  // the source's name breaks a case here. An empty known type, or one from kSize, leaves the
  // game's type out of the message, since neither can contradict the file.
  const struct {
    const char* why;
    KnownSaveType known;
    HomeSaveForm form;
    std::size_t bytes;
    // The direction decides which sizes are valid: 2,048 bytes is a 4 Kbit save in the mupen64plus
    // home form, but a 16 Kbit one when it comes from the card.
    bool toCard;
    std::string cause;
  } cases[] = {
      {"an SRAM save for an EEPROM game",
       {SaveType::kEeprom4k, SaveTypeSource::kCatalogue},
       HomeSaveForm::kConsole,
       32768,
       true,
       "its size, 32,768 bytes, is that of SRAM 256 Kbit, but the game keeps EEPROM 4 Kbit (by the ROM catalogue; "
       "512 bytes)"},
      {"a 512-byte EEPROM where mupen64plus writes 2,048",
       {SaveType::kEeprom4k, SaveTypeSource::kHeader},
       HomeSaveForm::kMupen64plus,
       512,
       true,
       "its size, 512 bytes, is no save type's as mupen64plus keeps saves, but the game keeps EEPROM 4 Kbit "
       "(by the ROM's header; 2,048 bytes as mupen64plus keeps saves)"},
      {"a 16 Kbit card save for a 4 Kbit game",
       {SaveType::kEeprom4k, SaveTypeSource::kHeader},
       HomeSaveForm::kMupen64plus,
       2048,
       false,
       "its size, 2,048 bytes, is that of EEPROM 16 Kbit on the cartridge, but the game keeps EEPROM 4 Kbit (by the "
       "ROM's header; 512 bytes on the cartridge)"},
      {"a game without a save",
       {SaveType::kNone, SaveTypeSource::kCatalogue},
       HomeSaveForm::kConsole,
       512,
       true,
       "its size, 512 bytes, is of a battery save, but the game keeps no save (by the ROM catalogue)"},
      {"no save type's size",
       {},
       HomeSaveForm::kConsole,
       1000,
       false,
       "its size, 1,000 bytes, fits no save type on the cartridge (512 or 2,048 bytes: EEPROM; 32,768 or 98,304: "
       "SRAM; 131,072: SRAM 1 Mbit or FlashRAM)"},
      {"an odd size in the mupen64plus form",
       {SaveType::kSram256k, SaveTypeSource::kSize},
       HomeSaveForm::kMupen64plus,
       512,
       true,
       "its size, 512 bytes, fits no save type as mupen64plus keeps saves (2,048 bytes: EEPROM; 32,768 or 98,304: "
       "SRAM; 131,072: SRAM 1 Mbit or FlashRAM)"},
  };
  for (const auto& c : cases) {
    const std::string bytes = Pattern(c.bytes);
    const ConvertedSave result =
        c.toCard ? ConvertToCartridge(c.known, c.form, bytes) : ConvertToHome(c.known, c.form, bytes, "");
    EXPECT_EQ(result.whyNot, c.cause) << c.why;
    // A refusal hands back no bytes, so a caller has no partly converted save to write.
    EXPECT_TRUE(result.bytes.empty()) << c.why;
  }
}

TEST(HomeSaveFormTest, SettingValues) {
  // Case and surrounding spaces are ignored. An unknown name or an empty text gives nullopt rather
  // than a default form, so the caller has to choose one.
  EXPECT_EQ(ParseHomeSaveForm("console"), HomeSaveForm::kConsole);
  EXPECT_EQ(ParseHomeSaveForm(" Mupen64Plus "), HomeSaveForm::kMupen64plus);
  EXPECT_EQ(ParseHomeSaveForm("project64"), std::nullopt);
  EXPECT_EQ(ParseHomeSaveForm(""), std::nullopt);
  for (HomeSaveForm form : {HomeSaveForm::kConsole, HomeSaveForm::kMupen64plus}) {
    EXPECT_EQ(ParseHomeSaveForm(HomeSaveFormValue(form)), form);
  }
}

}  // namespace
}  // namespace cs
