// The spring deflection check of overlay designs on a scripted deflection
// model: the simulations it asks for, the ratio and its summary, the cap, the
// thickness goal seek and the cases without a result.

#include "checks/SpringDeflection.h"

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/LayeredElastic.h"
#include "support/Projects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ScriptedModel : public ISpringDeflectionModel {
 public:
  std::function<double(double h, int season)> deflection;
  double h = 5.0, asphalt = 4.0;
  std::vector<SurfaceDeflectionRequest> requests;
  void SetLayer1Thickness(double inches) override { h = inches; }
  double StructuralNumber() override { return 3.0; }
  double SurfaceDeflection(const SurfaceDeflectionRequest& q) override {
    requests.push_back(q);
    refusal = refuse && refuse(h, q.season) ? "refused in season " + std::to_string(q.season) : "";
    return deflection(h, q.season);
  }
  double TotalAsphaltThickness() override { return asphalt; }
  std::string SimulationRefusal() const override { return refusal; }
  std::function<bool(double h, int season)> refuse;
  std::string refusal;
};

SpringCheckInputs Inputs(double aadt = 1200) {
  SpringCheckInputs in;
  in.aadt = aadt;
  in.fwdValue = 6;
  return in;
}

TEST(SpringDeflection, OneCheckAsksForBothSpringsAndWritesItsSummary) {
  ScriptedModel model;
  model.deflection = [](double, int season) { return season == 2 ? 20.0 : 25.0; };
  const SpringCheckResult r = CheckSpringDeflection(Inputs(), model);
  ASSERT_EQ(model.requests.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const SurfaceDeflectionRequest& q = model.requests[k];
    EXPECT_EQ(q.season, 2 + k);
    EXPECT_EQ(q.midDepth, 0);
    EXPECT_EQ(q.firstLayer, 0);
    EXPECT_DOUBLE_EQ(q.load, 9.0);
    EXPECT_DOUBLE_EQ(q.radius, 6.0);
    EXPECT_DOUBLE_EQ(q.surfaceTemp, 80.0);
    EXPECT_DOUBLE_EQ(q.prevDayAirTemp, -100.0);
    EXPECT_DOUBLE_EQ(q.hour, 12.0);
    EXPECT_EQ(q.offsets, std::vector<double>{0.0});
  }
  // By python3 from the regression: early 26.150000001590431, late
  // 31.400000001944989 (governs); AADT class 2 x 1200 = 2400 and 4 in. of
  // asphalt allow 50 mils; 10 x 50 / 31.4 = 15.92, capped at 10 after the text.
  EXPECT_NEAR(r.early, 26.150000001590431, 1e-9);
  EXPECT_NEAR(r.late, 31.400000001944989, 1e-9);
  EXPECT_DOUBLE_EQ(r.allowed, 50.0);
  EXPECT_DOUBLE_EQ(r.ratio, 15.92);
  EXPECT_DOUBLE_EQ(r.allowedLoad, 10.0);
  EXPECT_EQ(r.text,
            "Early Spring BB80\t=\t26.2 mils\nLate Spring BB80\t=\t31.4 mils\nAllowed Deflection\t=\t50.0 mils\n"
            "Allowed Load\t\t=\t15.9 tons");
  SpringCheckInputs si = Inputs();
  si.si = true;
  ScriptedModel again;
  again.deflection = model.deflection;
  EXPECT_EQ(CheckSpringDeflection(si, again).text,
            "Early Spring BB80\t=\t664 \xC2\xB5m\nLate Spring BB80\t=\t798 \xC2\xB5m\nAllowed Deflection\t=\t1270 "
            "\xC2\xB5m\nAllowed Load\t\t=\t15.9 tons");
}

