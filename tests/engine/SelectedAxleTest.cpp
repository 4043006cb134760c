// The selected-axle simulation: the location and component codes, the steps
// simulated (seasons in use, one representative week per season, every week,
// the changed season only), units, the overburden clamp and the row texts.

#include "engine/SelectedAxle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/DamageSetUp.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"
#include "support/Projects.h"

namespace {

OutputWork Work(int si = 0, int weekly = 0) {
  LayrixDocData d = fixture::FixtureProject();
  d.SIUnits = si;
  d.m_WeeklyHMA = weekly;
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  w.m_bShowProgress = 0;
  // Every row at its layer's bottom (kind 2 strain, location digit 2 at
  // position 2); the vertical strain shown (component 2 at position 2).
  for (int k = 0; k < 4; ++k) {
    w.m_nSelLocationDigit[k] = 2;
    w.m_nSelLocationCode[k] = 2 * 9;
  }
  return w;
}

SelectedAxleOptions Options() {
  SelectedAxleOptions o;
  for (int k = 0; k < 4; ++k) {
    o.directionCode[k] = 2 * 9;
    o.unitWeight[k] = 0.07;
  }
  for (double& k : o.k0) k = 0.5;
  return o;
}

}  // namespace

TEST(SelectedAxle, Base3Digits) {
  struct Case { int code, p, digit; };
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{5, 1, 1}, Case{2 * 81 + 1, 4, 2}, Case{2 * 81 + 1, 0, 1},
                       Case{-3, 1, 0}})
    EXPECT_EQ(SelectedAxleRunner::Base3Digit(c.code, c.p), c.digit) << c.code << " " << c.p;
}

