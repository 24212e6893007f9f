/*
 * Checks how ReadSetting and WriteSetting treat real files, comparing the value read as well as
 * the exact bytes left on disk. The raw comparison matters because a write also changes the ends
 * of lines it was not asked to edit, which reading a value would not show. A table holds the line
 * rules and runs a read, then a write, on the same content. Later tests cover refusals, where an
 * exception has to come with an untouched file. Where rights matter, the calls stand in a block of
 * their own and the file is checked after it.
 */
#include "core/settings/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform/errors.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using namespace std::string_literals;
using test::ReadFile;
using test::WriteFile;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Must stay above ini: members are initialized in order of declaration, and ini's initializer
  // uses tmp.
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
  for (const char* key : {"zipdir", "romdir", "ramdir"}) EXPECT_EQ(ReadSetting(ini, "Files", key, "c:\\"), "c:\\");
  EXPECT_FALSE(test::Exists(ini));
}

TEST_F(SettingsFileTest, WritingTheThreeKeysIntoAMissingFileGivesFourCrLfLines) {
  WriteSetting(ini, "Files", "zipdir", "e:\\");
  WriteSetting(ini, "Files", "romdir", "C:\\roms\\");
  WriteSetting(ini, "Files", "ramdir", "C:\\ram\\");
  // The first write makes the header, in lower case although "Files" was passed. The next two find
  // that section and add at its end, so the lines stand in call order.
  EXPECT_EQ(ReadFile(ini), "[files]\r\nzipdir=e:\\\r\nromdir=C:\\roms\\\r\nramdir=C:\\ram\\\r\n");
  EXPECT_EQ(ReadSetting(ini, "Files", "romdir", "x"), "C:\\roms\\");
}

// One file content, what reading "key" gives, and the whole file after writing "key" = "NEW".
struct EditCase {
  const char* what;
  std::string before;
  std::string key;
  // "DEF" here means the key was not found; an empty string means it was found without a value.
  std::string read;  // with default "DEF"
  std::string after;
};

