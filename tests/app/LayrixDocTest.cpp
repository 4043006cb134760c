/*
 * Checks the project document: the defaults of a new project, the tables derived from them, and
 * the way a change travels. The default tests build a fresh document and compare its members with
 * tables typed here, so a changed constant is reported by name. The change tests follow a value
 * from Change, Edit or Apply to the modified mark and the observers, where only a real difference
 * may leave a trace. Stored reliabilities depend on that route too, since an edit of a run input
 * has to clear them. The last test covers the lookup of the active project.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DocTables.h"
#include "app/LayrixDoc.h"
#include "engine/FormulasMaterials.h"
#include "output/RunInputs.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "res/Ids.h"
#include "support/Fakes.h"

namespace {

// The order of the members matters: the fixed clock is built and installed before doc_, whose
// constructor takes the project date from it. With doc_ first, the project would carry the time of
// the test run.
class NewProject : public ::testing::Test {
 protected:
  FixedClock clock_{TestMoment(700)};
  platform::ScopedService<platform::IClock> installed_{clock_};
  CLayrixDoc doc_;
};

// All values pass through double, so flags, counts and measures share one table. Whole numbers of
// this size are exact in a double, which allows plain equality.
TEST_F(NewProject, HoldsTheStatedScalarDefaults) {
  CLayrixDoc& d = doc_;
  struct Case {
    const char* member;
    double actual, expected;
  };
  // The thresholds -70 and 300 are also the starting point of the change tests, which write these
  // same values to show that nothing happens. A new default here has to be carried over there.
  const Case cases[] = {
      {"ResearchMode", double(d.ResearchMode), 0},
      {"TRTABLE", double(d.TRTABLE), 0},
      {"ThicknessWarning", double(d.ThicknessWarning), 1},
      {"BinderWarning", double(d.BinderWarning), 1},
      {"CriticalStress1", double(d.CriticalStress1), 0},
      {"CriticalStress2", double(d.CriticalStress2), 1},
      {"m_InfoDone", double(d.m_InfoDone), 0},
      {"m_ClimateDone", double(d.m_ClimateDone), 0},
      {"m_TrafficDone", double(d.m_TrafficDone), 0},
      {"m_StructureDone", double(d.m_StructureDone), 0},
      {"m_FileVersion", double(d.m_FileVersion), 0},
      {"SIUnits", double(d.SIUnits), 0},
      {"m_SavedTrafficType", double(d.m_SavedTrafficType), 3},
      {"m_LocationMode", double(d.m_LocationMode), 2},
      {"m_CountyIndex", double(d.m_CountyIndex), 17},
      {"m_MapPoint.x", double(d.m_MapPoint.x), 120},
      {"m_MapPoint.y", double(d.m_MapPoint.y), 193},
      {"UserClimateData", double(d.UserClimateData), 0},
      {"PaveOrAirT", double(d.PaveOrAirT), 1},
      {"SameDepthAllHMA", double(d.SameDepthAllHMA), 0},
      {"ThawDepth", d.ThawDepth, 18},
      {"m_WeeklyHMA", double(d.m_WeeklyHMA), 0},
      {"OverBurden", double(d.OverBurden), 1},
      {"m_ThawSplit", double(d.m_ThawSplit), 1},
      {"m_SetupValue1 (mean air temperature)", d.m_SetupValue1, 41.4},
      {"m_AirTempAmplitude", d.m_AirTempAmplitude, 30.2},
      {"SpecMode", double(d.SpecMode), 1},
      {"m_InputDesignLaneAADT", double(d.m_InputDesignLaneAADT), 0},
      {"LoadSpectrum", double(d.LoadSpectrum), 0},
      {"ESAL", double(d.ESAL), 0},
      {"FirstYearESAL", double(d.FirstYearESAL), 0},
      {"m_LifetimeESALs", double(d.m_LifetimeESALs), 375000},
      {"m_FirstYearESALs", double(d.m_FirstYearESALs), 14600},
      {"AxleSelection", double(d.AxleSelection), 0},
      {"m_CompoundGrowthFlag", double(d.m_CompoundGrowthFlag), 0},
      {"CompoundGrowth", double(d.CompoundGrowth()), 0},
      {"BitDesignLife", double(d.BitDesignLife), 20},
      {"GrowthRatePct", d.GrowthRatePct, 1},
      {"m_EsalDesignLife", double(d.m_EsalDesignLife), 20},
      {"m_EsalGrowthRate", d.m_EsalGrowthRate, 1},
      {"m_EsalDataSet", double(d.m_EsalDataSet), 4},
      {"AADT", d.AADT, 343},
      {"m_Pt", d.m_Pt, 2.5},
      {"m_AxleWt", d.m_AxleWt, 18000},
      {"SpecTrafficType", double(d.SpecTrafficType), 3},
      {"FHWAVehicles", double(d.FHWAVehicles), 0},
      {"SpecHCADTorADT", double(d.SpecHCADTorADT), 0},
      {"mph", d.mph, 60},
      {"m_MohrWt1", d.m_MohrWt1, 22000},
      {"m_MohrWt2", d.m_MohrWt2, 28000},
      {"m_MohrP1", d.m_MohrP1, 100},
      {"m_MohrP2", d.m_MohrP2, 100},
      {"m_MohrX1", d.m_MohrX1, 0},
      {"m_MohrX2", d.m_MohrX2, 13.5},
      {"StrucMode", double(d.StrucMode), 0},
      {"HMALayers", double(d.HMALayers), 3},
      {"m_ThicknessDisplay", double(d.m_ThicknessDisplay), 0},
      {"AggTest", double(d.AggTest), 2},
      {"SoilTest", double(d.SoilTest), 1},
      {"m_PropertyTab", double(d.m_PropertyTab), 0},
      {"m_ModulusSource", double(d.m_ModulusSource), 0},
      {"m_LastHMALayer", double(d.m_LastHMALayer), 0},
      {"m_LastAsphaltLayer", double(d.m_LastAsphaltLayer), 0},
      {"m_HasAsphaltLayer", double(d.m_HasAsphaltLayer), 0},
      {"Overlay", double(d.Overlay), 0},
      {"OverlayRutCheck", double(d.OverlayRutCheck), 0},
      {"OverlayMill", double(d.OverlayMill), 0},
      {"WitczakVersion", double(d.WitczakVersion), 1},
      {"Va", d.Va[0], 8},
      {"MCCycles", double(d.MCCycles), 5000},
      {"Perpetual", double(d.Perpetual), 0},
      {"m_HMAThreshold", d.m_HMAThreshold, -70},
      {"m_SoilThreshold", d.m_SoilThreshold, 300},
      {"InterpolateStrains", double(d.InterpolateStrains), 1},
      {"ShowDamage", double(d.ShowDamage), 0},
      {"BatchLimits", double(d.BatchLimits), 1},
      {"m_SaveOutput", double(d.m_SaveOutput), 0},
      {"m_SaveAllCycles", double(d.m_SaveAllCycles), 0},
      {"FWD_BELLS3", double(d.FWD_BELLS3), 0},
      {"FWDSIM_SI", double(d.FWDSIM_SI), 0},
      {"m_FWDRegularIntervals", double(d.m_FWDRegularIntervals), 1},
      {"m_FWDMeanModulus", double(d.m_FWDMeanModulus), 0},
      {"FatSel", double(d.FatSel), 0},
      {"RutSel", double(d.RutSel), 0},
      {"Confidence", d.Confidence(), 70},
      {"m_nGeogrid", double(d.m_nGeogrid()), -1},
      {"m_GeogridModulus", d.m_GeogridModulus(), 0},
      {"m_ExtraPair1.x (screen point)", double(d.m_ExtraPair1.x), 353},
      {"m_ExtraPair1.y", double(d.m_ExtraPair1.y), 103},
  };
  // The member's name goes into the message, because a failure in any row reports the same source
  // line.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.member;
  EXPECT_EQ(d.m_WindowsVersionText, "unknown Windows version");
  EXPECT_EQ(d.m_WindowsVersionCode, 0);
  // The list holds pointers, since a list of the strings themselves would copy each one.
  for (const std::string* text : {&d.District, &d.County, &d.City, &d.SP, &d.Hwy, &d.RP1, &d.RP2,
                                  &d.ConstType, &d.Designer, &d.SoilsEngineer, &d.Notes})
    EXPECT_TRUE(text->empty());
}

// Both sets of season lengths fill a year: 91 + 102 + 28 + 51 + 93 = 365 for userDur and 91 + 102
// + 14 + 65 + 93 = 365 for m_LocDur. Days added to one season have to come out of another.
TEST_F(NewProject, HoldsTheStatedArrayDefaults) {
  CLayrixDoc& d = doc_;
  using V = std::vector<double>;
  // Copies a member's elements into a vector of doubles, so that integer tables, built-in arrays
  // and array classes can all be compared in one loop.
  const auto values = [](const auto& array) { return V(std::begin(array), std::end(array)); };
  struct Case {
    const char* member;
    V actual, expected;
  };
  // The pavement temperatures in the last two rows follow m_LocAirT, not userAirT: each equals 7/6
  // of the air temperature plus 1/3. So 42 gives 49.33 and 31 gives 36.5, whereas the 34 in
  // userAirT would give 40. A new default in m_LocAirT therefore changes these rows as well.
  const Case cases[] = {
      {"userDur", values(d.userDur), {91 / 365., 102 / 365., 28 / 365., 51 / 365., 93 / 365.}},
      {"userAirT", values(d.userAirT), {42, 14, 34, 53, 67}},
      {"m_LocDur", values(d.m_LocDur), {91 / 365., 102 / 365., 14 / 365., 65 / 365., 93 / 365.}},
      {"m_LocAirT", values(d.m_LocAirT), {42, 14, 31, 50, 67}},
      {"m_LocSeasonWeek", values(d.m_LocSeasonWeek), {22, 35, 49, 51, 8}},
      {"m_SeasonWeek", values(d.m_SeasonWeek), {22, 35, 49, 51, 8}},
      {"nLatLon", values(d.nLatLon), {46, 14, 94, 20}},
      {"bSeason", values(d.bSeason), {1, 1, 1, 1, 1}},
      {"zT", values(d.zT), {2, 2, 2, 2}},
      {"vDruvo", values(d.vDruvo), {1.1, 0.8, 0.3, 0.3, 5.5, 0.2, 0.4, 0.1, 0, 0}},
      {"vFHWA", values(d.vFHWA), V(10, 0.0)},
      {"Pressure", values(d.Pressure), {100, 100, 100, 100, 100, 100, 100, 100, 80, 100}},
      {"xSpace", values(d.xSpace), {13.5, 13.5, 13.5, 0, 0, 0, 0, 0, 13.5, 13.5}},
      {"ySpace", values(d.ySpace), {0, 54, 54, 0, 0, 54, 54, 0, 54, 54}},
      {"MohrWt", values(d.MohrWt), V(8, 0.0)},
      {"nMat", values(d.nMat), {0, 2, 4, 5, 5}},
      {"nLifts", values(d.nLifts), {0, 0, 0}},
      {"HMALifts", values(d.HMALifts), {4.5, 0, 0, 0}},
      {"H", values(d.H), {4.5, 6, 12, 0}},
      {"HCOV", values(d.HCOV), {5, 8, 15, 20}},
      {"Gamma", values(d.Gamma), {145, 145, 125, 125}},
      {"Ko", values(d.Ko), {0, 0.5, 0.5, 0.5}},
      {"UOther", values(d.UOther), V(5, 0.35)},
      {"m_LayerColor",
       values(d.m_LayerColor),
       {0, 128128128, 128128000, 128000000, 128128, 64064, 128, 128, 128128128, 128128128,
        128128128, 128}},
      {"FatMCRel", values(d.FatMCRel), V(6, 0.0)},
      {"RutMCRel", values(d.RutMCRel), V(7, 0.0)},
      {"nResponse", values(d.nResponse), {2, 2, 2, 2}},
      {"nDirection", values(d.nDirection), {67, 77, 77, 77}},
      {"nLocation", values(d.nLocation), {185, 85, 85, 85}},
      {"FWDOffset", values(d.FWDOffset), {0, 8, 12, 18, 24, 36, 48, 60, 72}},
      {"LWD integers", values(d.m_LWDInts), {1, 0, 1, 0}},
      {"LWD doubles",
       values(d.m_LWDValues),
       {12,  72, 12, 72,  12,  -100, 12,  -100, 0,   -100, 9,   1.4163, 0, 0,
        0,   0,  0,  0,   0,   0,    -99, 1,    0,   -99,  -99, 1,      0, -99,
        -99, 1,  0,  -99, -99, 1,    0,   -99,  -99, 1,    0,   -99}},
      {"FWD vector", values(d.m_ExtraValueList8), {60, 80, 0, 0, 0, 0, 343, 0.11}},
      {"deflection tool array", values(d.m_ExtraValueList9), {60, 80, 6, 3.937}},
      {"option integers", values(d.m_OptionFlags), {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"evaluation integers", values(d.m_OptionInts), {0,  0,  100, 25, 25, 25, 0,  100, 0, -1,
                                                       -1, -1, -1,  -1, -1, -1, -1, -1,  0, 0}},
      {"option doubles", values(d.m_OptionValues), {0, 70, 2, 0.5, 1, 5, 0, 0, 0, 0,
                                                    0, 0,  0, 0,   0, 0, 0, 0, 0, 0}},
      {"m_WitczakCoef",
       values(d.m_WitczakCoef),
       {3.750063, 0.029232, -0.001767, -0.002841, -0.058097, -0.802208, 3.871977, -0.0021, 0.003958,
        -0.000017, 0.00547, -0.603313, -0.313351, -0.393532, -1.63, 0.00000384}},
      {"Witczak companion", values(d.m_ExtraValueList1), V(13, 0.0)},
      {"m_ModulusCoef",
       values(d.m_ModulusCoef),
       {10.477, -2.547, 0.097, -1.05, 0.883, 0.132, 3.876, -0.016, 0.033, 0.011, -0.01}},
      {"m_ModulusCoefDefault",
       values(d.m_ModulusCoefDefault),
       {10.477, -2.547, 0.097, -1.05, 0.883, 0.132, 3.876, -0.016, 0.033, 0.011, -0.01}},
      {"bFPoly", values(d.bFPoly), {1, 0, 0, 0, 0}},
      {"bRPoly", values(d.bRPoly), {1, 0, 0, 0, 0, 0}},
      {"userA", values(d.userA), V(4, 12.787)},
      {"userVTS", values(d.userVTS), V(4, -4.3719)},
      {"userKV", values(d.userKV), V(4, 407)},
      {"lift record 0",
       values(d.m_MixRecord[0]),
       {0, 15, 37, 5, 5, 6, 1, 1.02, 2.65, 0, 18.75, 10.61, -3.5888, 407}},
      {"lift record 3 air voids", {d.m_MixRecord[3][kMixVa]}, {9}},
      {"lift grades", values(d.m_BinderGrade), {28, 28, 28, 28}},
      {"lift specifications", values(d.BinderSpec), {2, 2, 2, 2}},
      {"lift sizes", values(d.NomMaxSize), {3, 3, 3, 3}},
      {"m_MixSaved[2]", values(d.m_MixSaved[2]), {0, 15, 37, 5, 5, 8, 1, 1.02, 2.65, 0}},
      {"m_HDesign",
       values(d.m_HDesign),
       {4.3781456707749244, 5.735554753668188, 10.974323818854735, 0}},
      {"userPaveT",
       V(d.userPaveT(), d.userPaveT() + 5),
       {49.333333333333336, 16.666666666666664, 36.5, 58.666666666666671, 78.5}},
      {"m_DepthPaveT[0]",
       values(d.m_DepthPaveT[0]),
       {49.333333333333336, 16.666666666666664, 36.5, 58.666666666666671, 78.5}},
  };
  // The m_HDesign row agrees with a log-normal thickness at 70 percent confidence. For 4.5 with a
  // variation of 5 percent the deviation of the logarithm is 0.04997, and 4.5 * exp(-0.5244 *
  // 0.04997 - 0.04997 * 0.04997 / 2) = 4.378. Changing the default of H, HCOV or Confidence means
  // working out this row again.
  for (const Case& c : cases) {
    // ASSERT stops the test on a wrong size; otherwise the loop below could read past the end of
    // the shorter vector.
    ASSERT_EQ(c.actual.size(), c.expected.size()) << c.member;
    // The tolerance is absolute up to 1 and relative above. A fraction such as 91 / 365 may be off
    // by 1e-9 and a colour such as 128128128 by 0.13, which still tells whole numbers apart.
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(c.actual[i], c.expected[i], 1e-9 * std::max(1.0, std::abs(c.expected[i])))
          << c.member << "[" << i << "]";
  }
}

TEST_F(NewProject, HoldsTheStatedTextsAndTables) {
  CLayrixDoc& d = doc_;
  EXPECT_EQ(std::vector<std::string>(std::begin(d.tSpec), std::end(d.tSpec)),
            (std::vector<std::string>{"User Defined 1", "User Defined 2", "User Defined 3",
                                      "User Defined 4"}));
  EXPECT_EQ(std::vector<std::string>(std::begin(d.tSpec2), std::end(d.tSpec2)),
            (std::vector<std::string>{"User 1", "User 2", "User 3", "User 4"}));
  EXPECT_EQ(std::vector<std::string>(std::begin(d.m_ExportFileExt), std::end(d.m_ExportFileExt)),
            (std::vector<std::string>{"txt", "xls", "xls"}));
  // A name's place in its list is the index of its model's constants in the tables below. The two
  // lists differ: "Asphalt Institute" is 3 for fatigue but 4 for rutting.
  EXPECT_EQ(d.m_FatModelNames,
            (StringArray{"Layrix", "Layrix2002", "Morvane", "Asphalt Institute", "Illinois"}));
  EXPECT_EQ(d.m_RutModelNames, (StringArray{"Layrix", "Layrix2002", "Morvane", "Chevron",
                                            "Asphalt Institute", "CRREL-A4"}));
  // Fatigue set 3 ("Asphalt Institute"): flag 1, K1 0.07949 twice, K2, K3.
  EXPECT_EQ(d.m_DefFatCalcC, (IntArray{1, 1, 0, 1, 0}));
  // A fatigue model has six K values, so set 3 starts at 3 * 6 = 18. K1, K2 and K3 are each stored
  // twice, side by side.
  const double aiK[6] = {0.07949, 0.07949, -3.291, -3.291, -0.854, -0.854};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.m_DefFatK[18 + i], aiK[i]);
  // This table has three values to a model, so 3 * 3 = 9 is the first one of set 3.
  EXPECT_EQ(d.m_DefFatCF[9], 4.84);
  EXPECT_EQ(d.m_DefRutCalcC, (IntArray{1, 0, 0, 0, 0, 0}));
  // The rutting table has two values to a model: Chevron is model 3, so its K1 is at 2 * 3 = 6,
  // and CRREL-A4 is model 5, so its K2 is at 2 * 5 + 1 = 11.
  EXPECT_EQ(d.m_DefRutK[6], 0.000000001388);  // Chevron K1
  EXPECT_EQ(d.m_DefRutK[11], -3.138);         // CRREL-A4 K2
  // Three coefficients for each of the six rutting models.
  EXPECT_EQ(d.m_DefRutC.GetSize(), 18);

  // The layer-type tables, by the default structure's types 0, 2, 4, 5, 5.
  for (int season = 0; season < 5; ++season) {
    // Each number is the type table's entry for that layer's type. m_PoissonByType begins 0.35,
    // 0.35, 0.4, 0.4, 0.45, 0.45, so types 0, 2, 4, 5, 5 pick 0.35, 0.4, 0.45, 0.45, 0.45;
    // m_CovByType gives 20, 30, 40, 75, 75 in the same way. Another default type for a layer
    // changes both lists.
    const double poisson[5] = {0.35, 0.4, 0.45, 0.45, 0.45};
    const double cov[5] = {20, 30, 40, 75, 75};
    for (int layer = 0; layer < 5; ++layer) {
      EXPECT_EQ(d.userU()[season][layer], poisson[layer]);
      // Of the three properties checked, only number 3, the variation, depends on the layer.
      // Number 0 starts at 1 and number 4 at 0, alike for each level and season.
      for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(d.m_LevelProps[level][3][season][layer], cov[layer]);
        EXPECT_EQ(d.m_LevelProps[level][0][season][layer], 1.0);
        EXPECT_EQ(d.m_LevelProps[level][4][season][layer], 0.0);
      }
    }
  }
  // Material codes: undefined in the slots of types 0-5, aggregate class 2
  // and soil class 7 where the default structure needs them.
  const int expected[5][12] = {{59, 59, 59, 59, 59, 59, 0, 0, 0, 0, 0, 0},
                               {59, 59, 2, 2, 59, 59, 0, 0, 0, 0, 0, 0},
                               {59, 59, 2, 2, 7, 7, 0, 0, 0, 0, 0, 0},
                               {59, 59, 59, 59, 7, 7, 0, 0, 0, 0, 0, 0},
                               {59, 59, 59, 59, 7, 7, 0, 0, 0, 0, 0, 0}};
  // Rows are layers and columns are layer types. Layer 1 has class 2 in columns 2 and 3, layers 3
  // and 4 have class 7 in columns 4 and 5, and layer 2 has both, so changing its type between
  // aggregate and soil does not land on the undefined code 59.
  for (int layer = 0; layer < 5; ++layer)
    for (int type = 0; type < 12; ++type)
      EXPECT_EQ(d.LayerMaterialCodes[layer][type], expected[layer][type]) << layer << "," << type;
  // Gradation presets of layer 0: "2360 Fine" at 12.5 mm.
  const double fine125[4] = {100, 85, 63, 5};
  // After the layer come specification 2 and size 3, the same numbers that BinderSpec and
  // NomMaxSize start with. Layer 1 reads 0 in the same place, so the presets are not repeated
  // there.
  for (int sieve = 0; sieve < 4; ++sieve)
    EXPECT_EQ(d.m_MixGradation[0][2][3][sieve], fine125[sieve]);
  EXPECT_EQ(d.m_MixGradation[1][2][3][0], 0);
}

// The material and model tables of a new project, typed from their tables.
TEST_F(NewProject, HoldsTheMaterialAndModelTables) {
  CLayrixDoc& d = doc_;
  using V = std::vector<double>;
  const auto values = [](const auto& array) { return V(std::begin(array), std::end(array)); };
  // Types 2 and 3 share one column of the first set, types 4 and 5 another.
  const V aggA{1, 10, 0.3, 0.7, 0.85}, soilA{1, 10, 10, 0.7, 0.85};
  // The subbase and soil columns equal the first set divided by its fourth value, 0.7, and
  // rounded: 1 / 0.7 = 1.43, 10 / 0.7 = 14.29 and 0.85 / 0.7 = 1.21.
  const V baseB{0.43, 14.29, 0.43, 1, 1.21}, subbaseB{1.43, 14.29, 0.43, 1, 1.21},
      soilB{1.43, 14.29, 14.29, 1, 1.21};
  const V ones(5, 1.0);
  // Types 0 and 1 and types 6 to 11 have 1 for all five coefficients, in this set and in the
  // second.
  const V columnsA[12] = {ones, ones, aggA, aggA, soilA, soilA, ones, ones, ones, ones, ones, ones};
  const V columnsB[12] = {ones, ones, baseB, subbaseB, soilB, soilB,
                          ones, ones, ones,  ones,     ones,  ones};
  // The lists above have the type first and the members have the coefficient first, hence the
  // swapped indexes.
  for (int type = 0; type < 12; ++type)
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(d.m_TypeCoefA[c][type], columnsA[type][c]) << "A type " << type << " coef " << c;
      EXPECT_EQ(d.m_TypeCoefB[c][type], columnsB[type][c]) << "B type " << type << " coef " << c;
    }

  // Binder grades: code, A, VTS, KV; every other code 0 in all three.
  struct Grade {
    // The code is the grade's index in the tables of 60 entries.
    int code;
    double a, vts, kv;
  };
  const Grade grades[] = {
      {3, 13.107, -4.4775, 397},  {8, 12.952, -4.4307, 271},  {21, 12.85, -4.4089, 194},
      {27, 12.787, -4.3719, 297}, {28, 10.61, -3.5888, 407},  {29, 8.2798, -2.738, 581},
      {33, 12.82, -4.3721, 447},  {34, 11.725, -3.9763, 460}, {35, 9.0208, -3.0026, 700},
      {36, 9.444, -3.181, 0},     {39, 12.852, -4.372, 0},    {41, 9.263, -3.0842, 845},
      {42, 9.618, -3.234, 0}};
  // Polymer grades: code, first and second factor; every other code 0.
  struct Factor {
    // A grade missing from this list, such as 27 or 33, has no polymer factors, and its entries
    // must read 0.
    int code;
    double first, second;
  };
  const Factor factors[] = {{28, 0.139, 0.143}, {29, 0.196, 0.143}, {34, 0.061, 0.143},
                            {35, 0.226, 0.143}, {36, 0.279, 0.143}, {41, 0.26, 0.26},
                            {42, 0.352, 0.352}};
  // The short lists are spread over 60 zeros, so the comparison also proves that the codes in
  // between hold nothing.
  V a(60, 0.0), vts(60, 0.0), kv(60, 0.0), first(60, 0.0), second(60, 0.0);
  for (const Grade& g : grades) a[g.code] = g.a, vts[g.code] = g.vts, kv[g.code] = g.kv;
  for (const Factor& f : factors) first[f.code] = f.first, second[f.code] = f.second;
  // m_AByGrade and m_VTSByGrade get expected copies of their own, because InitGradeTables treats
  // their entries 58 and 59 differently from those of the second pair.
  V fixedA = a, fixedVTS = vts;
  fixedA[59] = fixedVTS[59] = 0;

  struct Case {
    const char* member;
    V actual, expected;
  };
  // The sizes give the layout. Five fatigue models with 3, 3 and 6 values make 15, 15 and 30
  // entries; six rutting models with 3 and 2 values make 18 and 12. The lift factors have three
  // lifts to a row, so 15 entries are 5 rows and 18 are 6.
  const Case cases[] = {
      {"m_ModulusByType",
       values(d.m_ModulusByType),
       {0, 0, 0, 0, 0, 0, 1000000, 50000, 78000, 250000, 250000, 5000}},
      {"m_PoissonByType",
       values(d.m_PoissonByType),
       {0.35, 0.35, 0.4, 0.4, 0.45, 0.45, 0.15, 0.35, 0.35, 0.35, 0.35, 0.35}},
      {"m_CovByType", values(d.m_CovByType), {20, 50, 30, 30, 40, 75, 50, 50, 58, 50, 50, 70}},
      {"m_GammaByType", values(d.m_GammaByType), {145, 145, 145, 145, 125, 125}},
      {"m_KoByType", values(d.m_KoByType), {0, 0, 0.5, 0.5, 0.5, 0.5}},
      {"m_GradeA", values(d.m_GradeA), a},
      {"m_GradeVTS", values(d.m_GradeVTS), vts},
      {"m_GradeKV", values(d.m_GradeKV), kv},
      {"m_AByGrade", values(d.m_AByGrade), fixedA},
      {"m_VTSByGrade", values(d.m_VTSByGrade), fixedVTS},
      {"m_AByGrade2", values(d.m_AByGrade2), a},
      {"m_VTSByGrade2", values(d.m_VTSByGrade2), vts},
      {"m_GradeFactor1", values(d.m_GradeFactor1), first},
      {"m_GradeFactor2", values(d.m_GradeFactor2), second},
      // Lift grades 28: row 0 of each lift carries the grade's factors.
      {"m_LiftGradeFactor1",
       values(d.m_LiftGradeFactor1),
       {0.139, 0.139, 0.139, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"m_LiftGradeFactor2",
       values(d.m_LiftGradeFactor2),
       {0.143, 0.143, 0.143, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"m_DefFatC", values(d.m_DefFatC), V(15, 1.0)},
      {"m_DefFatCF",
       values(d.m_DefFatCF),
       {4.84, -0.69, 0, 4.84, -0.69, 0, 0, 0, 0, 4.84, -0.69, 0, 0, 0, 0}},
      {"m_DefFatK",
       values(d.m_DefFatK),
       {1.2,    1.2,    -3.291,     -3.291,     -0.854,   -0.854,   1.2,   1.2,   -3.291,  -3.291,
        -0.854, -0.854, 0.00000283, 0.00000283, -3.20596, -3.20596, 0,     0,     0.07949, 0.07949,
        -3.291, -3.291, -0.854,     -0.854,     259.2,    259.2,    -3.16, -3.16, -1.4,    -1.4}},
      {"m_DefFatExtra", values(d.m_DefFatExtra), V(5, 0.0)},
      {"m_DefRutC", values(d.m_DefRutC), V(18, 1.0)},
      {"m_DefRutK",
       values(d.m_DefRutK),
       {0.0261, -2.35, 0.0199, -2.35, 0.0000000111, -3.949, 0.000000001388, -4.4843, 0.000000001365,
        -4.4477, 0.0025, -3.138}},
      {"PFInter", values(d.PFInter), V(5, 1.0)},
      {"PFInter companion", V(&d.m_ExtraValue12[0][0], &d.m_ExtraValue12[0][0] + 25), V(25, 1.0)},
  };
  // This comparison is exact, unlike the one for the array defaults: the tables hold typed
  // constants, so the last digit has to agree as well.
  for (const Case& c : cases) {
    ASSERT_EQ(c.actual.size(), c.expected.size()) << c.member;
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(c.actual[i], c.expected[i]) << c.member << "[" << i << "]";
  }
}

// Every aggregate class starts with a Mohr-Coulomb strength (none at 0/0,
// which the allowable-stress check cannot judge), the spring thaw's below
// summer and fall's; each pair comes back unchanged from the project's
// packed form (Summer/Fall cohesion below 10 psi, angles below 100 degrees).
TEST_F(NewProject, AggregateClassesStartWithStrengthsThatSurviveThePackedForm) {
  // Both tables are read with the same kind and class, so the typed strengths and the stored pairs
  // have to keep the same order.
  for (int kind = 0; kind < 2; ++kind)
    for (int mohrClass = 0; mohrClass < 6; ++mohrClass) {
      const doctables::MohrStrength& typical = doctables::kMohrStrengths[kind][mohrClass];
      const double* stored = doc_.m_StrengthPairs[kind][mohrClass];
      double springC = 0, summerFallC = 0, springPhi = 0, summerFallPhi = 0;
      // The function takes the packed pair by reference, so it gets copies and the project's own
      // pair is left alone. The last argument sets the direction: false unpacks, true packs.
      double p = stored[0], q = stored[1];
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, p, q, false);
      const std::string where = std::to_string(kind) + "/" + std::to_string(mohrClass);
      EXPECT_NEAR(springC, typical.cohesionSpring, 1e-9) << where;
      EXPECT_NEAR(summerFallC, typical.cohesionSummerFall, 1e-9) << where;
      EXPECT_NEAR(springPhi, typical.frictionSpring, 1e-9) << where;
      EXPECT_NEAR(summerFallPhi, typical.frictionSummerFall, 1e-9) << where;
      // The comparisons above would also pass if both tables held zeros. These three ask for a
      // real strength, with spring below summer and fall.
      EXPECT_GT(springC, 0) << where;
      EXPECT_LT(springC, summerFallC) << where;
      EXPECT_LT(springPhi, summerFallPhi) << where;
      // Packed again, the unpacked values give the stored pair.
      double again[2] = {};
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, again[0], again[1], true);
      // The unpacked values may be off by 1e-9, yet packing them must give the stored numbers
      // exactly. Otherwise a pair could drift each time it is unpacked and packed.
      EXPECT_EQ(again[0], stored[0]) << where;
      EXPECT_EQ(again[1], stored[1]) << where;
    }
  // The Class 5 base of the new project's structure: 3 psi and 41 degrees in
  // the spring thaw, 6 psi and 45 degrees in summer and fall.
  EXPECT_EQ(doc_.m_StrengthPairs[0][2][0], 300600);
  EXPECT_EQ(doc_.m_StrengthPairs[0][2][1], 410450);
}

TEST_F(NewProject, GradeTablesFollowTheLiftGrades) {
  CLayrixDoc& d = doc_;
  // The lifts start with grade 28, and its A, VTS and KV are also the last three values of the
  // default lift record: 10.61, -3.5888 and 407.
  EXPECT_EQ(d.m_AByGrade[28], 10.61);
  EXPECT_EQ(d.m_VTSByGrade[28], -3.5888);
  EXPECT_EQ(d.m_GradeKV[41], 845);
  EXPECT_EQ(d.m_LiftGradeFactor1[0], 0.139);  // row 0, lift 0
  EXPECT_EQ(d.m_LiftGradeFactor2[0], 0.143);
  for (int g : {14, 58, 59})  // not filled by the constructor
    EXPECT_TRUE(d.m_GradeA[g] == 0 && d.m_GradeVTS[g] == 0 && d.m_GradeKV[g] == 0 &&
                d.m_AByGrade[g] == 0 && d.m_VTSByGrade2[g] == 0)
        << g;

  // Another grade for lift 1 clears its polymer factors; the fixed copies keep
  // entries 58 and 59 and the fourth lift takes no part.
  for (int row = 1; row <= 4; ++row) d.m_LiftGradeFactor1[3 * row + 1] = 9;
  // Index 3 * row + 1 is lift 1's place in a row. The 9s play leftovers of an earlier grade, which
  // the rebuild has to remove from every row, not just from row 0.
  for (int row = 1; row <= 5; ++row) d.m_LiftGradeFactor2[3 * row + 1] = 9;
  // Grade 3 has no polymer factors, so row 0 of lift 1 must fall from 0.139 to 0 as well.
  d.m_BinderGrade[1] = 3;
  d.m_BinderGrade[3] = 42;
  // Three marks for the rebuild: the 5 and the 6 sit in entries that must survive it, while the 7
  // sits at code 10, which belongs to no grade, and must be 0 again.
  d.m_AByGrade[58] = 5;
  d.m_VTSByGrade[59] = 6;
  d.m_AByGrade2[10] = 7;
  d.InitGradeTables();
  for (int row = 0; row <= 4; ++row) EXPECT_EQ(d.m_LiftGradeFactor1[3 * row + 1], 0) << row;
  for (int row = 0; row <= 5; ++row) EXPECT_EQ(d.m_LiftGradeFactor2[3 * row + 1], 0) << row;
  // Lift 2 still has grade 28, so its factor has to outlast the change to its neighbour.
  EXPECT_EQ(d.m_LiftGradeFactor1[2], 0.139);
  EXPECT_EQ(d.m_AByGrade[58], 5);
  EXPECT_EQ(d.m_VTSByGrade[59], 6);
  EXPECT_EQ(d.m_AByGrade2[10], 0);
}

TEST_F(NewProject, RecordsTheClockAsProjectDate) {
  EXPECT_EQ(doc_.ProjectDate.status, OleDateTime::Valid);
  EXPECT_EQ(doc_.ProjectDate.days, 45366.5625);  // 15 March 2024, 13:30
  EXPECT_EQ(doc_.m_ExtraDate1, doc_.ProjectDate);
  platform::LocalTime back;
  ASSERT_TRUE(doc_.ProjectDate.ToLocalTime(back));
  EXPECT_EQ(back.year, 2024);
  // Weekdays count from Sunday as 0.
  EXPECT_EQ(back.dayOfWeek, 5);  // a Friday
  // Before the epoch the fraction still counts forward within the day.
  OleDateTime early{OleDateTime::Valid, -1.25};
  // The value -1.25 means day -1 and a quarter of a day forward, so 6:00 on the day before the
  // epoch. Read as a plain number it would be 18:00 one day earlier.
  ASSERT_TRUE(early.ToLocalTime(back));
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 6);
}

// The steps build on each other, starting from a new project with thickness 1, binder 1, always 0
// and if-failed 1. Moving or removing a step changes what the later ones must expect.
TEST_F(NewProject, WarningSwitchesToggleCheckAndMarkModified) {
  struct Step {
    int command;
    int thickness, binder, always, ifFailed;
  };
  const Step steps[] = {
      {cmd::kShowThicknessWarnings, 0, 1, 0, 1},
      {cmd::kShowBinderWarnings, 0, 0, 0, 1},
      {cmd::kAlwaysShowAllowableStress, 0, 0, 1, 0},  // switching one on switches the other off
      {cmd::kAlwaysShowAllowableStress, 0, 0, 0, 0},  // both may be off
      {cmd::kShowAllowableStressIfFailed, 0, 0, 0, 1},
      {cmd::kShowThicknessWarnings, 1, 0, 0, 1},
  };
  for (const Step& s : steps) {
    // Cleared before each command, so every one has to set the mark by itself.
    doc_.SetModifiedFlag(false);
    ASSERT_TRUE(doc_.OnCmdMsg(s.command));
    EXPECT_TRUE(doc_.IsModified()) << s.command;
    const int expected[4] = {s.thickness, s.binder, s.always, s.ifFailed};
    const int ids[4] = {cmd::kShowThicknessWarnings, cmd::kShowBinderWarnings,
                        cmd::kAlwaysShowAllowableStress, cmd::kShowAllowableStressIfFailed};
    // All four switches are read after each command, which also shows that the ones it should
    // leave alone have not moved.
    for (int i = 0; i < 4; ++i) {
      platform::CmdUI ui(ids[i]);
      ASSERT_TRUE(doc_.OnUpdateCmdUI(ui));
      EXPECT_EQ(ui.Check(), expected[i]) << "command " << ids[i] << " after " << s.command;
    }
  }
}

// ---- the change path

// Records the updates a document sends, with their hints.
struct UpdateLog : platform::DocumentObserver {
  // Hints are kept in order of arrival, so the length tells how many updates came.
  std::vector<long> hints;
  void OnDocumentUpdate(platform::DocumentObserver*, long hint) override { hints.push_back(hint); }
};

class ChangePath : public ::testing::Test {
 protected:
  // Both observers are attached in the same way. A test turns sender_ into the sender by passing
  // it to Change, and its empty log then shows that it was left out.
  void SetUp() override {
    doc_.AddObserver(&log_);
    doc_.AddObserver(&sender_);
  }
  FixedClock clock_{TestMoment(700)};
  platform::ScopedService<platform::IClock> installed_{clock_};
  CLayrixDoc doc_;
  UpdateLog log_, sender_;
};

// A change stores the value with its rules, marks the project modified and
// updates every view but the sender once, with the field as the hint; the
// same value again changes nothing, marks nothing and updates nothing.
TEST_F(ChangePath, AChangeMarksAndUpdatesOnceAndAnUnchangedValueNothing) {
  // Written straight to the member, so no mark or update follows from it. It gives the
  // traffic-kind rule something to reset.
  doc_.m_TrafficDone = 1;
  EXPECT_TRUE(doc_.Change(TrafficKindField{}, 1, &sender_));
  EXPECT_EQ(doc_.LoadSpectrum, 1);
  EXPECT_EQ(doc_.m_TrafficDone, 0) << "a new traffic kind must be entered again";
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(log_.hints, std::vector<long>{static_cast<long>(DocField::TrafficKind)});
  EXPECT_TRUE(sender_.hints.empty());

  // Mark and flag are put back here, so that a second Change with the same value would be noticed
  // if it ran the rules or marked the project.
  doc_.SetModifiedFlag(false);
  doc_.m_TrafficDone = 1;
  EXPECT_FALSE(doc_.Change(TrafficKindField{}, 1));
  EXPECT_EQ(doc_.m_TrafficDone, 1) << "the rules run only with a change";
  // This form of Change takes the hint and a pointer to the member. The value -70 is the default,
  // so it is again one the project already holds.
  EXPECT_FALSE(doc_.Change(DocField::DamageOptions, &LayrixDocData::m_HMAThreshold, -70));
  EXPECT_FALSE(doc_.IsModified());
  // Still the one hint from the first change: the two calls that found nothing new sent none.
  EXPECT_EQ(log_.hints.size(), 1u);

  EXPECT_TRUE(doc_.Change(DocField::DamageOptions, &LayrixDocData::m_HMAThreshold, -65));
  EXPECT_EQ(doc_.m_HMAThreshold, -65);
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(log_.hints.back(), static_cast<long>(DocField::DamageOptions));
}

// A change of an input of the analysis leaves the stored reliabilities of
// the last run stale: on a project with the output's run-input rule, every
// one of them (the quick estimates last) reads 0 at once, sizes kept,
// whatever the change's hint says. A value no run reads (the designer's
// name, the PSR age) keeps them under any hint, and so does an edit that
// leaves the project as it was; another model picked clears only its
// list's quick estimate.
TEST_F(ChangePath, AChangeOfAnAnalysisInputZeroesTheStoredReliabilities) {
  // Each list has one entry for each model and the quick estimate at its end: five fatigue models
  // and 98, six rutting models and 95.
  const std::vector<double> kFatigue{39.7, 41, 0, 0, 0, 98}, kRut{0.7, 2, 0, 0, 0, 0, 95};
  struct Case {
    const char* name;
    DocField hint;
    // A plain function pointer is enough, because the lambdas in the cases capture nothing.
    void (*edit)(LayrixDocData&);
    std::vector<double> fatigue, rut;
  };
  // The zero lists copy the lengths of the stored ones, so a list that was emptied instead of
  // cleared would fail.
  const std::vector<double> noFatigue(kFatigue.size(), 0.0), noRut(kRut.size(), 0.0);
  // Only the last entry differs from the stored list: the results for the models stay valid when
  // another model is picked.
  const std::vector<double> fatigueWithoutEstimate{39.7, 41, 0, 0, 0, 0};
  // Several hints are mismatched on purpose. A thickness must clear the results even when it comes
  // as a display choice, and the designer must keep them even when the change is called a climate
  // change. Judging by the hint would fail these cases; the inputs themselves have to be compared.
  const Case cases[] = {
      {"a thickness as a structure change", DocField::Structure, [](LayrixDocData& d) { d.H[0] += 1; }, noFatigue,
       noRut},
      {"a thickness as a display choice", DocField::OutputDisplay, [](LayrixDocData& d) { d.H[0] += 1; },
       noFatigue, noRut},
      {"the thaw depth as a warning switch", DocField::Warnings, [](LayrixDocData& d) { d.ThawDepth += 1; },
       noFatigue, noRut},
      {"the designer as a climate change", DocField::Climate, [](LayrixDocData& d) { d.Designer = "R. Ames"; },
       kFatigue, kRut},
      {"the PSR age as an ESAL traffic change", DocField::EsalTraffic,
       [](LayrixDocData& d) { d.m_ExtraInt13 = 10; }, kFatigue, kRut},
      {"nothing as a climate change", DocField::Climate, [](LayrixDocData&) {}, kFatigue, kRut},
      {"another fatigue model as a transfer-function change", DocField::TransferFunctions,
       [](LayrixDocData& d) { d.FatSel = 1; }, fatigueWithoutEstimate, kRut},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The second argument supplies the rule that tells which values a run reads. The fixture's
    // doc_ is built without it, so each case makes its own document, which also keeps one case's
    // edit out of the next.
    CLayrixDoc doc(nullptr, &RunInputsOfProject);
    doc.FatMCRel.Assign({39.7, 41, 0, 0, 0, 98});
    doc.RutMCRel.Assign({0.7, 2, 0, 0, 0, 0, 95});
    // This has to come before the edit, so that the inputs remembered are those of the unedited
    // project.
    doc.RememberRunInputs();  // as a run that stored them does
    doc.Edit(k.hint, k.edit);
    EXPECT_EQ(std::vector<double>(doc.FatMCRel.begin(), doc.FatMCRel.end()), k.fatigue);
    EXPECT_EQ(std::vector<double>(doc.RutMCRel.begin(), doc.RutMCRel.end()), k.rut);
  }
}

// Several values at once: one update, and nothing when the edit leaves the
// project as it was (also when it wrote the values the project held).
TEST_F(ChangePath, AnEditOfSeveralValuesIsOneChange) {
  // The lambda writes both thresholds without looking at the old ones, which leaves it to Edit to
  // find out whether anything changed.
  const auto thresholds = [this](double hma, double soil) {
    return doc_.Edit(DocField::DamageOptions, [&](LayrixDocData& d) {
      d.m_HMAThreshold = hma;
      d.m_SoilThreshold = soil;
    });
  };
  // Both values equal the defaults: they are written, but the project stays the same, so neither
  // mark nor hint may appear.
  EXPECT_FALSE(thresholds(-70, 300));
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_TRUE(log_.hints.empty());
  // Two members change here, yet a single hint is expected.
  EXPECT_TRUE(thresholds(-60, 250));
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(log_.hints, std::vector<long>{static_cast<long>(DocField::DamageOptions)});
  EXPECT_EQ(doc_.m_SoilThreshold, 250);
}

// A core operation on the members runs as one Edit and hands its result back.
TEST_F(ChangePath, ACoreOperationIsOneChangeWithItsResult) {
  // The operation returns the former value and not the new one, so the checks can tell its result
  // from what it stores.
  const auto setThreshold = [](LayrixDocData& d, double value) {
    const double before = d.m_HMAThreshold;
    d.m_HMAThreshold = value;
    return before;
  };
  // Both calls return -70. The first finds the default and writes it again; the second finds the
  // same -70 and leaves -60. Only the second is a change, hence the single hint at the end.
  EXPECT_EQ(doc_.Apply(DocField::DamageOptions, setThreshold, -70.0), -70);
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(doc_.Apply(DocField::DamageOptions, setThreshold, -60.0), -70);
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(log_.hints, std::vector<long>{static_cast<long>(DocField::DamageOptions)});
}

// A document that is no project, used to show that GetDoc checks the type of the active document
// and does not return whatever it finds.
class PlainDocument : public platform::Document {};

// The finder reads this variable when it is called, so the test can switch the active document by
// assignment, without installing the finder again.
platform::Document* g_active = nullptr;

TEST(GetDoc, AnswersOnlyForAProjectDocument) {
  platform::SetActiveDocumentFinder([]() { return g_active; });
  g_active = nullptr;
  EXPECT_EQ(GetDoc(), nullptr);
  PlainDocument other;
  g_active = &other;
  EXPECT_EQ(GetDoc(), nullptr);
  CLayrixDoc project;
  g_active = &project;
  EXPECT_EQ(GetDoc(), &project);
  // g_active still points to project, which ends with this test. Taking the finder out keeps later
  // tests in the same program from being handed that pointer.
  platform::SetActiveDocumentFinder(nullptr);
}

}  // namespace
