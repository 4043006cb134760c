#include "base/CaseFolding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Values from the Unicode case folding data (CaseFolding.txt, status C and S).
TEST(CaseFolding, FoldsEveryScriptOneCharacterToOne) {
  struct Case {
    char32_t from, to;
  };
  const Case cases[] = {
      {U'A', U'a'},         {U'z', U'z'},         {U'@', U'@'},
      {U'\u00C4', U'\u00E4'}, {U'\u00DE', U'\u00FE'}, {U'\u00D7', U'\u00D7'},  // the times sign has no case
      {U'\u00B5', U'\u03BC'}, {U'\u0178', U'\u00FF'}, {U'\u017F', U's'},       // micro, Y diaeresis, long s
      {U'\u0100', U'\u0101'}, {U'\u0101', U'\u0101'}, {U'\u012E', U'\u012F'},  // every other one
      {U'\u03A3', U'\u03C3'}, {U'\u03C2', U'\u03C3'}, {U'\u0414', U'\u0434'},
      {U'\u1E9E', U'\u00DF'}, {U'\u00DF', U'\u00DF'}, {U'\u0130', U'\u0130'},  // only full folding changes these
      {U'\u13F8', U'\u13F0'}, {U'\uAB70', U'\u13A0'},                         // Cherokee folds to upper case
      {U'\uFF21', U'\uFF41'}, {U'\U00010400', U'\U00010428'}, {U'\U0001E900', U'\U0001E922'},
      {U'\U0010FFFF', U'\U0010FFFF'},
  };
  for (const Case& c : cases) EXPECT_EQ(SimpleCaseFold(c.from), c.to) << std::hex << unsigned(c.from);
}

// The table is made by a script from Python's Unicode data; it is made again
// and compared where the same Unicode version is at hand.
TEST(CaseFolding, TheTableIsWhatTheScriptMakes) {
  const std::string command = std::string("/usr/bin/python3 '") + LAYRIX_SOURCE_DIR +
                              "/scripts/make-case-folding.py' --check";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this Python knows another Unicode version";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
