// The row labels of the results table: the shown models' rows carry the
// models' captions outside the strain table, every other row the strain it
// reads.

#include <gtest/gtest.h>

#include <string>

#include "engine/DamageResults.h"
#include "engine/OutputWork.h"

namespace {

// Two asphalt lifts (rows 0 and 1), a base (row 2) and the rutting layer
// (row 3); the second fatigue model's damage comes from the upper lift.
OutputWork TwoLiftWork() {
  OutputWork w;
  w.m_FatigueModels = {"Layrix", "Upper"};
  w.m_RutModels = {"Layrix", "Deep"};
  SizeResultArrays(w);
  w.m_FatigueModelLayer = {1, 0};
  w.m_nLastHmaLayer = 1;
  w.m_nLastThickLayer = 3;
  w.m_nEvalLayer = 3;
  w.m_dDesignTraffic = 1e6;
  w.m_dTrafficBase = 5e4;
  return w;
}

TEST(DamageRowLabels, ShownModelsNameTheirRowsOutsideTheStrainTable) {
  const std::string noncritical = "(noncritical strain)", tension = "Horizontal Tension",
                    compression = "Vertical Compression";
  struct Case {
    int view, fatigue, rutting;
    bool rutEvaluated;
    std::string labels[4];
  } cases[] = {
      {0, 0, 0, true, {noncritical, "Layrix Fatigue", compression, "Layrix Rutting"}},
      {2, 0, 1, true, {noncritical, "Layrix Fatigue", compression, "Deep Rutting"}},
      {0, 1, 0, true, {"Upper Fatigue", noncritical, compression, "Layrix Rutting"}},
      {2, 1, 0, true, {"Upper Fatigue", noncritical, compression, "Layrix Rutting"}},
      // The strains: the rows say which strain they read, whatever the model.
      {1, 0, 0, true, {tension, tension, compression, compression}},
      {1, 1, 0, true, {tension, tension, compression, compression}},
      // Rutting not evaluated: its row keeps the strain's name.
      {0, 0, 0, false, {noncritical, "Layrix Fatigue", compression, compression}},
      {2, 1, 0, false, {"Upper Fatigue", noncritical, compression, compression}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " fatigue " << c.fatigue << " rutting " << c.rutting
                                    << (c.rutEvaluated ? "" : " not evaluated"));
    OutputWork w = TwoLiftWork();
    w.m_nResultView = c.view;
    w.m_nFatigueModelShown = c.fatigue;
    w.m_nRutModelShown = c.rutting;
    w.m_bRutEvaluation = c.rutEvaluated;
    FormatDamageResults(w, nullptr);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w.m_strTableRowLabel[r], c.labels[r]) << "row " << r;
  }
}

// A view switched from the strains back to the damage shares names the rows
// by the models again, and a model chosen afterwards moves the caption with
// its row.
TEST(DamageRowLabels, LabelsFollowTheViewAndTheModelFromOneFormatToTheNext) {
  OutputWork w = TwoLiftWork();
  w.m_nResultView = 1;
  FormatDamageResults(w, nullptr);
  w.m_nResultView = 0;
  FormatDamageResults(w, nullptr);
  EXPECT_EQ(w.m_strTableRowLabel[0], "(noncritical strain)");
  EXPECT_EQ(w.m_strTableRowLabel[1], "Layrix Fatigue");
  w.m_nFatigueModelShown = 1;
  FormatDamageResults(w, nullptr);
  EXPECT_EQ(w.m_strTableRowLabel[0], "Upper Fatigue");
  EXPECT_EQ(w.m_strTableRowLabel[1], "(noncritical strain)");
}

}  // namespace
