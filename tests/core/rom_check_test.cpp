/*
 * Runs the ROM check on real images, rearranged, altered or cut short, and compares the byte
 * order, CIC variant and verdict it reports. Offsets are given in the console's view and mapped
 * into the file, so one set of cases serves all three orders. The boot code must be recognised
 * before the checksum can be judged, which is why damage there gives a different answer from
 * damage in the checksummed range. The last test covers the wording of results and needs no files.
 */
#include "core/rom/rom_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "core/rom/rom_files.h"
#include "core/text/fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

// Changes the byte that lies at bigEndianOffset in the console's view.
std::string WithByteChanged(std::string file, std::size_t bigEndianOffset, RomByteOrder order) {
  // Flipping one bit guarantees a different byte, whatever was there.
  file[FileOffsetOf(bigEndianOffset, order)] ^= 0x01;
  return file;
}

class RomCheckTest : public testing::Test {
 protected:
  // Writes the bytes to a file and checks it. An empty result, which is how a cancelled check
  // answers, fails the test here, and a default RomCheck stands in so that the caller's comparison
  // can still run.
  RomCheck CheckFile(const std::string& name, const std::string& bytes) {
    const std::string path = tmp / name;
    test::WriteFile(path, bytes);
    const std::optional<RomCheck> check = CheckRomFile(path);
    EXPECT_TRUE(check);
    return check.value_or(RomCheck{});
  }
  test::TempDir tmp;
};

constexpr RomByteOrder kOrders[] = {RomByteOrder::kBigEndian, RomByteOrder::kByteSwapped, RomByteOrder::kLittleEndian};

TEST_F(RomCheckTest, RealRomsCheckOkInEveryByteOrderAndBadWhenTheChecksummedRangeChanges) {
  const char* roms[] = {"CPUADD.N64", "FrameBufferCPU32BPP640X480.N64", "LongShotSTEREOALAWRDP.N64"};
  for (const char* rom : roms) {
    const std::string original = test::ReadFile(test::PublicDomainRomDir() + rom);
    for (RomByteOrder order : kOrders) {
      SCOPED_TRACE(std::string(rom) + " " + std::string(ByteOrderWord(order)));
      const std::string file = test::InByteOrder(original, order);
      const RomCheck ok{order, CicVariant::k6102, ChecksumVerdict::kOk};
      EXPECT_EQ(CheckFile("rom.z64", file), ok);
      // Inside the checksummed range: first and last byte and one between.
      for (std::size_t offset : {kChecksummedOffset, kChecksummedOffset + 0x12345, kChecksummedEnd - 1}) {
        // The variant stays 6102 because the boot code is untouched; only the verdict changes.
        const RomCheck bad{order, CicVariant::k6102, ChecksumVerdict::kBad};
        EXPECT_EQ(CheckFile("rom.z64", WithByteChanged(file, offset, order)), bad) << offset;
      }
      // Outside it: the name in the header, and past the first MiB.
      EXPECT_EQ(CheckFile("rom.z64", WithByteChanged(file, 0x20, order)), ok);
      // An image that ends with the range has no byte beyond it to change.
      if (file.size() > kChecksummedEnd) {
        // kChecksummedEnd is exclusive: the byte before it counts, as tested above, and this one
        // does not.
        EXPECT_EQ(CheckFile("rom.z64", WithByteChanged(file, kChecksummedEnd, order)), ok);
        // The first byte of the last word. In a little-endian file it maps to the file's final
        // byte, still inside the image.
        EXPECT_EQ(CheckFile("rom.z64", WithByteChanged(file, file.size() - 4, order)), ok);
      }
      // A changed stored checksum no longer matches.
      const RomCheck bad{order, CicVariant::k6102, ChecksumVerdict::kBad};
      // The stored checksums are two 32-bit words, so offset 7 is the last of their eight bytes.
      EXPECT_EQ(CheckFile("rom.z64", WithByteChanged(file, kChecksumOffset + 7, order)), bad);
    }
  }
}

TEST_F(RomCheckTest, EveryPublicDomainRomChecksOkInEveryByteOrder) {
  std::vector<std::string> roms;
  for (const auto& entry : std::filesystem::directory_iterator(test::PublicDomainRomDir())) {
    const std::string name = entry.path().filename().string();
    // The second field between dots is the extension, "N64" for "CPUADD.N64"; a name with a
    // further dot would be judged by its middle part.
    if (IsRomImageExtension(GetField(name, '.', 2))) roms.push_back(name);
  }
  // Without the count, an empty or incomplete folder would let the loop pass unnoticed. It has to
  // change along with the set of ROMs.
  ASSERT_EQ(roms.size(), 10u);
  for (const std::string& rom : roms) {
    const std::string original = test::ReadFile(test::PublicDomainRomDir() + rom);
    for (RomByteOrder order : kOrders) {
      SCOPED_TRACE(rom + " " + std::string(ByteOrderWord(order)));
      EXPECT_EQ(CheckFile("rom.z64", test::InByteOrder(original, order)),
                (RomCheck{order, CicVariant::k6102, ChecksumVerdict::kOk}));
    }
  }
}

