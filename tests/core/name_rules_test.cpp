/*
 * Runs one table of names through the check for file names and the check for base names. In the
 * table, the two differ only for names that end in a ROM extension, in either case: good as a file
 * name, refused as a base.
 */
#include "core/rom/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

TEST(NameRules, RefusesNamesThatAreNoSingleWindowsAndPosixName) {
  using namespace std::string_literals;
  const struct {
    // A std::string, because the row with a zero byte has length 3; as a C string it would end
    // after "a", which is an acceptable name.
    std::string name;
    bool file;
    bool base;
  } cases[] = {
      {"Mario Kart 64", true, true},
      {"a", true, true},
      {"Zelda (E) [!]", true, true},
      {"v1.2", true, true},
      {"a.b", true, true},
      {"Dr. Mario 64 (USA)", true, true},
      {"Armorines - Project S.W.A.R.M. (USA)", true, true},
      {"Glover.z64", true, false},
      {"Glover.V64", true, false},
      {"Glover.rom", true, false},
      {"Glover.N64", true, false},
      {"Glover.eep", true, true},
      {"\xE9t\xE9", true, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"a/b", false, false},
      {"a\\b", false, false},
      {"a:b", false, false},
      {"a*", false, false},
      {"a?", false, false},
      {"a|b", false, false},
      {"a<b", false, false},
      {"a>b", false, false},
      {"a\"b", false, false},
      {"a\tb", false, false},
      {"a\x1f", false, false},
      {"a\0b"s, false, false},
      {" a", false, false},
      {"a ", false, false},
      {"a.", false, false},
      {"con", false, false},
      {"NUL", false, false},
      {"com1", false, false},
      {"LPT9", false, false},
      {"con.x", false, false},
      {"com0", true, true},
      {"console", true, true},
      {"lpt10", true, true},
  };
  for (const auto& c : cases) {
    // Device names are refused in either case and also before an extension, as in "con.x"; "com0"
    // and "lpt10" are ordinary names.
    EXPECT_EQ(IsAcceptableFileName(c.name), c.file) << '"' << c.name << '"';
    EXPECT_EQ(IsAcceptableBaseName(c.name), c.base) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace cs
