/*
 * Builds a collection on disk in the constructor and deletes the whole tree in the destructor.
 * Each ROM shares its base name with its two files in ramDir, and the settings file is written
 * from the same places. All paths lie under root, so removing root is enough.
 */
#include "bench/support/list_collection.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/rom/rom_header.h"

namespace cs::bench {

ListCollection::ListCollection(const std::string& prefix, int count) : roms(count) {
  const Collection made = MakeCollection(prefix + "-" + std::to_string(count));
  root = made.root;
  places = made.places;
  for (int i = 0; i < count; ++i) {
    // Starting at 100000 keeps the numbers equally wide, so names sort in number order.
    const std::string base = "Game " + std::to_string(100000 + i);
    // The fields cycle with i: ROM 27 gets id "NB", country 'D' and, as a multiple of 3, swapped
    // order.
    const char id[2] = {'N', static_cast<char>('A' + i % 26)};
    const bool swapped = i % 3 == 0;
    WriteSparseFile(places.romDir + base + (swapped ? ".v64" : ".rom"),
                    RomHeader("GAME NUMBER " + std::to_string(i), id, "EJPDFEEI"[i % 8], swapped), 64 * kBytesPerMbit);
    WriteSparseFile(places.ramDir + base + ".eep", "x", 512);
    WriteSparseFile(places.ramDir + base + ".txt", "x", 1);
  }
  appDir = root + "app/";
  ::mkdir(appDir.c_str(), 0755);
  ini = appDir + "cshelf.ini";
  const std::string text =
      "[files]\r\nzipdir=" + places.zipDir + "\r\nromdir=" + places.romDir + "\r\nramdir=" + places.ramDir + "\r\n";
  WriteSparseFile(ini, text, text.size());
  emptyDir = root + "empty/";
  ::mkdir(emptyDir.c_str(), 0755);
}

ListCollection::~ListCollection() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(root, ec);
}

}  // namespace cs::bench
