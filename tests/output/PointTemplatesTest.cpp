// The view's evaluation-point templates find the critical strains of every
// axle: the largest tension at the bottom of the asphalt and the largest
// compression on top of the rutting layer lie within 0.5 % of a fine scan
// across and along the axle, on three structures.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/DamageSetUp.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"

namespace {

struct Structure {
  const char* name;
  int types[5];
  double h[4];
  double e[5];
  double nu[5];
  int layers;        // HMALayers
  int lastAsphalt;   // index of the last asphalt layer
  int rutLayer;      // the rutting layer's index
};

// Thin asphalt on a thick granular base and subbase; asphalt over base over
// soil; two stiff asphalt lifts over base, subbase and soil (five layers).
const Structure kStructures[] = {
    {"thin asphalt", {0, 2, 3, 5, 5}, {3, 12, 10, 0}, {600000, 25000, 15000, 6000, 6000},
     {.35, .4, .4, .45, .45}, 3, 0, 3},
    {"asphalt over base", {0, 2, 4, 4, 4}, {5, 8, 0, 0}, {400000, 30000, 8000, 8000, 8000},
     {.35, .4, .45, .45, .45}, 2, 0, 2},
    {"two lifts, five layers", {0, 0, 2, 3, 5}, {4, 3, 8, 10}, {1000000, 600000, 30000, 20000, 8000},
     {.35, .35, .4, .4, .45}, 4, 1, 3},
};

OutputWork WorkOf(const Structure& st, int entry) {
  LayrixDocData d;
  d.StrucMode = 2;
  d.HMALayers = st.layers;
  d.m_LastHMALayer = st.lastAsphalt;
  d.m_EvalLayer = st.rutLayer;
  d.m_RutEvaluation = 1;
  d.MeanHE() = 1;
  for (int j = 0; j < 5; ++j) {
    d.nMat[j] = st.types[j];
    if (j < 4) d.H[j] = st.h[j];
    for (int s = 0; s < 5; ++s) {
      d.m_LevelProps[2][0][s][j] = st.e[j];
      d.m_LevelProps[2][1][s][j] = st.nu[j];
    }
  }
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  w.m_AxleList = {8};  // each axle entry with its own scales
  w.m_dLoadRadius = {4.23};
  SetSeasonStructure(w, 0);
  SetEvaluationPoints(w, entry);
  SetSeasonModuli(w, 0);
  SetLoadRadius(w, 0);
  return w;
}

struct Critical {
  double tension = 0;      // largest horizontal tension at the asphalt bottom (negative)
  double compression = 0;  // largest vertical compression on top of the rutting layer
};

// The engine at every (x, y) of a plan grid, at the two depths.
Critical Scan(OutputWork w, const Structure& st, const std::vector<double>& xs, const std::vector<double>& ys) {
  double asphaltBottom = 0, rutTop = 0;
  for (int k = 0; k <= st.lastAsphalt; ++k) asphaltBottom += st.h[k];
  for (int k = 0; k < st.rutLayer; ++k) rutTop += st.h[k];
  std::vector<std::pair<double, double>> plan;
  for (double y : ys)
    for (double x : xs) plan.push_back({x, y});
  Critical c;
  LayeredElasticEngine engine;
  for (size_t i = 0; i < plan.size(); i += 25) {
    const int n = static_cast<int>(std::min<size_t>(25, plan.size() - i));
    w.m_nEngPoints = 2 * n;
    w.m_engPointX.clear();
    w.m_engPointY.clear();
    w.m_engPointZ.clear();
    w.m_engPointLayer.clear();
    for (int k = 0; k < n; ++k)
      for (int d = 0; d < 2; ++d) {
        w.m_engPointX.push_back(plan[i + k].first);
        w.m_engPointY.push_back(plan[i + k].second);
        w.m_engPointZ.push_back(d == 0 ? asphaltBottom : rutTop);
        w.m_engPointLayer.push_back(d == 0 ? st.lastAsphalt + 1 : st.rutLayer + 1);
      }
    RunElasticStep(engine, w, 1);
    c.tension = std::min(c.tension, w.m_engCritHorz[st.lastAsphalt]);
    c.compression = std::max(c.compression, w.m_engCritVert[st.rutLayer]);
  }
  return c;
}

std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> v;
  for (double x = from; x <= to + 1e-9; x += step) v.push_back(x);
  return v;
}

}  // namespace

TEST(PointTemplates, CriticalStrainsWithinHalfAPercentOfAFineScan) {
  // Axle entries: 0 dual, 1 dual tandem, 2 dual tridem, 4 single tire,
  // 5 single tandem, 6 single tridem (13.5 in. between the duals, 54 between
  // the axles). By symmetry the scan covers one side of a dual, from 6 in.
  // outside it to half-way between its tyres (every 0.25 in.), and from 3 in.
  // behind the axle to half-way to the next one (every inch; a tridem's middle
  // axle included).
  struct Axle { int entry; bool duals; double alongTo; };
  const Axle axles[] = {{0, true, 0}, {1, true, 27}, {2, true, 54}, {4, false, 0}, {5, false, 27}, {6, false, 54}};
  for (const Structure& st : kStructures) {
    for (const Axle& a : axles) {
      SCOPED_TRACE(testing::Message() << st.name << ", axle entry " << a.entry);
      OutputWork w = WorkOf(st, a.entry);
      LayeredElasticEngine engine;
      RunElasticStep(engine, w, 1);
      const Critical found{w.m_engCritHorz[st.lastAsphalt], w.m_engCritVert[st.rutLayer]};
      const std::vector<double> across = a.duals ? Steps(-6, 6.75, 0.25) : std::vector<double>{0};
      const std::vector<double> along = a.alongTo > 0 ? Steps(-3, a.alongTo, 1.0) : std::vector<double>{0};
      const Critical fine = Scan(w, st, across, along);
      ASSERT_LT(fine.tension, 0);
      ASSERT_GT(fine.compression, 0);
      // A template point between the scan's grid lines may find a hair more.
      EXPECT_NEAR(found.tension / fine.tension, 1.0, 0.005);
      EXPECT_NEAR(found.compression / fine.compression, 1.0, 0.005);
    }
  }
}
