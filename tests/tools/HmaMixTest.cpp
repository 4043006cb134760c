// The HMA mix computations behind the mix properties dialog: reference
// values of the modulus chain computed independently (python, from the
// published equations; see HmaFixtures.h), the binder rules, the lift
// thicknesses, the entry checks and the faults the chain guards against.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "structure/DerivedLayerData.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "res/Ids.h"
#include "support/Fakes.h"
#include "support/HmaFixtures.h"

namespace {

TEST(HmaMixReference, DynamicModulusOfBothCoefficientSets) {
  const struct {
    const char* name;
    const double* coef;
    int binder;
    double temperature;
    double modulus, poisson;
  } cases[] = {
      {"PG58-34, 68 F, 2004", kMixCoefficients2004, 28, 68, 231776.7789425421, 0.38694680228687384},
      {"PG58-34, 68 F, 1995", kMixCoefficients1995, 28, 68, 229346.15447182697, 0.3876599750611466},
      {"PG58-34, 14 F, 2004", kMixCoefficients2004, 28, 14, 1750431.1311920015, 0.15213859398785842},
      {"PG58-34, 14 F, 1995", kMixCoefficients1995, 28, 14, 1152170.6078696353, 0.17017087216432736},
      {"PG58-28, 68 F, 2004", kMixCoefficients2004, 27, 68, 416628.578625678, 0.32763759783140856},
      {"PG58-28, 68 F, 1995", kMixCoefficients1995, 27, 68, 394959.5632438954, 0.3349079797063097},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HmaLayer h = ReferenceLayer();
    std::copy(c.coef, c.coef + 16, h.coef);
    h.lifts[0].binderGrade = c.binder;
    RecomputeLifts(h);
    double e = 0, nu = 0;
    ASSERT_TRUE(LiftModulus(h, 0, c.temperature, e, nu));
    EXPECT_NEAR(e, c.modulus, c.modulus * 1e-9);
    EXPECT_NEAR(nu, c.poisson, 1e-9);
  }
}

TEST(HmaMixReference, VolumetricsFrequencyStructuralNumberAndTemperature) {
  HmaLayer h = ReferenceLayer(true);
  EXPECT_EQ(h.lifts[0].mix[kMixVbeff], 9.37);
  EXPECT_EQ(h.lifts[1].mix[kMixVbeff], 8.18);
  EXPECT_EQ(h.lifts[0].mix[kMixFreq], 18.8);
  // The layer's binder volume at its bottom air voids, with the bottom lift's
  // mix: Pb 5, Va 6 gives 11.57; Va 8 gives 11.33.
  h.liftCount = 1;
  for (const auto& [bottomVa, vb] : {std::pair{6.0, 11.57}, std::pair{8.0, 11.33}}) {
    h.bottomVa = bottomVa;
    EXPECT_EQ(AcceptHmaLayer(h), "");
    EXPECT_EQ(h.binderVolume, vb);
  }
  for (const auto& [mph, f] : {std::pair{60.0, 18.8}, std::pair{45.0, 14.1}, std::pair{1.0, 0.3}})
    EXPECT_EQ(LoadingFrequency(mph), f) << mph;
  // 2.0 in. at 400 ksi: a = 2.4 x 0.064 - 3 x 0.16 + 1.73 x 0.4 + 0.0504 = 0.416.
  EXPECT_NEAR(AsphaltLayerCoefficient(400000) * 2.0, 0.832, 1e-12);
  EXPECT_EQ(HmaStructuralNumberText(0.832), "HMA SN = 0.8");
  EXPECT_EQ(HmaStructuralNumberText(2.0), "HMA SN = 2.0");
  EXPECT_EQ(AsphaltLayerCoefficient(500000), 0.465);  // not the polynomial at exactly 0.5 Mpsi
  EXPECT_NEAR(AsphaltLayerCoefficient(499999), 0.4654, 1e-4);
  // The reference lift: 2.0 in. of 231,777 psi.
  EXPECT_NEAR(h.structuralNumber, 2.0 * AsphaltLayerCoefficient(231776.7789425421), 1e-9);
  // Odemark: 2 in. at 400 ksi over 3 in. at 200 ksi, both 0.35: 5.520 in.
  const double lifts[4] = {2, 3, 0, 0}, e[4] = {400000, 200000}, nu[4] = {0.35, 0.35};
  EXPECT_NEAR(EquivalentThickness(1, lifts, e, nu, false), 5.519842093967675, 1e-12);
  EXPECT_NEAR(PavementTempAtDepth(70, 2), 82.0, 1e-12);
}

TEST(HmaMixSeries, SeasonalAndWeeklyEquivalentThickness) {
  HmaLayer h = ReferenceLayer(true);
  const double air[5] = {42, 14, 34, 53, 67};
  std::copy(air, air + 5, h.seasonAirTemp);
  const double stored[5] = {50, 20, 40, 60, 80};
  std::copy(stored, stored + 5, h.liftTemp[1]);
  h.weeklyMean = 41.4;
  h.weeklyAmplitude = 30.2;
  h.firstWeek = 22;
  const struct {
    const char* name;
    bool secondFixed;  // the second lift's depth is the designer's: its stored temperatures
    double season[5];
  } cases[] = {
      {"depths derived", false,
       {4.62003662526084, 4.651830033401838, 4.605001362210088, 4.642776884262664, 4.6798431174015915}},
      {"second depth fixed", true,
       {4.639151289764998, 4.694328600503099, 4.605001362210088, 4.604642046520556, 4.73537742667451}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.lifts[1].depthFixed = c.secondFixed;
    h.lifts[1].tempDepth = 3.0;
    ASSERT_TRUE(ComputeEquivalentThicknessSeries(h));
    EXPECT_EQ(h.lifts[0].tempDepth, 0.67);  // a third into the lift, 2 decimals
    EXPECT_EQ(h.lifts[1].tempDepth, 3.0);
    for (int s = 0; s < 5; ++s) EXPECT_NEAR(h.seasonEquiv[s], c.season[s], 1e-12) << s;
    // Weeks from week 22 on, wrapping after 51; the same in both cases.
    EXPECT_NEAR(h.weekEquiv[0], 4.647557250045152, 1e-12);
    EXPECT_NEAR(h.weekEquiv[29], 4.610803802783245, 1e-12);
    EXPECT_NEAR(h.weekEquiv[51], 4.654442852930739, 1e-12);
    // The moduli and ratios are scratch values: a second run on the same
    // layer gives the same series.
    const HmaLayer before = h;
    ASSERT_TRUE(ComputeEquivalentThicknessSeries(h));
    for (int s = 0; s < 5; ++s) EXPECT_EQ(h.seasonEquiv[s], before.seasonEquiv[s]);
    for (int w = 0; w < 52; ++w) EXPECT_EQ(h.weekEquiv[w], before.weekEquiv[w]);
  }
}

// A grade the tables hold no viscosity for (PG46-34, code 14, reached from
// stored data) gives no modulus and says so, instead of a modulus computed
// from A = VTS = 0.
TEST(HmaMixFaults, ABinderWithoutViscosityDataGivesNoModulus) {
  HmaLayer h = ReferenceLayer(true);
  h.seasonEquiv[0] = 4.5;
  h.lifts[1].binderGrade = 14;
  RecomputeLifts(h);
  double e = -1, nu = -1;
  EXPECT_FALSE(LiftModulus(h, 1, 68, e, nu));
  EXPECT_EQ(e, -1);
  const std::string problem = LiftsModulusProblem(h);
  EXPECT_NE(problem.find("Lift 2: The binder PG46-34 has no viscosity-temperature parameters"), std::string::npos)
      << problem;
  EXPECT_EQ(AcceptHmaLayer(h), problem) << "OK is refused";
  EXPECT_FALSE(ComputeEquivalentThicknessSeries(h));
  EXPECT_EQ(h.seasonEquiv[0], 4.5) << "the series stay as they were";
  // The structural number counts the lift that has a modulus only.
  EXPECT_NEAR(h.structuralNumber, 2.0 * AsphaltLayerCoefficient(231776.7789425421), 1e-9);
}

TEST(HmaMixFaults, EveryGradeOfTheBinderMenuHasViscosityData) {
  const LayrixDocData d;
  for (const BinderMenuEntry& entry : kBinderMenu) {
    SCOPED_TRACE(entry.code);
    EXPECT_NE(d.m_AByGrade[entry.code], 0);
    EXPECT_NE(d.m_VTSByGrade[entry.code], 0);
    HmaLayer h = ReferenceLayer();
    h.lifts[0].binderGrade = entry.code;
    RecomputeLifts(h);
    double e = 0, nu = 0;
    EXPECT_TRUE(LiftModulus(h, 0, 68, e, nu));
    EXPECT_TRUE(std::isfinite(e) && e > 0);
  }
  EXPECT_EQ(BinderCodeOfCommand(cmd::kBinderPg5828), 27);
  EXPECT_EQ(BinderCodeOfCommand(cmd::kBinderUserDefined), -1);
}

// Inputs that would make the chain divide by zero or take the logarithm of
// nothing: no modulus, a message, OK refused, nothing stored that is not a
// number.
TEST(HmaMixFaults, InputsThatGiveNoModulus) {
  const struct {
    const char* name;
    double pb, va, pba, speed;
    const char* message;
  } cases[] = {
      {"no voids and no binder", 0, 0, 0, 60, "the air voids and the effective binder volume are both 0"},
      {"absorption beyond the gravities", 5, 6, 40, 60, "Gb - Pba x Gsb / 100 must be above 0"},
      {"no traffic speed", 5, 6, 1, 0, "the load frequency must be above 0 Hz"},
      {"a negative speed", 5, 6, 1, -10, "the load frequency must be above 0 Hz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HmaLayer h = ReferenceLayer();
    h.lifts[0].mix[kMixPb] = c.pb;
    h.lifts[0].mix[kMixVa] = c.va;
    h.lifts[0].mix[kMixPba] = c.pba;
    SetTrafficSpeed(h, c.speed);
    RecomputeLifts(h);
    double e = 0, nu = 0;
    EXPECT_FALSE(LiftModulus(h, 0, 68, e, nu));
    EXPECT_NE(LiftsModulusProblem(h).find(c.message), std::string::npos) << LiftsModulusProblem(h);
    EXPECT_NE(AcceptHmaLayer(h), "");
    EXPECT_TRUE(std::isfinite(h.lifts[0].mix[kMixVbeff]));
    EXPECT_EQ(h.structuralNumber, 0);
  }
}

class HmaBinderCheck : public ::testing::Test {
 protected:
  MessageRecorder boxes;
  platform::ScopedService<platform::IMessageBox> installed{boxes};
  void TearDown() override { EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures()); }
};

TEST_F(HmaBinderCheck, TopZoneRules) {
  const struct {
    const char* name;
    int top, second;
    double topThickness;
    int layerNumber = 1;
    int warnings = 1;
    bool si = false;
    const char* question = nullptr;  // part of the question asked, null: none
    platform::MbAnswer answer = platform::MbAnswer::No;
    bool accepted = true;
    int warningsAfter = 1;
  } cases[] = {
      {"second lift starts in the top zone", 28, 27, 2.0, 1, 1, false, "with a low\ntemperature of -34 for the top 4\"."},
      {"second lift below the zone", 28, 27, 4.0},
      {"AC-20 on top", 3, 28, 2.0, 1, 1, false, "with a low\n"},
      {"high rule", 21, 28, 4.0, 1, 1, true, "with a high\ntemperature of 58 for the top 100 mm."},
      {"Yes switches the warnings off", 27, 28, 4.0, 1, 1, false, "Would you like to disable Druvo binder warnings?",
       platform::MbAnswer::Yes, true, 0},
      {"a lower layer is not checked", 3, 3, 2.0, 2},
      {"warnings off", 3, 3, 2.0, 1, 0, false, nullptr, platform::MbAnswer::No, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HmaLayer h = ReferenceLayer(true);
    h.si = c.si;
    h.layerNumber = c.layerNumber;
    h.binderWarning = c.warnings;
    h.lifts[0].binderGrade = c.top;
    h.lifts[1].binderGrade = c.second;
    h.lifts[0].thickness = c.topThickness;
    if (c.question) boxes.Expect(c.question, c.answer);
    const bool accepted = c.question && c.answer == platform::MbAnswer::No ? false : true;
    EXPECT_EQ(CheckBinderGrades(h), accepted);
    EXPECT_EQ(h.binderAccepted, accepted);
    EXPECT_EQ(h.binderWarning, c.warningsAfter);
    if (c.question) {
      EXPECT_EQ(boxes.Log().back().caption, "Binder Warning");
      EXPECT_EQ(boxes.Log().back().buttons, platform::MbButtons::YesNo);
      EXPECT_EQ(boxes.Log().back().defaultButton, 1) << "No is the default";
      EXPECT_TRUE(boxes.Log().back().help);
    }
  }
}

// From the binder menu: the Standard-Mode message first (never for PG58-28),
// and a grade the user refuses at the check goes back to the previous one.
TEST_F(HmaBinderCheck, ChoosingAGradeFromTheMenu) {
  HmaLayer h = ReferenceLayer(true);
  h.lifts[0].thickness = 4.0;
  h.binderMessage = 1;
  boxes.Expect("Layrix was calibrated for PG 58-28", platform::MbAnswer::No);
  ChooseBinderGrade(h, 0, 35);  // PG64-34: passes both rules
  EXPECT_EQ(h.lifts[0].binderGrade, 35);
  EXPECT_EQ(h.lifts[0].gradeText, "PG64-34");
  EXPECT_EQ(h.binderMessage, 1);

  boxes.Expect("with a low\n", platform::MbAnswer::No);
  ChooseBinderGrade(h, 0, 27);  // PG58-28: no message, fails the low rule
  EXPECT_EQ(h.lifts[0].binderGrade, 35) << "the refused grade went back";
  EXPECT_TRUE(h.binderAccepted);

  boxes.Expect("Do you want to disable this message?", platform::MbAnswer::Yes);
  boxes.Expect("with a low\n", platform::MbAnswer::Yes);
  ChooseBinderGrade(h, 0, 3);  // AC-20
  EXPECT_EQ(h.lifts[0].binderGrade, 3);
  EXPECT_EQ(h.binderMessage, 0);
  EXPECT_EQ(h.binderWarning, 0);
  EXPECT_EQ(boxes.Log()[2].caption, "Binder Message");

  h.research = true;
  h.binderMessage = 1;
  ChooseBinderGrade(h, 1, 34);  // research mode: no message; warnings are off
  EXPECT_EQ(h.lifts[1].binderGrade, 34);
}

TEST(HmaLifts, SplitAndRoundToHalfInches) {
  const struct {
    const char* name;
    std::vector<double> before;
    int count;  // 0: round the lifts as they are
    std::vector<double> after;
  } cases[] = {
      {"6.0 in. into three lifts", {6.0}, 3, {2.0, 2.0, 2.0}},
      {"5.0 in. into three lifts rounds", {5.0}, 3, {1.5, 1.5, 2.0}},
      {"back to one lift", {1.5, 1.5, 2.0}, 1, {5.0, 0, 0}},
      {"none on the grid: the total is snapped", {1.3, 2.6}, 0, {1.5, 2.5}},
      {"one on the grid: each by itself", {1.5, 2.6}, 0, {1.5, 2.5}},
      {"a thin last lift takes half an inch", {1.3, 2.6, 0.7}, 0, {1.5, 2.0, 1.0}},
      {"a fraction of .2 snaps to the half", {1.2, 2.0}, 0, {1.5, 2.0}},
      {"four lifts keep the snapped total", {1.3, 1.3, 1.3, 1.3}, 0, {1.5, 1.5, 1.5, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HmaLayer h = ReferenceLayer();
    h.liftCount = static_cast<int>(c.before.size());
    for (int i = 0; i < 4; ++i) h.lifts[i].thickness = i < h.liftCount ? c.before[i] : 0;
    if (c.count) EXPECT_TRUE(SetLiftCount(h, c.count));
    else RoundLiftThicknesses(h);
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_NEAR(h.lifts[i].thickness, c.after[i], 1e-12) << i;
    EXPECT_FALSE(RoundWanted(h));
  }
  HmaLayer h = ReferenceLayer(true);
  h.lifts[0].thickness = 1.3;
  EXPECT_TRUE(RoundWanted(h));
  h.si = true;
  EXPECT_FALSE(RoundWanted(h)) << "rounding to half inches is for English units";
  EXPECT_FALSE(SetLiftCount(h, 2)) << "the same count changes nothing";
}

TEST(HmaLifts, OfferedOnlyForTheOneAsphaltLayer) {
  HmaLayer h = ReferenceLayer();
  EXPECT_TRUE(LiftsOffered(h));
  h.overlay = true;
  EXPECT_FALSE(LiftsOffered(h));
  h.overlay = false;
  h.layerNumber = 2;
  EXPECT_FALSE(LiftsOffered(h));
  h.layerNumber = 1;
  // HMA over old HMA: the lift records are the layers' own records, so the
  // first layer cannot be split into lifts.
  h.lastAsphaltLayer = 1;
  EXPECT_FALSE(LiftsOffered(h));
}

TEST(HmaEntries, OutOfRangeValuesAreClampedWithTheirMessage) {
  const struct {
    HmaEntry kind;
    bool si;
    double value, clamped;
    const char* message;
  } cases[] = {
      {HmaEntry::Thickness, true, 700, 610, "Layer Thickness must be no greater than 610 mm"},
      {HmaEntry::Thickness, true, 10, 25, "Layer Thickness must be at least 25 mm"},
      {HmaEntry::Thickness, false, 0.5, 1, "Layer Thickness must be at least 1 in."},
      {HmaEntry::Thickness, false, 24, 24, ""},
      {HmaEntry::TrafficSpeed, false, 120, 100, "Traffic Speed must be no greater than 100 mph"},
      {HmaEntry::TrafficSpeed, true, 1, 2, "Traffic Speed must be at least 2 km/h"},
      {HmaEntry::TrafficSpeed, true, 200, 161, "Traffic Speed must be no greater than 161 km/h"},
      {HmaEntry::BinderContent, false, 1200, 1000, "Binder Content must be no greater than 1,000 %"},
      {HmaEntry::BinderContent, false, -1, 0, "Binder Content must be at least 0 %"},
  };
  for (const auto& c : cases) {
    const EntryCheck check = CheckHmaEntry(c.value, c.kind, c.si);
    EXPECT_EQ(check.value, c.clamped) << c.message;
    EXPECT_EQ(check.message, c.message);
  }
}

TEST(HmaGradation, PassingValuesMakeTheLiftsOwnGradation) {
  HmaLayer h = ReferenceLayer(true);
  h.lifts[1].userMixName = "Base mix";
  h.lifts[1].mix[0] = 95;
  EntryCheck check = SetLiftPassing(h, 1, 1, 98);
  EXPECT_EQ(check.value, 95);
  EXPECT_EQ(check.message, "Value must be no greater than 95");
  EXPECT_EQ(SetLiftPassing(h, 1, 3, -2).message, "Value must be at least 0");
  EXPECT_EQ(SetLiftPassing(h, 1, 2, 40).message, "");
  RecomputeLifts(h);  // the own gradation survives every recompute
  EXPECT_EQ(h.lifts[1].binderSpec, 5);
  EXPECT_EQ(h.lifts[1].nomMaxSize, kOwnGradationSize);
  EXPECT_EQ(h.lifts[1].gradationLabel, "Base mix");
  EXPECT_EQ((std::vector<double>(h.lifts[1].mix, h.lifts[1].mix + 4)), (std::vector<double>{95, 95, 40, 0}));

  ChooseGradation(h, 1, cmd::kGradation2360Fine);
  RecomputeLifts(h);
  EXPECT_EQ(h.lifts[1].nomMaxSize, 3) << "a preset mix has a size: 12.5 mm";
  EXPECT_EQ(h.lifts[1].gradationLabel, "2360 Fine 1/2\"");
  EXPECT_EQ((std::vector<double>(h.lifts[1].mix, h.lifts[1].mix + 4)), (std::vector<double>{100, 85, 63, 5}));
  h.si = true;
  RecomputeLifts(h);
  EXPECT_EQ(h.lifts[1].gradationLabel, "2360 Fine 12.5 mm");

  // Choosing its own gradation while it has none keeps the one the lift had.
  HmaLayer fresh = ReferenceLayer();
  ChooseGradation(fresh, 0, cmd::kGradationUserDefined);
  RecomputeLifts(fresh);
  EXPECT_EQ((std::vector<double>(fresh.lifts[0].mix, fresh.lifts[0].mix + 4)), (std::vector<double>{100, 62, 50, 5}));

  EXPECT_EQ(NextSizeIndex(2), 4);
  EXPECT_EQ(NextSizeIndex(4), 3);
  EXPECT_EQ(NextSizeIndex(3), 2);
  EXPECT_EQ(NextSizeIndex(1), 2) << "sizes only stored data holds come into the cycle";
  EXPECT_EQ(NextSizeIndex(0), 2);
}

}  // namespace
