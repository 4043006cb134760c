// One case of the deflection-simulation batch: the row format in both unit
// systems and separators, the periods a case writes, and the real engine's
// deflection basin.

#include "checks/FwdBatchCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "base/CrtFormat.h"
#include "engine/LayeredElastic.h"
#include "engine/OutputWork.h"
#include "output/OutputLoad.h"
#include "results/OutputViewData.h"
#include "support/Projects.h"

namespace {

int Fields(const std::string& row, char sep) { return static_cast<int>(std::count(row.begin(), row.end(), sep)); }

TEST(FwdBatchCase, RowFormat) {
  const double h[4] = {5, 8, 0, 0};
  const double e[5] = {500000, 30000, 8000, 8000, 8000};
  const double nu[5] = {0.35, 0.4, 0.45, 0.45, 0.45};
  // Displacements in inches, downward negative; the second is below 0.001
  // mils and is written as 0.
  const double disp[2] = {-0.0123456, -0.0000004};
  struct Case {
    bool si;
    int format;
    const char* row;
  };
  // SI by hand: 5 in. = 127 mm, 8 in. = 203.2 mm; 500,000 psi x 6.894757e-3 =
  // 3447.38 MPa; 12.3456 mils x 25.4 = 313.6 um -> 314.
  const Case cases[] = {
      {false, 3, "3,5.00,8.00,0.00,0.00,500,30,8,8,8,0.35,0.40,0.45,0.45,0.45,12.3,0,\n"},
      {false, 1, "3\t5.00\t8.00\t0.00\t0.00\t500\t30\t8\t8\t8\t0.35\t0.40\t0.45\t0.45\t0.45\t12.3\t0\t\n"},
      // An export format outside 1-4 takes the tab too.
      {true, 7, "3\t127\t203\t0\t0\t3447\t206.8\t55.16\t55.16\t55.16\t0.35\t0.40\t0.45\t0.45\t0.45\t314\t0\t\n"},
  };
  for (const Case& k : cases) {
    const std::string row = FwdBatchRow(3, h, e, nu, disp, 2, k.si, FwdSeparator(k.format));
    EXPECT_EQ(row, k.row);
    EXPECT_EQ(Fields(row, FwdSeparator(k.format)), 15 + 2);
  }
}

struct FwdFixture {
  OutputWork w;
  OutputViewData v;
  FwdCaseInputs in;
  explicit FwdFixture(LayrixDocData d = fixture::FinishedFirstDesign()) {
    LoadOutputWork(d, w, v);
    in.offsets = {0, 8, 12, 18, 24, 36, 48, 60, 72};
    in.loadKips = 9;
    in.plateRadius = 5.9;
  }
};

TEST(FwdBatchCase, PeriodsOfACase) {
  int calls = 0;
  const ElasticStepRun counting = [&](OutputWork&) { ++calls; };
  // Seasonal: the first design uses Fall and Summer only (the others have
  // no length): two rows.
  {
    FwdFixture f;
    EXPECT_EQ(SimulateFwdBatchCase(f.w, f.in, counting).rows.size(), 2u);
  }
  // Weekly: 52 rows; with a week picked on the Basic page, that week once.
  {
    FwdFixture f;
    f.w.m_nSeasonMode = 1;
    EXPECT_EQ(SimulateFwdBatchCase(f.w, f.in, counting).rows.size(), 52u);
    f.in.pickedSeason = 4;
    EXPECT_EQ(SimulateFwdBatchCase(f.w, f.in, counting).rows.size(), 1u);
  }
  // Layer 1 in lifts takes the period's equivalent thickness, kept at the
  // end unless the batch asks for its own back.
  {
    FwdFixture f;
    f.in.layer1Lifts = 1;
    f.in.periodLiftThickness = {4.6, 4.6, 4.6, 4.6, 4.4};
    const FwdCaseResult r = SimulateFwdBatchCase(f.w, f.in, counting);
    EXPECT_EQ(r.rows[1].substr(0, 7), "1\t4.40\t");
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 4.4);
    f.in.restoreThickness = true;
    f.w.m_dMeanH[0] = 5.0;
    SimulateFwdBatchCase(f.w, f.in, counting);
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
  }
}

