// Where an aggregate layer's properties live in the project and how they come
// back from a saved file; the coefficient set the equation dialog opens on;
// the iteration's inputs from the project; and the two charts as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/NameTables.h"
#include "app/ProjectFile.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "platform/RecordingDC.h"
#include "support/Projects.h"
#include "tools/AggregateCharts.h"
#include "tools/AggregateProperties.h"

namespace {

constexpr int kBaseLayer = 1;  // the first design's Class 5 base

LayrixDocData AdvancedFirstDesign() {
  LayrixDocData d = fixture::FirstDesign();
  d.StrucMode = 2;
  return d;
}

LayrixDocData Reopened(const LayrixDocData& d) {
  LayrixDocData back;
  std::string error;
  EXPECT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error)) << error;
  return back;
}

TEST(AggregateStorage, AnEditedLayerComesBackFromTheSavedFileUnchanged) {
  LayrixDocData d = AdvancedFirstDesign();
  AggregateEdit e = AggregateEditFromProject(d, kBaseLayer, "road");
  EXPECT_EQ(e.materialCaption, "Material: " + MaterialName(false, 2, 2));
  EXPECT_EQ(e.combinedClass, 2);
  DefaultAggregateModulusCoefficients(e.coefficients.data());
  e.coefficients[20] = -0.0571234567;  // full precision survives
  DefaultAggregateProperties(2, e.record.data());
  e.record[3] = 8.6531234;
  e.gradation.percent[2] = 66.25;
  e.gsb = 2.654;
  e.ksatMmH = 12.3;
  e.swcc = {{0, 10, 68.95}, {0.15, 0.1, 0.05}};
  e.fitMethod = 0;
  StoreAggregateEdit(d, kBaseLayer, e);
  d.m_strExportName() = "/home/j.doe/roadAggMr.xls";

  const LayrixDocData back = Reopened(d);
  EXPECT_EQ(back.AggModCoefficients(), d.AggModCoefficients());
  EXPECT_EQ(back.AggSourceProperties(), d.AggSourceProperties());
  EXPECT_EQ(back.m_strExportName(), "/home/j.doe/roadAggMr.xls");
  const AggregateEdit again = AggregateEditFromProject(back, kBaseLayer, "road");
  EXPECT_EQ(again.coefficients, e.coefficients);
  EXPECT_EQ(again.record, e.record);
  EXPECT_EQ(again.gradation.sieve, e.gradation.sieve);
  EXPECT_EQ(again.gradation.percent, e.gradation.percent);
  EXPECT_EQ(again.gsb, 2.654);
  EXPECT_EQ(again.ksatMmH, 12.3);
  EXPECT_EQ(again.swcc.suction, e.swcc.suction);
  EXPECT_EQ(again.swcc.water, e.swcc.water);
  // The class rows of the other materials stay empty (0), read as "use the defaults".
  EXPECT_EQ(back.AggSourceProperties().GetSize(), 14 * kAggregateRecordClasses);
  EXPECT_EQ(back.AggSourceProperties()[0], 0.0);
}

TEST(AggregateStorage, ANewProjectHoldsNoneAndStartsFromTheClassDefaults) {
  const LayrixDocData d = Reopened(AdvancedFirstDesign());
  EXPECT_EQ(d.AggModCoefficients().GetSize(), 0);
  EXPECT_EQ(d.AggSourceProperties().GetSize(), 0);
  EXPECT_EQ(d.m_strExportName(), "");
  const AggregateEdit e = AggregateEditFromProject(d, kBaseLayer, "road");
  const AggregateClassDefaults defaults = DefaultAggregateClassSet(0, 2);
  EXPECT_EQ(e.gradation.sieve, defaults.gradation.sieve);
  EXPECT_EQ(e.swcc.water, defaults.swcc.water);
  EXPECT_EQ(e.record[0], 0.0);  // the dialog loads the class defaults as it opens
  // The defaults lie inside the band of their material.
  for (int cls : {1, 2}) {
    const GradationBand band = ClassGradationBand(0, cls);
    const AggregateGradation g = DefaultAggregateClassSet(0, cls).gradation;
    for (int r = 0; r < 7; ++r) {
      EXPECT_GE(g.percent[r], band.lower[r]) << cls << " row " << r;
      EXPECT_LE(g.percent[r], band.upper[r]) << cls << " row " << r;
    }
  }
}

