#pragma once
// A ROM collection for the whole-process benchmarks of the list: ROMs of
// 64 Mbit (sparse) with a save and a note each in RamDir, and a settings
// file naming the places.
#include <string>

#include "bench/support/bench_support.h"

namespace cs::bench {

struct ListCollection {
  ListCollection(const std::string& prefix, int roms);
  ~ListCollection();
  ListCollection(const ListCollection&) = delete;
  ListCollection& operator=(const ListCollection&) = delete;

  int roms;
  Places places;
  std::string root;      // everything lies under it, ends in "/"
  std::string appDir;    // the working directory of a window started on it, holding the settings file
  std::string ini;       // appDir + "cshelf.ini"
  std::string emptyDir;  // a directory without ROMs
};

}  // namespace cs::bench