TEST_F(RomCheckTest, ChangedBootCodeOrTooShortAFileGivesNoVerdict) {
  const std::string original = test::ReadFile(test::PublicDomainRomDir() + "CPUADD.N64");
  for (RomByteOrder order : kOrders) {
    SCOPED_TRACE(ByteOrderWord(order));
    const std::string file = test::InByteOrder(original, order);
    // Offset 0x800 lies in the boot code, so no variant matches and the checksum is not judged at
    // all.
    EXPECT_EQ(CheckFile("rom.n64", WithByteChanged(file, 0x800, order)),
              (RomCheck{order, CicVariant::kUnknown, ChecksumVerdict::kUnknownBootCode}));
    // One word short of the range, but with the boot code whole: the variant is still recognised.
    // Cutting four bytes keeps whole words, which the little-endian form needs.
    EXPECT_EQ(CheckFile("rom.n64", file.substr(0, kChecksummedEnd - 4)),
              (RomCheck{order, CicVariant::k6102, ChecksumVerdict::kTooShort}));
    // This file is too short for the range as well, yet the incomplete boot code decides the
    // verdict.
    EXPECT_EQ(CheckFile("rom.n64", file.substr(0, kBootCodeEnd - 1)),
              (RomCheck{order, CicVariant::kUnknown, ChecksumVerdict::kUnknownBootCode}));
  }
  EXPECT_EQ(CheckFile("empty.z64", ""),
            (RomCheck{RomByteOrder::kUnknown, CicVariant::kUnknown, ChecksumVerdict::kUnknownBootCode}));
}

TEST_F(RomCheckTest, AFileWithoutAnOrderMarkIsCheckedByTheMarkAtOffsetOne) {
  const std::string original = test::ReadFile(test::PublicDomainRomDir() + "CPUADD.N64");
  // The order is reported as kUnknown although the image is read correctly: the check reports what
  // the mark says, not the order it fell back to. Byte 0 is outside the checksummed range, so the
  // verdict stays ok.
  const RomCheck ok{RomByteOrder::kUnknown, CicVariant::k6102, ChecksumVerdict::kOk};
  std::string bigEndian = original;
  bigEndian[0] = 0x00;  // no mark left; offset 1 (0x37) still reads as big-endian
  EXPECT_EQ(CheckFile("rom.rom", bigEndian), ok);
  std::string swapped = test::InByteOrder(original, RomByteOrder::kByteSwapped);
  swapped[0] = 0x00;  // no mark left; offset 1 (0x80) still reads as byte-swapped
  EXPECT_EQ(CheckFile("rom.v64", swapped), ok);
}

// Both must throw; an empty result would look like a cancelled check.
TEST_F(RomCheckTest, AMissingFileOrADirectoryIsAFileError) {
  EXPECT_THROW(CheckRomFile(tmp / "missing.z64"), FileSystemError);
  EXPECT_THROW(CheckRomFile(tmp.MakeDir("dir.z64")), FileSystemError);
}

TEST_F(RomCheckTest, ACancelledCheckGivesNothing) {
  test::WriteFile(tmp / "rom.z64", test::ReadFile(test::PublicDomainRomDir() + "CPUADD.N64"));
  std::stop_source stop;
  // Stopped before the check starts, so the result does not depend on timing.
  stop.request_stop();
  EXPECT_FALSE(CheckRomFile(tmp / "rom.z64", stop.get_token()));
}

// Three verdicts share the word "unknown"; the window line tells them apart, and names the CIC
// except where the boot code is unknown.
TEST(RomCheckText, WordsAndWindowLines) {
  const struct {
    RomCheck check;
    const char* word;
    const char* line;
  } cases[] = {
      {{RomByteOrder::kBigEndian, CicVariant::k6102, ChecksumVerdict::kOk}, "ok", "CIC 6102, checksum ok"},
      {{RomByteOrder::kBigEndian, CicVariant::k6105, ChecksumVerdict::kBad}, "bad", "CIC 6105, checksum BAD"},
      {{RomByteOrder::kBigEndian, CicVariant::kUnknown, ChecksumVerdict::kUnknownBootCode},
       "unknown",
       "unknown boot code"},
      {{RomByteOrder::kBigEndian, CicVariant::k8303, ChecksumVerdict::kNoRule},
       "unknown",
       "CIC 8303, checksum unknown"},
      {{RomByteOrder::kBigEndian, CicVariant::k6102, ChecksumVerdict::kTooShort},
       "unknown",
       "CIC 6102, too short to check"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChecksumVerdictWord(c.check.verdict), c.word);
    EXPECT_EQ(RomCheckText(c.check), c.line);
  }
}

}  // namespace
}  // namespace cs