TEST(SelectedAxle, StepsSimulated) {
  struct Case { const char* name; int weekly, showAll, critical; int steps; };
  const Case cases[] = {{"seasons in use", 0, 0, -1, 4},
                        {"one week a season", 1, 0, -1, 5},
                        {"every week", 1, 1, -1, 52},
                        {"the changed season", 1, 0, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWork w = Work(0, c.weekly);
    w.m_bSeasonUsed[2] = 0;  // early spring not in use (seasonal runs skip it)
    w.m_bShowProgress = c.showAll;
    w.m_nCriticalSeason = c.critical;
    SelectedAxleRunner run(w, Options());
    run.Run();
    EXPECT_EQ(run.EngineCalls(), c.steps);
    int simulated = 0;
    for (bool s : run.Result().simulated) simulated += s;
    EXPECT_EQ(simulated, c.steps);
    EXPECT_EQ(w.m_nCriticalSeason, -1);
    EXPECT_EQ(w.m_bShowProgress, 0);
    if (c.critical >= 0) {
      const int wk = (w.m_nSeasonFirstWeek[3] + w.m_nSeasonWeekOffset[3]) % 52;
      EXPECT_TRUE(run.Result().simulated[wk]);
    }
    if (!c.weekly) {
      EXPECT_TRUE(run.Result().text[2][0].empty());
    }
  }
}

// The load position kinds of the plan view as points, in the default
// spacings (13.5 in. between duals, 54 in. between axles), beside where the
// engine lays the wheels: a tridem's at y = 0, 54 and 108, its inner axle the
// middle one; any other group's inner axle is its first.
TEST(SelectedAxle, LoadPositionKindsLieWhereThePlanViewShowsThem) {
  OutputWork w = Work();
  w.m_AxleList = {8, 0};  // a load spectrum: each entry takes its own spacings
  SetEvaluationPoints(w, 2);
  const std::vector<double> tridemX = {0, 13.5, 0, 13.5, 0, 13.5}, tridemY = {0, 0, 54, 54, 108, 108};
  EXPECT_EQ(w.m_engLoadX, tridemX);
  EXPECT_EQ(w.m_engLoadY, tridemY);
  SetEvaluationPoints(w, 6);
  EXPECT_EQ(w.m_engLoadX, std::vector<double>(3, 0.0));
  EXPECT_EQ(w.m_engLoadY, (std::vector<double>{0, 54, 108}));

  struct Case { const char* name; int entry, kind; double x, y; };
  const Case cases[] = {
      {"Dual Tire, under the wheel", 0, 0, 0, 0},
      {"Dual Tire, between the duals", 0, 1, 6.75, 0},
      {"Dual Tandem, between the axles", 1, 2, 0, 27},
      {"Dual Tandem, between axles and duals", 1, 3, 6.75, 27},
      {"Dual Tridem, under the middle axle", 2, 0, 0, 54},
      {"Dual Tridem, between its duals", 2, 1, 6.75, 54},
      {"Dual Tridem, between the axles", 2, 2, 0, 81},
      {"Dual Tridem, between axles and duals", 2, 3, 6.75, 81},
      {"Dual Tridem, under the last axle", 2, 4, 0, 108},
      {"Dual Tridem, between the last axle's duals", 2, 5, 6.75, 108},
      {"Single Tandem, between the axles", 5, 2, 0, 27},
      {"Single Tridem, between the axles", 6, 2, 0, 81},
      {"Single Tridem, under the last axle", 6, 4, 0, 108},
      {"a kind out of range", 2, 9, 0, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanPoint p = LoadPositionPoint(w, c.entry, c.kind);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
  // ESAL traffic: the ESAL axle's spacings, whatever its list entry.
  w.m_AxleList = {0};
  w.m_dAxleScaleX[9] = 12;
  EXPECT_EQ(LoadPositionPoint(w, 0, 1).x, 6);
}

// A weekly run fills each season's column with the simulation of its
// representative week (first week plus offset): the texts equal the
// responses an every-week run computes at that week, for offsets 0 and 2
// (1 in Early Spring, which has two weeks). A changed week's run (that
// season alone) keeps the other seasons' columns.
TEST(SelectedAxle, WeeklyTextsAreThoseOfEachSeasonsRepresentativeWeek) {
  OutputWork every = Work(0, 1);
  every.m_bShowProgress = 1;
  SelectedAxleRunner all(every, Options());
  all.Run();
  for (int offset : {0, 2}) {
    SCOPED_TRACE(offset);
    OutputWork w = Work(0, 1);
    for (int s = 0; s < 5; ++s)
      w.m_nSeasonWeekOffset[s] = std::min<int>(offset, std::count(w.m_nWeekSeason, w.m_nWeekSeason + 52, s) - 1);
    SelectedAxleRunner run(w, Options());
    run.Run();
    for (int s = 0; s < 5; ++s) {
      const int week = (w.m_nSeasonFirstWeek[s] + w.m_nSeasonWeekOffset[s]) % 52;
      ASSERT_EQ(w.m_nWeekSeason[week], s);
      for (int k = 0; k < 4; ++k) {
        const double v = all.Result().response[11][week][k];
        EXPECT_EQ(run.Result().text[s][k], DoubleToText(true, v, 4, std::fabs(v) < 1, false)) << s << " " << k;
      }
    }
    // Summer's week changed: Summer simulated again, the other seasons kept.
    SelectedAxleResult shown = run.Result();
    shown.text[0][0] = "kept";
    w.m_nSeasonWeekOffset[4] = offset + 1;
    w.m_nCriticalSeason = 4;
    SelectedAxleRunner changed(w, Options());
    changed.Run(&shown);
    EXPECT_EQ(changed.EngineCalls(), 1);
    EXPECT_EQ(changed.Result().text[0][0], "kept");
    const double v = all.Result().response[11][(w.m_nSeasonFirstWeek[4] + offset + 1) % 52][0];
    EXPECT_EQ(changed.Result().text[4][0], DoubleToText(true, v, 4, std::fabs(v) < 1, false));
  }
}

TEST(SelectedAxle, UnitsTextsAndOverburden) {
  OutputWork en = Work(0), si = Work(1);
  SelectedAxleRunner a(en, Options()), b(si, Options());
  a.Run();
  b.Run();
  const auto& ra = a.Result();
  const auto& rb = b.Result();
  ASSERT_EQ(ra.rows, 4);
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(s * 10 + k);
      // Deflection in mils and micrometres; stresses in psi and kPa; strains alike.
      EXPECT_NEAR(rb.response[12][s][k], 25.4 * ra.response[12][s][k], 1e-9 * std::fabs(rb.response[12][s][k]));
      EXPECT_GT(ra.response[12][s][k], 0.0);
      EXPECT_NEAR(rb.response[2][s][k], 6.894757 * ra.response[2][s][k], 1e-5 * std::fabs(rb.response[2][s][k]) + 1e-9);
      EXPECT_EQ(rb.response[11][s][k], ra.response[11][s][k]);
      // The row text is the vertical strain at the layer bottom, 4 significant digits.
      const double v = ra.response[11][s][k];
      EXPECT_EQ(ra.text[s][k], DoubleToText(true, v, 4, std::fabs(v) < 1, false));
      // Unbound layers with the overburden: no tension in the normal and principal stresses.
      if (k > 0) {
        for (int q = 0; q < 6; ++q) EXPECT_GE(ra.response[q][s][k], 0.0) << q;
      }
    }
  // The asphalt bottom is in tension horizontally: not clamped there.
  EXPECT_LT(ra.response[0][0][0], 0.0);
}

// The base-compression view: deflections at the top and bottom of the layer
// under the asphalt, their difference and the vertical strain 12 in. below
// that top. The deflections are checked against the response view's vertical
// displacement at the same points; in a three-layer structure the strain
// point lies in the semi-infinite soil, which the engine stack holds in a
// layer of no thickness.
TEST(SelectedAxle, BaseCompressionShowsDeflectionsOfTheLayerUnderTheAsphalt) {
  for (const int lastLayer : {2, 3}) {
    SCOPED_TRACE(lastLayer);
    auto work = [&] {
      LayrixDocData d = fixture::FixtureProject();
      d.HMALayers = lastLayer;
      OutputWork w;
      CopyDocumentToOutputWork(d, w);
      w.m_bShowProgress = 0;
      return w;
    };
    OutputWork w = work();
    ASSERT_EQ(w.m_nLastHmaLayer, 0);
    w.m_nResultView = 4;
    w.m_nDeflLayer1 = 1;
    w.m_nDeflLayer2 = 2;
    SelectedAxleRunner compression(w, Options());
    compression.Run();
    const SelectedAxleResult& c = compression.Result();

    // Row 1 (the base) shows its vertical displacement at its top, then at its bottom.
    auto displacementAt = [&](int location) {
      OutputWork r = work();
      r.m_nSelLocationDigit[1] = 3;
      r.m_nSelLocationCode[1] = location * 27;
      SelectedAxleOptions o = Options();
      o.directionCode[1] = 2 * 27;
      SelectedAxleRunner run(r, o);
      run.Run();
      return run.Result();
    };
    const SelectedAxleResult top = displacementAt(0), bottom = displacementAt(2);
    int simulated = 0;
    for (int s = 0; s < 5; ++s) {
      if (!c.simulated[s]) continue;
      ++simulated;
      SCOPED_TRACE(s);
      const double* v = c.baseCompression[s];
      EXPECT_NEAR(v[0], top.response[12][s][1], 1e-6 * v[0]);
      EXPECT_NEAR(v[2], bottom.response[12][s][1], 2e-3 * v[2]);  // 0.01 in. above the interface
      EXPECT_GT(v[0], v[2]);
      EXPECT_GT(v[2], 0.0);
      EXPECT_DOUBLE_EQ(v[1], v[0] - v[2]);
      EXPECT_GT(v[3], 0.0);  // compression below the base
      for (int r = 0; r < 4; ++r) EXPECT_EQ(c.text[s][r], DoubleToText(true, v[r], 4, std::fabs(v[r]) < 1, false));
    }
    EXPECT_EQ(compression.EngineCalls(), simulated);  // one run per season, three points each
    EXPECT_EQ(simulated, 5);
  }
}