TEST_F(SettingsFileTest, ReadsAndRewritesAsTheLineRulesSay) {
  // A missing key goes to the end of the first matching section, even if a later section of that
  // name holds it. Line ends are CR LF, LF or a lone CR, and a write turns them into CR LF:
  // "[files]\r\nzipdir=A\rromdir=B\nramdir=C" is four lines and comes back with four CR LF. In
  // "\r\n\r\r" the pair counts once and each further CR ends an empty line. The binary row needs
  // the s suffix on its literals, as a std::string made from a plain literal would end at the \0.
  const EditCase cases[] = {
      {"blanks around key and value", "[Files]\r\n ZIPDIR = E:\\ \r\n", "zipdir", "E:\\", "[Files]\r\nzipdir=NEW\r\n"},
      {"header followed by a blank is no header", "[files] \r\nzipdir=E\r\n", "zipdir", "DEF",
       "[files] \r\nzipdir=E\r\n[files]\r\nzipdir=NEW\r\n"},
      {"header after a blank is no header", " [files]\r\nzipdir=E\r\n", "zipdir", "DEF",
       " [files]\r\nzipdir=E\r\n[files]\r\nzipdir=NEW\r\n"},
      {"key of another section", "[files]\r\nromdir=C:\\roms\\\r\n[other]\r\nzipdir=E:\\\r\n", "zipdir", "DEF",
       "[files]\r\nromdir=C:\\roms\\\r\nzipdir=NEW\r\n[other]\r\nzipdir=E:\\\r\n"},
      {"blank before [ does not end the section", "[files]\r\n [other]\r\nzipdir=E\r\n", "zipdir", "E",
       "[files]\r\n [other]\r\nzipdir=NEW\r\n"},
      {"empty line passed over", "[files]\r\n\r\nzipdir=E\r\n", "zipdir", "E", "[files]\r\n\r\nzipdir=NEW\r\n"},
      {"key without =", "[files]\r\nramdir\r\nx=1\r\n", "ramdir", "", "[files]\r\nramdir=NEW\r\nx=1\r\n"},
      {"value cut at the second =", "[files]\r\nramdir=C:\\a=b\\\r\n", "ramdir", "C:\\a", "[files]\r\nramdir=NEW\r\n"},
      {"first of two sections", "[files]\r\nzipdir=A\r\n[files]\r\nzipdir=B\r\n", "zipdir", "A",
       "[files]\r\nzipdir=NEW\r\n[files]\r\nzipdir=B\r\n"},
      {"first of two keys", "[files]\r\nzipdir=A\r\nzipdir=B\r\n", "zipdir", "A",
       "[files]\r\nzipdir=NEW\r\nzipdir=B\r\n"},
      {"key in the second of two sections only", "[files]\r\nx=1\r\n[files]\r\nzipdir=B\r\n", "zipdir", "DEF",
       "[files]\r\nx=1\r\nzipdir=NEW\r\n[files]\r\nzipdir=B\r\n"},
      {"longer key does not match", "[files]\r\nzipdir2=x\r\n", "zipdir", "DEF",
       "[files]\r\nzipdir2=x\r\nzipdir=NEW\r\n"},
      {"key given in upper case", "[files]\r\nzipdir=A\r\n", "ZIPDIR", "A", "[files]\r\nzipdir=NEW\r\n"},
      {"LF line ends", "; note\n[files]\nzipdir=A\nromdir=B\n", "romdir", "B",
       "; note\r\n[files]\r\nzipdir=A\r\nromdir=NEW\r\n"},
      {"lone CR line ends", "[files]\rzipdir=A\r", "zipdir", "A", "[files]\r\nzipdir=NEW\r\n"},
      {"mixed ends, no final end", "[files]\r\nzipdir=A\rromdir=B\nramdir=C", "ramdir", "C",
       "[files]\r\nzipdir=A\r\nromdir=B\r\nramdir=NEW\r\n"},
      {"insert at the end of a last section without final end", "[files]\r\nzipdir=A", "romdir", "DEF",
       "[files]\r\nzipdir=A\r\nromdir=NEW\r\n"},
      {"CR LF CR gives an empty line", "[files]\r\n\r\rzipdir=A\r\n", "zipdir", "A",
       "[files]\r\n\r\n\r\nzipdir=NEW\r\n"},
      {"empty file", "", "zipdir", "DEF", "[files]\r\nzipdir=NEW\r\n"},
      {"header directly followed by another header", "[files]\r\n[files]\r\nzipdir=x\r\n", "zipdir", "DEF",
       "[files]\r\nzipdir=NEW\r\n[files]\r\nzipdir=x\r\n"},
      {"binary bytes carried along", "[files]\r\n\0\x01\xff=\x80\r\nzipdir=A\r\n"s, "zipdir", "A",
       "[files]\r\n\0\x01\xff=\x80\r\nzipdir=NEW\r\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces what the case before left, as the cases share one path.
    WriteFile(ini, c.before);
    EXPECT_EQ(ReadSetting(ini, "Files", c.key, "DEF"), c.read);
    EXPECT_EQ(ReadFile(ini), c.before) << "reading changed the file";
    // The read has to come first, since this write destroys the content it is checked against.
    WriteSetting(ini, "Files", c.key, "NEW");
    EXPECT_EQ(ReadFile(ini), c.after);
  }
}

// Earlier versions for Windows wrote the values in the system's code page:
// there a value that is not UTF-8 reads as Windows-1252, elsewhere its bytes
// are the value (a POSIX name may be any bytes). UTF-8 is UTF-8 everywhere.
TEST_F(SettingsFileTest, AnOldValueThatIsNotUtf8ReadsAsWindows1252OnWindows) {
  // The two values differ in encoding on purpose: the choice falls for each value, not for the
  // file. In Windows-1252 the bytes E9, 96 and 80 are é, an en dash and €, while the second value
  // is valid UTF-8 and must come back unchanged beside it.
  WriteFile(ini, "[Files]\r\nromdir=c:\\Spiele\\Pok\xE9mon \x96 \x80\\\r\nzipdir=e:\\Pokémon ポケモン\\\r\n");
  EXPECT_EQ(ReadSetting(ini, "Files", "romdir", ""),
            test::kWindows ? "c:\\Spiele\\Pokémon – €\\" : "c:\\Spiele\\Pok\xE9mon \x96 \x80\\");
  EXPECT_EQ(ReadSetting(ini, "Files", "zipdir", ""), "e:\\Pokémon ポケモン\\");
}

TEST_F(SettingsFileTest, ValueBlanksAreStoredButNotReadBack) {
  WriteSetting(ini, "files", "romdir", "  /roms/  ");
  EXPECT_EQ(ReadFile(ini), "[files]\r\nromdir=  /roms/  \r\n");
  EXPECT_EQ(ReadSetting(ini, "files", "romdir", "x"), "/roms/");
}

TEST_F(SettingsFileTest, VeryLongLinesAndBinaryContentAreReadWithoutHarm) {
  std::string junk(2'000'000, 'x');
  // 997 is odd, so its multiples pass through every remainder of 256: i = 997 gives 229, and zero,
  // CR and LF turn up too. The junk is therefore several long lines with binary bytes in them, not
  // a single one.
  for (std::size_t i = 0; i < junk.size(); i += 997) junk[i] = static_cast<char>(i % 256);
  // The line break after the junk is needed, as a header counts only at the very start of a line.
  WriteFile(ini, junk + "\r\n[files]\r\nzipdir=" + std::string(100'000, 'z') + "\r\n");
  EXPECT_EQ(ReadSetting(ini, "Files", "zipdir", "DEF"), std::string(100'000, 'z'));
  WriteSetting(ini, "Files", "zipdir", "short");
  EXPECT_EQ(ReadSetting(ini, "Files", "zipdir", "DEF"), "short");
}

TEST_F(SettingsFileTest, LineBreakInAValueIsRefusedAndTheFileKept) {
  WriteFile(ini, "[files]\nzipdir=A\n");
  // A stored line break would split the value when the file is next read: the first one would add
  // a section header "[evil]". A single CR at the end is refused too, because a lone CR ends a
  // line.
  for (const char* value : {"x\r\n[evil]", "x\ny", "x\r"}) {
    EXPECT_THROW(WriteSetting(ini, "Files", "zipdir", value), FileSystemError);
    // The LF ends make this strict: even a rewrite that kept the value would show as CR LF.
    EXPECT_EQ(ReadFile(ini), "[files]\nzipdir=A\n");
  }
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileByteForByte) {
  CS_POSIX_ONLY("a directory without write permission is a mode; the read-only attribute does not lock a directory");
  const std::string dir = tmp.MakeDir("locked");
  const std::string file = dir + "cshelf.ini";
  // LF ends and no final line end, both of which a rewrite would change, so the comparison at the
  // end also notices one that kept the values.
  const std::string old = "[Files]\nzipdir=A\n; keep me";
  WriteFile(file, old);
  test::OpenToEveryone({tmp.Path(), file});
  test::SetMode(dir, 0555);
  {
    // Root is not held back by mode bits, so the write is tried as an ordinary user, and only
    // within this block.
    test::AsUnprivilegedUser user;
    EXPECT_THROW(WriteSetting(file, "Files", "zipdir", "B"), FileSystemError);
  }
  test::SetMode(dir, 0755);
  EXPECT_EQ(ReadFile(file), old);
}

TEST_F(SettingsFileTest, UnreadableFileThrowsInsteadOfGivingTheDefault) {
  WriteFile(ini, "[files]\nzipdir=A\n");
  test::OpenToEveryone({tmp.Path()});
  {
    const test::UnreadableFiles unreadable({ini});
    // Returning "DEF" would make a file that cannot be read look like one that does not exist.
    EXPECT_THROW(ReadSetting(ini, "Files", "zipdir", "DEF"), FileSystemError);
    // Writing keeps the other lines, so it depends on reading them first; taking the file for
    // empty would lose them.
    EXPECT_THROW(WriteSetting(ini, "Files", "zipdir", "B"), FileSystemError);
  }
  EXPECT_EQ(ReadFile(ini), "[files]\nzipdir=A\n");
}

TEST_F(SettingsFileTest, DirectoryInPlaceOfTheFileReadsAsMissing) {
  tmp.MakeDir("cshelf.ini");
  EXPECT_EQ(ReadSetting(ini, "Files", "zipdir", "DEF"), "DEF");
  // Reading takes the directory for a missing file, but writing cannot put a file in its place and
  // has to report that.
  EXPECT_THROW(WriteSetting(ini, "Files", "zipdir", "B"), FileSystemError);
}

TEST(SettingsWriteRightsTest, OnlyAFileTheUserMayWriteIsRewritten) {
  const std::string old = "[files]\r\nzipdir=A\r\n";
  const struct {
    const char* what;
    unsigned mode;
    bool written;
    bool posixOnly;  // Windows has the read-only attribute, no mode without reading
  } cases[] = {
      {"writable", 0666, true, false},
      {"read-only", 0444, false, false},
      {"no rights at all", 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (test::kWindows && c.posixOnly) continue;
    // A new directory for each case, so no file with reduced rights is left in the way of the next
    // WriteFile.
    test::TempDir tmp;
    const std::string ini = tmp / "cshelf.ini";
    WriteFile(ini, old);
    // The directory is open, so only the file's own rights can refuse the write.
    test::OpenToEveryone({tmp.Path()});
    // Set last, after the content is written. With 0444 in an open directory, replacing the file
    // by a rename would be allowed by the system, so the refusal has to come from the file's own
    // mode.
    test::SetMode(ini, c.mode);
    {
      test::AsUnprivilegedUser user;
      if (c.written) {
        WriteSetting(ini, "Files", "zipdir", "B");
      } else {
        EXPECT_THROW(WriteSetting(ini, "Files", "zipdir", "B"), FileSystemError);
      }
    }
    EXPECT_EQ(ReadFile(ini), c.written ? "[files]\r\nzipdir=B\r\n" : old);
    // This matters for the rewritten file as well: one created anew under the common umask 022
    // would have 0644 instead of 0666.
    EXPECT_EQ(test::ModeOf(ini), c.mode) << "the file keeps its rights";
  }
}

}  // namespace
}  // namespace cs
