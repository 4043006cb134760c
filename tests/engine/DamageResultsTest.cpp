// The results step of a damage run on sums set by hand: the seasons' shares
// of the damage and the cells of the results table, for sums a run can leave
// without a finite value (a season that one pass fails, seasons weighed
// below 0, a sum of +infinity and -infinity).

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/DamageResults.h"
#include "engine/OutputWork.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One fatigue model over one asphalt lift (row 0) and one rutting model over
// the layer below it (row 1), each with the same seasonal sums, totalled as a
// run adds them, under a design traffic of one million.
OutputWork WorkWithSums(const double sums[5]) {
  OutputWork w;
  w.m_FatigueModels = {"Shown"};
  w.m_RutModels = {"Shown"};
  w.m_nLastHmaLayer = 0;
  w.m_nLastThickLayer = 1;
  w.m_nEvalLayer = 1;
  w.m_dDesignTraffic = 1e6;
  w.m_dTrafficBase = 5e4;
  SizeResultArrays(w);
  for (int s = 0; s < 5; ++s) {
    w.m_dFatigueSeasonDamage[OutputWork::DamageIndex(0, s, 0)] = sums[s];
    w.m_dRutSeasonDamage[OutputWork::DamageIndex(0, s, 0)] = sums[s];
    w.m_dFatigueTotal[0] += sums[s];
    w.m_dRutTotal[0] += sums[s];
  }
  return w;
}

// The marks of a number without a value: a "#" ("1.#INF", "-1.#IND") or a
// word the run-time spells ("inf", "nan", "ind", "infinity"); "Infinite" is
// the program's own word.
bool SpelledWithoutValue(const std::string& cell) {
  if (cell.find('#') != std::string::npos) return true;
  std::string word;
  for (size_t i = 0; i <= cell.size(); ++i) {
    if (i < cell.size() && std::isalpha(static_cast<unsigned char>(cell[i]))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(cell[i])));
      continue;
    }
    if (word == "inf" || word == "nan" || word == "ind" || word == "infinity") return true;
    word.clear();
  }
  return false;
}

}  // namespace

TEST(DamageResults, SeasonSharesAreNumbersWhateverTheSums) {
  struct Case {
    const char* what;
    double sums[5];
    std::vector<std::string> cells;  // view 0, Fall to Summer
    double damage;
  } cases[] = {
      {"finite sums", {0.1, 0.2, 0.3, 0.2, 0.2}, {"10.0", "20.0", "30.0", "20.0", "20.0"}, 1.0},
      {"two seasons that one pass fails share the damage", {kInf, 0.1, 0, 0, kInf},
       {"50.0", "0", "0", "0", "50.0"}, kInf},
      {"seasons weighed below 0 beside one that fails", {-kInf, -kInf, -kInf, -kInf, kInf},
       {"0", "0", "0", "0", "100.0"}, kInf},
      {"a season without a value and none that fails", {kNaN, 0.5, 0.5, 0, 0}, {"0", "0", "0", "0", "0"}, kInf},
      // A total not above 0 gives no share: the sums stay as they are.
      {"a total below 0", {-0.1, 0, 0, 0, -0.1}, {"-0.1", "0", "0", "0", "-0.1"}, -0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OutputWork w = WorkWithSums(c.sums);
    ComputeSeasonPercentages(w);
    FormatDamageResults(w, nullptr);
    for (int row : {0, 1}) {
      SCOPED_TRACE(row == 0 ? "fatigue row" : "rutting row");
      EXPECT_EQ(std::vector<std::string>(std::begin(w.m_strTable[row]), std::end(w.m_strTable[row])), c.cells);
    }
    EXPECT_EQ(w.m_dFatigueTotal[0], c.damage);
    EXPECT_EQ(w.m_dRutTotal[0], c.damage);
    if (std::isinf(c.damage)) {
      EXPECT_EQ(w.m_strFatigueResult, "Failed");
      EXPECT_EQ(w.m_strRutResult, "Failed");
    }
  }
}

TEST(DamageResults, NoCellOfTheTableIsSpelledWithoutAValue) {
  // Every view the table shows, over sums, strains and allowed repetitions
  // without a finite value. Allowed repetitions past every number are as
  // unlimited as those of an excluded strain (-1): "Infinite".
  const double sums[5] = {-kInf, kNaN, kInf, 0.5, -0.5};
  const double allowed[5] = {kInf, kNaN, -1, 1234567, 0};
  const std::vector<std::string> allowedCells = {"Infinite", "Infinite", "Infinite", "1,235,000", "0"};
  for (int view : {0, 1, 2}) {
    SCOPED_TRACE(view);
    OutputWork w = WorkWithSums(sums);
    w.m_nResultView = view;
    for (int s = 0; s < 5; ++s) {
      w.m_dFatigueNf[OutputWork::DamageIndex(0, s, 0)] = allowed[s];
      w.m_dRutNr[OutputWork::DamageIndex(0, s, 0)] = allowed[s];
      w.m_dShownStrain[s][0] = s % 2 ? kNaN : -kInf;
      w.m_dShownStrain[s][1] = kInf;
    }
    ComputeSeasonPercentages(w);
    FormatDamageResults(w, nullptr);
    for (int row : {0, 1})
      for (int s = 0; s < 5; ++s) EXPECT_FALSE(SpelledWithoutValue(w.m_strTable[row][s])) << w.m_strTable[row][s];
    if (view == 2)
      for (int row : {0, 1})
        EXPECT_EQ(std::vector<std::string>(std::begin(w.m_strTable[row]), std::end(w.m_strTable[row])), allowedCells);
  }
}
