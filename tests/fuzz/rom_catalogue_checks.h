#pragma once
// The ROM catalogue on any content: parsing never fails and never hangs on
// RefMD5 chains or cycles, every entry is found by its MD5, every entry
// with a checksum pair is found by it, the image's MD5 chooses its own
// entry where the entries of the pair disagree, and a shared name is the
// beginning of every name of the pair.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/rom/rom_catalogue.h"
#include "tests/fuzz/fuzz_support.h"

namespace cs::fuzz {

inline void CheckRomCatalogue(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cs::RomCatalogue catalogue = cs::RomCatalogue::Parse(text);
  std::size_t sections = 0;
  for (const char c : text) sections += c == '[';
  Check(catalogue.Size() <= sections, "more entries than sections");
  Check(cs::RomCatalogue::Parse(text).Size() == catalogue.Size(), "two parses of one text differ");
  for (const cs::CatalogueEntry& entry : catalogue.Entries()) {
    Check(catalogue.FindByMd5(entry.md5) == &entry, "an entry is not found by its MD5");
    if (!entry.checksums) continue;
    bool asked = false;
    const auto facts = catalogue.LookUp(*entry.checksums, [&] {
      asked = true;
      return std::optional<cs::Md5Digest>(entry.md5);
    });
    Check(facts.has_value(), "an entry is not found by its checksum pair");
    if (asked) {
      Check(facts->saveType == entry.saveType, "the MD5 did not choose its own entry's save kind");
      Check(facts->name == entry.goodName, "the MD5 did not choose its own entry's name");
    } else {
      Check(!entry.saveType || facts->saveType == entry.saveType, "agreeing entries gave another save kind");
      Check(std::string_view(entry.goodName).substr(0, facts->name.size()) == facts->name,
            "the shared name does not begin the entry's name");
    }
  }
}

}  // namespace cs::fuzz
