#pragma once
// File listings by pattern list: "*" any run, "?" one character, ">" at the
// end of a pattern one extension (a run without a "."), patterns separated by
// ";", names matched without regard to ASCII case. Directories
// and hidden or system files are never listed; names come sorted ascending
// without regard to case.
//
// A pattern may quote a character with a preceding "/" (a byte no file name
// can hold on any platform): "/*", "/?", "/;", "/>" and "//" stand for the
// character itself. Patterns built from a file's base name go through
// LiteralPattern so that a name holding "*", "?" or ";" matches only itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// text with every pattern character quoted, so it matches itself only.
std::string LiteralPattern(std::string_view text);

// The pattern of the files of one base name: the base, ".", and one
// extension. "Dr. Mario 64 (USA)" takes "Dr. Mario 64 (USA).eep", never
// "Dr. Mario 64 (USA).old.eep", which is a file of the base "Dr. Mario 64 (USA).old".
std::string FileSetPattern(std::string_view base);

// True when name matches the one pattern (without regard to ASCII case).
bool MatchesPattern(std::string_view name, std::string_view pattern);

// True when name matches at least one pattern of the list; an empty pattern matches nothing.
bool MatchesPatternList(std::string_view name, std::string_view patternList);

// The listing of dir (a directory value ending in the separator) with
// patternList, read afresh. Throws FileSystemError when dir is missing.
std::vector<std::string> ListFiles(const std::string& dir, std::string_view patternList);

// The same names in the order the directory gives them, for a caller that
// puts them in an order of its own.
std::vector<std::string> ListFilesUnordered(const std::string& dir, std::string_view patternList);

// The same listing for the files of one ROM, the file romName ("x.rom", or a
// bare base name). On a case-sensitive file system two names can differ only
// in letter case ("x.rom" beside "X.ROM"): of each such run only one name is
// kept, romName itself, else the one whose base is romName's byte for byte,
// else the first of the run (each of them would reach the same file on a disk
// that ignores case). So each of two ROMs whose names differ only in case
// keeps its own files, and a file set never holds two names that would land
// on one target.
std::vector<std::string> ListFileSet(const std::string& dir, std::string_view patternList, std::string_view romName);

// Names of the sub-directories of dir that are not hidden or system, sorted
// ascending without regard to case. Throws FileSystemError when dir is missing.
std::vector<std::string> ListSubdirectories(const std::string& dir);

// ListFilesUnordered(dir, patternList) and ListSubdirectories(dir) from one
// reading of dir, for a start-up that shows both of the ROM directory.
struct FilesAndSubdirectories {
  std::vector<std::string> files;
  std::vector<std::string> subdirectories;
};
FilesAndSubdirectories ListFilesAndSubdirectories(const std::string& dir, std::string_view patternList);

// One reading of a directory that answers many base-name queries, for a list
// fill: its answers equal per-ROM listings of the directory as it was read.
class DirectorySnapshot {
 public:
  // Throws FileSystemError when dir is missing.
  explicit DirectorySnapshot(const std::string& dir);

  const std::string& Dir() const { return dir_; }

  // Names of the plain, visible files whose name is base, a "." and one
  // extension (base compared literally, without regard to case), sorted as a
  // listing: what FileSetPattern(base) lists.
  std::vector<std::string> FilesOfBase(std::string_view base) const;
  // The same names as views into the snapshot, in views (emptied first): a
  // scan asks once per ROM and keeps one vector for all of them.
  void FileViewsOfBase(std::string_view base, std::vector<std::string_view>& views) const;

  // Names matching patternList, sorted as a listing.
  std::vector<std::string> FilesMatching(std::string_view patternList) const;

  // A scan asks FilesOfBase for one base per ROM, in the order of the ROM
  // directory's listing, and the index memory of each lies far from the
  // last: every query would wait for memory three times over (bucket,
  // entries, names). Each step here asks the processor for the memory of the
  // next without waiting for it, so a scan that takes step 0 for the base
  // kPrefetchSteps ROMs ahead, step 1 one ROM nearer and so on finds the
  // memory at hand while the system opens and reads each ROM. (Reading the
  // ROMs in the index's order instead measured slower: the system's own
  // memory of the files is laid out in the order of the listing.) Changes no
  // answer.
  // The key of a base that Prefetch takes, made once per base.
  static constexpr int kPrefetchSteps = 3;
  static std::uint64_t PrefetchKey(std::string_view base);
  void Prefetch(std::uint64_t baseKey, int step) const;

 private:
  struct Entry {
    std::uint64_t baseHash;  // of the lower-cased text before the last "."
    std::uint32_t offset;    // the name is names_[offset, offset + size)
    std::uint16_t size;      // a file name never holds 64 KiB
    std::uint16_t baseSize;  // of the text before the last "."
  };
  std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.offset, entry.size);
  }
  std::size_t BucketOf(std::uint64_t baseHash) const;

  std::string dir_;
  // The plain visible files, one name after another as they were read (32
  // bits count the bytes of any directory's names).
  std::string names_;
  // Names holding a "." first, grouped by the bucket of their base hash; then those without one.
  std::vector<Entry> entries_;
  // Bucket b holds entries_[bucketStart_[b], bucketStart_[b + 1]); a power of
  // two of buckets, about one per name, so a query looks at a name or two.
  std::vector<std::uint32_t> bucketStart_;
  int bucketBits_ = 1;
};

}  // namespace cs
