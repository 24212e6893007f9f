#pragma once
// The menu programs flash carts load from the card's root. They are no game
// of the collection: the zip list marks them and no delete ever removes one,
// or the cart would not start.
#include <string_view>

namespace cs {

// True for the file name of a flash cart's menu program, in any letter case:
// "sc64menu.n64" (SummerCart64), "menu.bin" (64drive), "OS64.v64" and
// "OS64P.v64" (EverDrive 64 and EverDrive 64 X), "N64FlashcartMenu.n64" (the
// same menu built for emulators).
bool IsFlashCartMenuName(std::string_view fileName);

// What the zip list tells of such a file.
inline constexpr const char* kFlashCartMenuHint = "the flash cart's menu program: Delete and Delete all keep it";

}  // namespace cs
