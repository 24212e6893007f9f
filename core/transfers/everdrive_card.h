#pragma once
// The EverDrive 64's menu keeps one save per base name for the whole card
// (ED64/gamedata/<base>.eep), whichever folder the ROM lies in, so two ROMs of
// one base name in two folders would play on one save.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace cs {

// The ROM files of base (ASCII case ignored) on the EverDrive card that holds
// romDir, in folders other than romDir, as paths. Folders the walk cannot
// read are passed over; it goes at most kEverDriveSearchDepth folders deep.
std::vector<std::string> EverDriveRomsSharingSave(const std::string& romDir, const std::string& base);

// The base names (ASCII lower case) of every ROM on that card outside romDir,
// from one walk, for a question asked of many ROMs at once.
std::set<std::string> EverDriveRomBasesOutside(const std::string& romDir);

inline constexpr int kEverDriveSearchDepth = 8;

// What the report of a transfer to an EverDrive card tells of each save put there.
inline constexpr const char* kEverDriveLastGameNote =
    "put on the card; the EverDrive writes the save of the game played last back from the cartridge's memory when "
    "it starts next, so if that game was this one, start another game first or this save is overwritten";

}  // namespace cs
