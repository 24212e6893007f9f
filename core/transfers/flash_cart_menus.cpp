/*
 * Compares whole names in any letter case, so a path with a directory in front matches nothing:
 * callers pass the bare file name.
 */
#include "core/transfers/flash_cart_menus.h"

#include <algorithm>
#include <array>

#include "core/text/fields.h"

namespace cs {

bool IsFlashCartMenuName(std::string_view fileName) {
  static constexpr std::array<std::string_view, 5> kMenus{"sc64menu.n64", "menu.bin", "OS64.v64", "OS64P.v64",
                                                          "N64FlashcartMenu.n64"};
  return std::any_of(kMenus.begin(), kMenus.end(),
                     [fileName](std::string_view menu) { return EqualsIgnoringCase(fileName, menu); });
}

}  // namespace cs