TEST(AggregateStorage, EachLayerKeepsItsOwnSwccPoints) {
  LayrixDocData d = AdvancedFirstDesign();
  StoreLayerSwccPoints(d, 1, {{0, 10, 100}, {0.2, 0.1, 0.05}});
  StoreLayerSwccPoints(d, 2, {{0, 5}, {0.3, 0.2}});
  StoreLayerSwccPoints(d, 1, {{0, 20}, {0.25, 0.12}});  // fewer points than before
  EXPECT_EQ(LayerSwccPoints(d, 1).suction, (std::vector<double>{0, 20}));
  EXPECT_EQ(LayerSwccPoints(d, 1).water, (std::vector<double>{0.25, 0.12}));
  EXPECT_EQ(LayerSwccPoints(d, 2).suction, (std::vector<double>{0, 5}));
  EXPECT_EQ(LayerSwccPoints(d, 3).Count(), 0);
}

// A file of an older build ended each layer's list with 0 / 0: its points
// still end at the first water content not above 0, while a list stored now
// keeps an oven-dry point beside it.
TEST(AggregateStorage, AnOlderFilesSwccListEndsAtItsFirstWaterContentNotAbove0) {
  LayrixDocData d = AdvancedFirstDesign();
  // Records of layers 0..4: layer 1 holds 0 / 0.2, 10 / 0.1, then the end.
  d.m_ExtraValueList5.Assign({0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  d.m_ExtraValueList6.Assign({0, 0.2, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  StoreLayerSwccPoints(d, 2, {{0, 5, 50}, {0, 0.3, 0.2}});
  const LayrixDocData back = Reopened(d);
  EXPECT_EQ(LayerSwccPoints(back, 1).suction, (std::vector<double>{0, 10}));
  EXPECT_EQ(LayerSwccPoints(back, 1).water, (std::vector<double>{0.2, 0.1}));
  EXPECT_EQ(LayerSwccPoints(back, 2).water, (std::vector<double>{0, 0.3, 0.2}));
  EXPECT_EQ(LayerSwccPoints(back, 3).Count(), 0);
}

TEST(AggregateStorage, BelowTheAdvancedLevelTheSwccIsNotStored) {
  LayrixDocData d = fixture::FirstDesign();
  d.StrucMode = 1;
  AggregateEdit e = AggregateEditFromProject(d, kBaseLayer, "road");
  e.swcc = {{0, 1}, {0.3, 0.2}};
  e.gsb = 2.5;
  StoreAggregateEdit(d, kBaseLayer, e);
  EXPECT_EQ(d.m_ExtraValue6[kBaseLayer], 2.5);
  EXPECT_EQ(d.m_ExtraValueList5.GetSize(), 0);
}

TEST(AggregateEquation, OpensOnTheSetThatIsUsed) {
  AggregateEquationEdit e;
  e.materialClass = 2;
  PrepareAggregateEquation(e);  // all zero: the defaults
  EXPECT_EQ(AggregateCoefficientSource(e), 0);
  EXPECT_EQ(e.properties[3], 8.653);
  e.userCoefficients[4] = -0.6;
  EXPECT_EQ(AggregateCoefficientSource(e), 1);
  EXPECT_EQ(AggregateCoefficientsOf(e, 1)[4], -0.6);
  EXPECT_EQ(AggregateCoefficientsOf(e, 0)[4], -0.628);
}

// "Test Mr Model": the class of the first aggregate layer that has one, Class
// 5 without any; OK stores the coefficients and that class's row only.
TEST(AggregateEquation, TestMrModelTakesTheFirstAggregateLayersClass) {
  LayrixDocData d = AdvancedFirstDesign();  // Class 5 base in layer 1
  d.nMat[2] = 3;
  d.LayerMaterialCodes[2][3] = 1;  // subbase Class 3: row 4
  const struct {
    const char* name;
    int baseCode;  // of layer 1
    int row;
  } cases[] = {{"the base's class", 2, 2}, {"a base without a class: the subbase's", 59, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.LayerMaterialCodes[1][2] = c.baseCode;
    EXPECT_EQ(TestMrModelEdit(d, "road").materialClass, c.row);
  }
  d.nMat[1] = d.nMat[2] = 4;  // no aggregate layer
  AggregateEquationEdit e = TestMrModelEdit(d, "road");
  EXPECT_EQ(e.materialClass, kClassFiveRow);
  EXPECT_EQ(e.userCoefficients[0], 0.0) << "nothing stored: the dialog loads the defaults";

  PrepareAggregateEquation(e);
  e.properties[0] = 3.5;
  e.userCoefficients[1] = -0.02;
  StoreAggregateEquation(d, e);
  ASSERT_EQ(d.AggSourceProperties().GetSize(), 14 * kAggregateRecordClasses);
  EXPECT_EQ(d.AggSourceProperties()[14 * 2], 3.5);
  EXPECT_EQ(d.AggSourceProperties()[14 * 4], 0.0);
  EXPECT_EQ(d.AggModCoefficients()[1], -0.02);
  EXPECT_EQ(TestMrModelEdit(d, "road").properties[0], 3.5);
}

TEST(AggregateIteration, InputsComeFromTheLayerAndItsClass) {
  LayrixDocData d = AdvancedFirstDesign();
  d.m_LevelProps[2][4][0][1] = 30000.0;
  d.m_LevelProps[2][1][0][1] = 0.35;
  // No stored set: the defaults.
  AggregateIterationInputs in = AggregateIterationInputsOf(d, kBaseLayer);
  double defaults[14];
  DefaultAggregateProperties(2, defaults);
  EXPECT_TRUE(std::equal(in.properties.begin(), in.properties.end(), defaults));
  EXPECT_EQ(in.coefficients[0], 0.132);
  EXPECT_EQ(in.modulusPsi[1], 30000.0);  // as the project holds it
  EXPECT_EQ(in.poisson[1], 0.35);
  EXPECT_EQ(in.h[1], d.H[1]);
  // The class row of the layer (Class 5: row 2), not another class's.
  d.AggSourceProperties().SetSize(14 * kAggregateRecordClasses);
  for (int i = 0; i < 14; ++i) d.AggSourceProperties()[14 * 2 + i] = defaults[i];
  d.AggSourceProperties()[14 * 2 + 3] = 9.5;
  in = AggregateIterationInputsOf(d, kBaseLayer);
  EXPECT_EQ(in.properties[3], 9.5);
}

void ExpectOptions(const ModulusOptions& got, const ModulusOptions& want) {
  EXPECT_EQ(got.damping, want.damping);
  EXPECT_EQ(got.nodeOption, want.nodeOption);
  EXPECT_EQ(got.maxCycles, want.maxCycles);
  EXPECT_EQ(got.dampingRatio, want.dampingRatio);
  EXPECT_EQ(got.avgErrorLimit, want.avgErrorLimit);
  EXPECT_EQ(got.maxErrorLimit, want.maxErrorLimit);
}

// All six options of the iteration come back from a saved project, and the
// iteration takes them; a file written before the options were kept starts
// from a new project's.
TEST(AggregateIteration, TheSixOptionsComeBackFromTheSavedFile) {
  const ModulusOptions defaults;  // off, average of all nodes, 100, 0.5, 1 %, 5 %
  const ModulusOptions damped{.damping = true, .nodeOption = 1, .maxCycles = 50, .dampingRatio = 0.3,
                              .avgErrorLimit = 2.0, .maxErrorLimit = 6.0};
  const ModulusOptions option3{.damping = false, .nodeOption = 2};
  const struct {
    const char* name;
    bool set;
    ModulusOptions options;
    int version;
    ModulusOptions reopened;
  } cases[] = {
      {"damping on, node by node", true, damped, kProjectFileVersion, damped},
      {"damping off, the third option", true, option3, kProjectFileVersion, option3},
      {"a new project", false, {}, kProjectFileVersion, defaults},
      {"a file of 6300", true, damped, 6300, damped},
      {"a file of 6202, before the options", true, damped, 6202, defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = AdvancedFirstDesign();
    if (c.set) StoreModulusOptions(d, c.options);
    LayrixDocData back;
    std::string error;
    ASSERT_TRUE(ReadProjectBytes(WriteProjectBytesAsVersion(d, c.version), back, error)) << error;
    ExpectOptions(ModulusOptionsOf(back), c.reopened);
    ExpectOptions(AggregateIterationInputsOf(back, kBaseLayer).options, c.reopened);
  }
}

// ---- charts

std::vector<platform::DcCall> Polylines(const platform::RecordingDC& dc, platform::Color color) {
  std::vector<platform::DcCall> out;
  for (const platform::DcCall& c : dc.CallsOf("Polyline"))
    if (c.pen.color == color) out.push_back(c);
  return out;
}

bool Drew(const platform::RecordingDC& dc, const std::string& text) {
  const auto texts = dc.CallsOf("TextOut");
  return std::any_of(texts.begin(), texts.end(), [&](const platform::DcCall& c) { return c.text == text; });
}

TEST(AggregateCharts, SwccCurveOnlyWithAReferenceWaterContent) {
  const platform::Rect frame{0, 0, 400, 300};
  platform::RecordingDC dc;
  const std::vector<double> suction = {0, 1.45, 14.5};
  DrawSwccChart(dc, frame, suction, DegreeOfSaturation({0.2, 0.1, 0.05}, 2000), false);
  ASSERT_EQ(Polylines(dc, platform::Rgb(0, 0, 255)).size(), 1u);
  // Saturation 100, 50, 25 %: y = bottom - s/10 * height/10 (plot 35..270).
  const std::vector<int> args = Polylines(dc, platform::Rgb(0, 0, 255))[0].args;
  EXPECT_EQ(args[1], 35);
  EXPECT_EQ(args[3], 270 - 118);
  EXPECT_TRUE(Drew(dc, "SWCC"));
  EXPECT_TRUE(Drew(dc, "Pressure, psi"));
  EXPECT_TRUE(Drew(dc, "0.001"));
  EXPECT_TRUE(Drew(dc, "100"));

  platform::RecordingDC none;
  DrawSwccChart(none, frame, suction, DegreeOfSaturation({0.0, 0.1, 0.05}, 2000), true);
  EXPECT_TRUE(Polylines(none, platform::Rgb(0, 0, 255)).empty());
  EXPECT_FALSE(Drew(none, "SWCC"));
  EXPECT_TRUE(Drew(none, "Suction, kPa"));
  EXPECT_TRUE(Drew(none, "1,000"));
}

// Six decades: the default curve's points up to 1,515 kPa (219.7 psi) stand
// inside the plot, in both units, at x = left + decades above the first x
// plot width / 6.
TEST(AggregateCharts, TheSwccAxisHoldsTheDefaultCurvesLastPoints) {
  const platform::Rect frame{0, 0, 400, 300};  // plot 50..385
  const SwccPoints curve = DefaultAggregateClassSet(0, 2).swcc;
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si);
    std::vector<double> suction;
    for (double kpa : curve.suction) suction.push_back(si ? kpa : KPaToPsi(true, kpa));
    platform::RecordingDC dc;
    DrawSwccChart(dc, frame, suction, DegreeOfSaturation(curve.water, 2000), si);
    const auto lines = Polylines(dc, platform::Rgb(0, 0, 255));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<int>& args = lines[0].args;
    const int lastX = args[args.size() - 2];
    const double decades = std::log10(suction.back()) - std::log10(si ? 0.01 : 0.001);
    EXPECT_EQ(lastX, 50 + static_cast<int>(std::lround(decades * 335 / 6.0)));
    EXPECT_LT(lastX, 385);
    EXPECT_TRUE(Drew(dc, si ? "10,000" : "1,000"));
  }
}

TEST(AggregateCharts, GradationWithTheBandOfItsMaterialOnly) {
  const platform::Rect frame{0, 0, 400, 300};
  const AggregateClassDefaults base = DefaultAggregateClassSet(0, 2);
  platform::RecordingDC dc;
  DrawGradationChart(dc, frame, base.gradation, base.gradation, ClassGradationBand(0, 2), false);
  EXPECT_EQ(Polylines(dc, platform::Rgb(255, 0, 0)).size(), 2u);
  EXPECT_TRUE(Drew(dc, "Druvo Specification"));
  const auto curve = Polylines(dc, platform::kBlack);
  ASSERT_FALSE(curve.empty());
  EXPECT_EQ(curve.back().pen.width, 2);
  EXPECT_EQ(curve.back().args.size(), 2u * 7);

  platform::RecordingDC noBand;
  DrawGradationChart(noBand, frame, base.gradation, base.gradation, ClassGradationBand(0, 0), true);
  EXPECT_TRUE(Polylines(noBand, platform::Rgb(255, 0, 0)).empty());
  EXPECT_FALSE(Drew(noBand, "Druvo Specification"));
  EXPECT_TRUE(Drew(noBand, "Gradation"));
}

TEST(AggregateCharts, CrowdedSieveNamesStepUpALevel) {
  AggregateGradation g;
  g.sieve.fill(kNoSieve);
  // 25.0, 19.0, 16.0, 12.5 mm close together; then 0.075 mm far away.
  const int sieves[] = {4, 5, 6, 7, 21};
  for (int r = 0; r < 5; ++r) g.sieve[r] = sieves[r];
  const std::vector<int> levels = SieveLabelLevels(g, true, 50, 80.0);
  EXPECT_EQ(levels[0], 12);
  EXPECT_EQ(levels[1], 22);
  EXPECT_EQ(levels[2], 32);
  EXPECT_EQ(levels[3], 42);
  EXPECT_EQ(levels[4], 12);
  EXPECT_EQ(levels[5], 0);
}

}  // namespace
