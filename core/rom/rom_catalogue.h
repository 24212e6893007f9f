#pragma once
// The ROM catalogue of the emulator world (mupen64plus.ini): one section per
// image, named by the MD5 of the image in big-endian order, with its name
// ("GoodName"), the header's two checksums ("CRC"), the save kind and the
// accessories it uses; "RefMD5" names an entry whose fields this one takes
// where it has none of its own. The file comes from outside the program and
// is parsed as hostile input: anything it cannot use is passed over.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/rom/boot_code.h"
#include "core/rom/md5.h"
#include "core/saves/save_type.h"

namespace cs {

// One section, its RefMD5 already followed.
struct CatalogueEntry {
  Md5Digest md5{};
  std::string goodName;
  std::optional<HeaderChecksums> checksums;
  std::optional<SaveType> saveType;  // nullopt: the entry says nothing ("None" is SaveType::None)
  std::optional<unsigned> players;
  std::optional<bool> rumble;
  std::optional<bool> controllerPak;  // "Mempak"
};

// What the catalogue tells of one image.
struct CatalogueFacts {
  std::string name;  // empty when the entries of its checksum pair share no name
  std::optional<SaveType> saveType;
  std::optional<unsigned> players;
  std::optional<bool> rumble;
  std::optional<bool> controllerPak;
  bool operator==(const CatalogueFacts&) const = default;
};

class RomCatalogue {
 public:
  // Never fails: lines and values it cannot read are left out.
  static RomCatalogue Parse(std::string_view text);

  std::size_t Size() const { return entries_.size(); }
  const std::vector<CatalogueEntry>& Entries() const { return entries_; }
  const CatalogueEntry* FindByMd5(const Md5Digest& md5) const;

  // The facts of the image whose header holds these checksums; nullopt when
  // no entry has them. Where the entries of the pair name different save
  // kinds, imageMd5 is asked for the MD5 of the big-endian image (it reads
  // the whole image, so it is asked for nothing else), and that entry
  // answers; nullopt from it, or an MD5 of no entry of the pair, leaves the
  // kind unknown. Otherwise each fact is the one the entries that state it
  // agree on, and the name is the part every entry's name begins with.
  using ImageMd5 = std::function<std::optional<Md5Digest>()>;
  std::optional<CatalogueFacts> LookUp(HeaderChecksums checksums, const ImageMd5& imageMd5) const;

  // The bytes the catalogue holds on the heap, for the benchmark's report.
  std::size_t HeapBytes() const;

  struct Md5Hash {
    std::size_t operator()(const Md5Digest& md5) const;
  };
  struct PairHash {
    std::size_t operator()(std::uint64_t key) const;
  };

 private:
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  std::vector<CatalogueEntry> entries_;
  std::unordered_map<Md5Digest, std::uint32_t, Md5Hash> byMd5_;
  // Entry numbers sorted by checksum pair; each pair maps to its run.
  std::vector<std::uint32_t> byChecksumsOrder_;
  std::unordered_map<std::uint64_t, Range, PairHash> byChecksums_;
};

// The part every name begins with, cut back to whole words and bracket
// groups ("GoldenEye 007 (U) [!]" and "GoldenEye 007 (U) [b1]" share
// "GoldenEye 007 (U)"); empty when they share no word.
std::string SharedNamePart(const std::vector<std::string_view>& names);

}  // namespace cs