TEST(SpringDeflection, GoalSeekAndTheCasesWithoutAResult) {
  // 100 / h mils: 1.05 a + 5.15 <= 50 from h = 2.341 in., so the 15th trial
  // (2.4 in.) reaches 10 tons.
  {
    ScriptedModel model;
    model.deflection = [](double h, int) { return 100.0 / h; };
    SpringCheckInputs in = Inputs();
    in.goalSeek = true;
    const SpringCheckResult r = CheckSpringDeflection(in, model);
    EXPECT_TRUE(r.reached);
    EXPECT_EQ(r.trials, 15);
    EXPECT_NEAR(model.h, 2.4, 1e-9);
    EXPECT_DOUBLE_EQ(r.allowedLoad, 10.0);
  }
  // Never reached: 100 trials, 10.9 in. left, and said so.
  {
    ScriptedModel model;
    model.deflection = [](double, int) { return 1000.0; };
    SpringCheckInputs in = Inputs();
    in.goalSeek = true;
    const SpringCheckResult r = CheckSpringDeflection(in, model);
    EXPECT_FALSE(r.reached);
    EXPECT_EQ(r.trials, 100);
    EXPECT_NEAR(model.h, 10.9, 1e-9);
    EXPECT_LT(r.allowedLoad, 10.0);
    EXPECT_EQ(SpringGoalSeekNotMetText(r, false),
              "The spring deflection criterion was not met up to a layer 1 thickness of 10.90 in.; that thickness is "
              "kept.");
  }
  // No traffic: 0, no text, no simulation.
  {
    ScriptedModel model;
    model.deflection = [](double, int) { return 20.0; };
    const SpringCheckResult r = CheckSpringDeflection(Inputs(0), model);
    EXPECT_DOUBLE_EQ(r.allowedLoad, 0.0);
    EXPECT_TRUE(r.text.empty());
    EXPECT_TRUE(model.requests.empty());
  }
  // A deflection the regression gives no prediction for: no allowed load
  // (not the full 10 tons).
  {
    ScriptedModel model;
    model.deflection = [](double, int) { return -10.0; };
    const SpringCheckResult r = CheckSpringDeflection(Inputs(), model);
    EXPECT_TRUE(r.noResult);
    EXPECT_DOUBLE_EQ(r.allowedLoad, 0.0);
  }
}

TEST(SpringDeflection, ARefusedSimulationStopsTheCheckAndTheSeekWithNoResult) {
  // Late Spring refused: no allowed load (not "no limit"), no summary.
  {
    ScriptedModel model;
    model.deflection = [](double, int) { return 20.0; };
    model.refuse = [](double, int season) { return season == 3; };
    const SpringCheckResult r = CheckSpringDeflection(Inputs(), model);
    EXPECT_EQ(r.refusal, "refused in season 3");
    EXPECT_TRUE(r.noResult);
    EXPECT_DOUBLE_EQ(r.allowedLoad, 0.0);
    EXPECT_TRUE(r.text.empty());
  }
  // A seek whose third trial is refused stops there.
  {
    ScriptedModel model;
    model.deflection = [](double h, int) { return 100.0 / h; };
    model.refuse = [](double h, int) { return h > 1.15; };
    SpringCheckInputs in = Inputs();
    in.goalSeek = true;
    const SpringCheckResult r = CheckSpringDeflection(in, model);
    EXPECT_EQ(r.refusal, "refused in season 2");
    EXPECT_EQ(r.trials, 3);
    EXPECT_FALSE(r.reached);
  }
}

}  // namespace

namespace {

TEST(SpringDeflection, RealEngineOnTheProject) {
  LayrixDocData d = fixture::OverlayFirstDesign();
  LayeredElasticEngine engine;
  const SpringCheckResult r = RunSpringDeflectionCheck(d, false, engine);
  EXPECT_EQ(engine.LastStatus(), ElasticStatus::Ok);
  // Early Spring's base and soil are the softer: its deflection governs.
  EXPECT_GT(r.early, r.late);
  EXPECT_DOUBLE_EQ(r.ratio, RoundTo(false, 10.0 * r.allowed / r.early, 2));
  EXPECT_GT(r.allowedLoad, 0.0);
  EXPECT_LE(r.allowedLoad, 10.0);
  // The surface deflection grows as layer 1 thins.
  DocumentSpringModel model(d, engine);
  SurfaceDeflectionRequest q;
  const double at5 = model.SurfaceDeflection(q);
  model.SetLayer1Thickness(3.0);
  EXPECT_DOUBLE_EQ(d.H[0], 3.0);
  EXPECT_DOUBLE_EQ(d.m_CommonDepthBase, 3.0);
  EXPECT_GT(model.SurfaceDeflection(q), at5);
  EXPECT_GT(at5, 0.0);
}

TEST(SpringDeflection, ARefusedSeekOnTheProjectLeavesItAsItWas) {
  // Late Spring's subgrade without a modulus: every trial is refused; the
  // seek's trial thickness and the check's AADT and structural numbers do
  // not stay in the project.
  LayrixDocData d = fixture::OverlayFirstDesign();
  d.m_InputDesignLaneAADT = 1;
  d.m_LevelProps[0][4][3][2] = 0;
  const LayrixDocData before = d;
  LayeredElasticEngine engine;
  const SpringCheckResult r = RunSpringDeflectionCheck(d, true, engine);
  EXPECT_EQ(r.refusal, "Late Spring: the layered elastic analysis refused its input: A layer modulus is invalid: "
                       "every modulus must be greater than zero.");
  EXPECT_DOUBLE_EQ(r.allowedLoad, 0.0);
  EXPECT_TRUE(d == before);
}

}  // namespace