TEST(FwdBatchCase, ARefusedPeriodLeavesTheCaseWithoutRows) {
  // Summer's simulation refused at its fourth sensor: no row of the case is
  // written, Fall's neither; and a real refusal (no thickness in layer 1).
  FwdFixture f;
  int calls = 0;
  const ElasticStepRun refusingSummer = [&](OutputWork& w) {
    if (++calls == 2) w.m_engOutcome = {ElasticStatus::BadPoint, 3};
  };
  EXPECT_TRUE(SimulateFwdBatchCase(f.w, f.in, refusingSummer).rows.empty());
  EXPECT_EQ(f.w.m_strRunRefused, "Summer: the layered elastic analysis refused its input: An evaluation point is "
                                 "invalid: its depth may not be negative. (point 4)");

  LayrixDocData d = fixture::FinishedFirstDesign();
  d.H[0] = 0;
  FwdFixture real(d);
  real.w.m_nSeasonMode = 1;
  EXPECT_TRUE(SimulateFwdBatchCase(real.w, real.in, RealElasticStep()).rows.empty());
  EXPECT_EQ(real.w.m_strRunRefused.rfind("Week 1: the layered elastic analysis refused its input: A layer "
                                         "thickness is invalid", 0),
            0u)
      << real.w.m_strRunRefused;
}

// Weekly, layer 1 in lifts: the lifts' list starts at Fall's first week and
// the rows at calendar week 0; every week's row and engine call take the
// element of that week (calendar week i is element i - Fall's first week,
// modulo 52), not the element of the calendar week's number nor the first
// week of its season.
TEST(FwdBatchCase, LiftsTakeEachWeeksOwnEquivalentThickness) {
  FwdFixture f;
  f.w.m_nSeasonMode = 1;
  f.in.layer1Lifts = 1;
  for (int k = 0; k < 52; ++k) f.in.periodLiftThickness.push_back(4.0 + 0.01 * k);
  std::vector<double> engineH;
  const ElasticStepRun recording = [&](OutputWork& w) { engineH.push_back(w.m_engH[0]); };
  const FwdCaseResult r = SimulateFwdBatchCase(f.w, f.in, recording);
  ASSERT_EQ(r.rows.size(), 52u);
  const int fall = f.w.m_nSeasonFirstWeek[0];
  ASSERT_NE(fall, 0);
  for (int week = 0; week < 52; ++week) {
    const double h = f.in.periodLiftThickness[(week - fall + 52) % 52];
    EXPECT_EQ(r.rows[week].substr(0, 7), "1\t" + CrtFormat("%.2f", h) + "\t") << week;
    EXPECT_DOUBLE_EQ(engineH[week], h) << week;  // mean values: the design thickness is the mean
  }
}

TEST(FwdBatchCase, RealEngineBasinFallsAwayFromTheLoad) {
  FwdFixture f;
  const FwdCaseResult r = SimulateFwdBatchCase(f.w, f.in, RealElasticStep());
  ASSERT_EQ(r.rows.size(), 2u);
  // The pressure on the plate is 9000 / (5.9^2 pi) psi; the deflections are
  // the last nine fields, largest under the plate and falling outwards.
  EXPECT_NEAR(f.w.m_engPressure[0], 9000.0 / (5.9 * 5.9 * 3.141592654), 1e-9);
  std::vector<double> d;
  std::string row = r.rows[0];
  size_t pos = 0;
  for (int field = 0; field < 24; ++field) {
    const size_t next = row.find('\t', pos);
    if (field >= 15) d.push_back(std::stod(row.substr(pos, next - pos)));
    pos = next + 1;
  }
  ASSERT_EQ(d.size(), 9u);
  EXPECT_GT(d[0], 0);
  for (size_t k = 1; k < d.size(); ++k) EXPECT_LE(d[k], d[k - 1]) << k;
  EXPECT_EQ(LayeredElasticEngine::Shared().LastStatus(), ElasticStatus::Ok);
}

}  // namespace
