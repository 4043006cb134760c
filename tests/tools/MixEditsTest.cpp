// The edits behind the dynamic modulus, viscosity and equivalent thickness
// dialogs: coefficient sets and their user set, the volumetrics, the
// viscosity source and its rounding, the listed thicknesses.
#include <gtest/gtest.h>

#include "tools/EquivThicknessList.h"
#include "tools/ViscosityEdit.h"
#include "support/HmaFixtures.h"

namespace {

// Each test makes a plain edit record, changes it the way a dialog would and compares the numbers
// or texts that come out. A mix edit is a copy of one lift's data: selecting a version or updating
// the volumetrics changes the copy, and the layer takes the result through TakeMixModulusEdit. The
// viscosity edit holds the table's values and the user's values side by side, and applying a
// source chooses which of them are shown. The thickness list has no state and turns a vector of
// numbers into text rows.
TEST(MixModulusEdit, TheUserSetStartsFromThePreviousVersionOnlyWhenAllZero) {
  const struct {
    const char* name;
    double a0, a1, b0, b1;  // the user set's first two coefficients and its pair
    bool setCopied, pairCopied;
  } cases[] = {
      {"all zero", 0, 0, 0, 0, true, true},
      {"a real set whose values add up to 0", 1.5, -1.5, 0, 0, false, true},
      {"a pair adding up to 0", 0, 0, 0.5, -0.5, true, false},
  };
  // The 14 equation coefficients and the Poisson pair are judged apart. 1.5 and -1.5 add up to 0
  // but are real entries, so that set stays while its zero pair is still filled.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MixModulusEdit e = MixModulusEditOfLift(ReferenceLayer(), 0);
    e.research = true;
    e.sets[kMixUser][0] = c.a0;
    e.sets[kMixUser][1] = c.a1;
    e.poisson[kMixUser][0] = c.b0;
    e.poisson[kMixUser][1] = c.b1;
    // 1995 has to be selected first: the user set copies from the version active just before it,
    // which is why 4.739 and -1.63 are expected below and not the 2004 values.
    SelectMixVersion(e, kMix1995);
    SelectMixVersion(e, kMixUser);
    double active[16];
    ActiveMixCoefficients(e, active);
    EXPECT_EQ(active[0], c.setCopied ? 4.739 : c.a0);
    // No case sets this entry, so it tells a copied set from a kept one without help from a0.
    EXPECT_EQ(active[2], c.setCopied ? 0.00000101 : 0);
    // The active array carries the Poisson pair behind the 14 coefficients, its first value at
    // index 14.
    EXPECT_EQ(active[14], c.pairCopied ? -1.63 : c.b0);
    // Later visits leave the user set as it is.
    e.sets[kMixUser][5] = 7;
    // 2004 is now the previous version. With the user set no longer all zero, selecting it again
    // must not copy 2004 over the 7.
    SelectMixVersion(e, kMix2004);
    SelectMixVersion(e, kMixUser);
    EXPECT_EQ(e.sets[kMixUser][5], 7);
    EXPECT_EQ(e.sets[kMix2004][0], 3.750063) << "the built-in sets never change";
  }
}

TEST(MixModulusEdit, StandardModeUses2004AndOldUserSetsGetTheUnitsNotice) {
  HmaLayer h = ReferenceLayer();
  h.witczakVersion = kMix1995;
  MixModulusEdit e = MixModulusEditOfLift(h, 0);
  PrepareMixModulusEdit(e);
  EXPECT_EQ(e.version, kMix2004);
  // OK writes both the version and its coefficients to the layer, so the two cannot disagree: a0
  // becomes the 3.750063 of 2004.
  TakeMixModulusEdit(h, 0, e);
  EXPECT_EQ(h.witczakVersion, kMix2004) << "a stored 1995 becomes 2004 on OK";
  EXPECT_EQ(h.coef[0], 3.750063);

  h.research = true;
  h.witczakVersion = kMixUser;
  h.coef[0] = -1.25;
  const struct {
    int fileVersion;
    bool notice;
  } cases[] = {{5209, true}, {5210, false}};
  // The notice ends exactly at file version 5210, so the last version with it and the first
  // without it are both tried.
  for (const auto& c : cases) {
    h.fileVersion = c.fileVersion;
    e = MixModulusEditOfLift(h, 0);
    PrepareMixModulusEdit(e);
    EXPECT_EQ(e.version, kMixUser);
    EXPECT_EQ(MixUnitsNotice(e).empty(), !c.notice) << c.fileVersion;
  }
  EXPECT_EQ(MixUnitsNotice(MixModulusEditOfLift(ReferenceLayer(), 0)), "");
  h.fileVersion = 5000;
  EXPECT_EQ(MixUnitsNotice(MixModulusEditOfLift(h, 0)),
            "The E* equation has been updated to calculate in units of psi.\n"
            "Add 5 to the a0 coefficient to calclate correctly.");
}

TEST(MixModulusEdit, VolumetricsRestoreDefaultsAndTheRefusedOk) {
  HmaLayer h = ReferenceLayer();
  // Index 2 is the third lift, and the default air voids depend on that number.
  MixModulusEdit e = MixModulusEditOfLift(h, 2);
  RestoreMixDefaults(e);
  EXPECT_EQ(e.inputs[kMixVa], 8.0) << "5 + lift number 3";
  EXPECT_EQ(e.inputs[kMixVbeff], 9.17);  // Pb 5, Va 8: 9.1737 (python)
  EXPECT_EQ(e.bottomVa, 8.0);
  EXPECT_EQ(e.bottomVb, 11.33);

  e = MixModulusEditOfLift(h, 0);
  EXPECT_EQ(MixModulusEditProblem(e), "");
  // With Pba 40 the divisor is 1.02 - 1.06 = -0.04. Both binder volumes are then held at 0 instead
  // of going negative, and the problem text refuses the OK.
  e.inputs[kMixPba] = 40;  // Gb - Pba Gsb / 100 = 1.02 - 1.06
  UpdateMixVolumetrics(e);
  EXPECT_EQ(e.inputs[kMixVbeff], 0);
  EXPECT_EQ(e.bottomVb, 0);
  EXPECT_NE(MixModulusEditProblem(e).find("Gb - Pba x Gsb / 100 must be above 0"), std::string::npos);

  e = MixModulusEditOfLift(h, 0);
  e.binderGrade = 14;
  // The edit has its own copy of the viscosity inputs, still filled from the lift's former grade,
  // so changing the grade code alone would leave usable numbers behind.
  e.inputs[11] = e.inputs[12] = 0;
  EXPECT_NE(MixModulusEditProblem(e).find("The binder PG46-34 has no viscosity-temperature parameters"),
            std::string::npos);

  // OK takes back the mix values Pb .. KV, not the gradation.
  e = MixModulusEditOfLift(h, 0);
  e.inputs[0] = 50;
  e.inputs[kMixPb] = 5.5;
  e.inputs[kMixKV] = 300;
  TakeMixModulusEdit(h, 0, e);
  EXPECT_EQ(h.lifts[0].mix[0], 100);
  EXPECT_EQ(h.lifts[0].mix[kMixPb], 5.5);
  EXPECT_EQ(h.lifts[0].mix[kMixKV], 300);
}

TEST(ViscosityEdit, SourcesAndTheirValues) {
  const LayrixDocData d;
  auto make = [&](int code, int source) {
    // The tables are read at the default code and not at the grade's own code: 58 and 59 both lead
    // to entry 28.
    const int g = ViscosityDefaultCode(code);
    return MakeViscosityEdit(false, code, d.m_AByGrade[g], d.m_VTSByGrade[g], d.m_GradeKV[g], 11, -4, 300, "Mine",
                             source);
  };
  for (int code : {58, 59}) {
    ViscosityEdit v = make(code, kViscosityDefaults);
    ApplyViscositySource(v);
    EXPECT_EQ(v.gradeCode, 28) << code;
    EXPECT_EQ(v.binderName, "PG58-34");
    EXPECT_EQ(v.a, 10.61);
    EXPECT_EQ(v.vts, -3.5888);
    EXPECT_EQ(v.kv, 407);
  }
  // The edit starts from 27 and shows 58 while the user's values are active. It must remember 27,
  // since going back to the defaults below restores that grade and its A of 12.787.
  ViscosityEdit v = make(27, kViscosityUser);
  ApplyViscositySource(v);
  EXPECT_EQ(v.gradeCode, 58);
  EXPECT_EQ(v.binderName, "Mine");
  EXPECT_EQ(v.a, 11);
  EXPECT_FALSE(EditViscosityValue(v, ViscosityValue::A, 11)) << "an unchanged value is not rounded or taken";
  // A is rounded to three decimals and KV to one. The rounded value goes into both the shown and
  // the user's field, so a change of source can bring it back.
  EXPECT_TRUE(EditViscosityValue(v, ViscosityValue::A, 11.123456));
  EXPECT_EQ(v.a, 11.123);
  EXPECT_EQ(v.userA, 11.123);
  EXPECT_TRUE(EditViscosityValue(v, ViscosityValue::KV, 312.56));
  EXPECT_EQ(v.kv, 312.6);
  v.source = kViscosityDefaults;
  ApplyViscositySource(v);
  EXPECT_EQ(v.gradeCode, 27);
  EXPECT_EQ(v.a, 12.787);
  v.source = kViscosityUser;
  ApplyViscositySource(v);
  EXPECT_EQ(v.a, 11.123) << "switching back and forth keeps the user's values";
  EXPECT_EQ(KinematicViscosityLabel(false), "Kinematic Viscosity at 275 \u00B0F");
  EXPECT_EQ(KinematicViscosityLabel(true), "Kinematic Viscosity at 135 \u00B0C");
}

TEST(EquivThicknessList, SeasonsOrWeeksInTheRunTimesForm) {
  // Thicknesses show three significant digits, and a whole number keeps its point: 12.0 gives
  // "12.".
  const std::vector<EquivThicknessRow> seasons = EquivThicknessRows({4.5, 4.62003662526084, 5.0, 12.0, 0.5}, false);
  ASSERT_EQ(seasons.size(), 5u);
  EXPECT_EQ(seasons[0].period, "Fall");
  EXPECT_EQ(seasons[2].period, "Early Spring");
  EXPECT_EQ(seasons[4].period, "Summer");
  EXPECT_EQ(seasons[0].thickness, "4.5");
  EXPECT_EQ(seasons[1].thickness, "4.62");
  EXPECT_EQ(seasons[2].thickness, "5.");
  EXPECT_EQ(seasons[3].thickness, "12.");
  EXPECT_EQ(seasons[4].thickness, "0.5");
  EXPECT_EQ(EquivThicknessRows({4.5, 4.5, 4.5, 4.5, 4.5}, true)[0].thickness, "114.");  // 114.3 mm
  // 45 in. is 1143 mm, too long for three digits, so the exponent form appears, with a three-digit
  // exponent.
  EXPECT_EQ(EquivThicknessRows({45, 1, 1, 1, 1}, true)[0].thickness, "1.14e+003");
  // Five values are listed as seasons. The counts on both sides of five, and a full year, are
  // numbered from 1 instead.
  for (std::size_t n : {4u, 6u, 52u}) {
    const auto weeks = EquivThicknessRows(std::vector<double>(n, 4.0), false);
    ASSERT_EQ(weeks.size(), n);
    EXPECT_EQ(weeks.front().period, "1");
    EXPECT_EQ(weeks.back().period, std::to_string(n));
  }
  EXPECT_EQ(EquivThicknessCaption(0), "Layrix - Equivalent Thickness (HMA)");
  EXPECT_EQ(EquivThicknessCaption(3), "Layrix - Equivalent Thickness (Aggregate)");
  EXPECT_NE(EquivThicknessExplanation(0).find("as the bottom lift.\r\n"), std::string::npos);
  EXPECT_NE(EquivThicknessExplanation(2).find("as the top lift.\r\n"), std::string::npos);
}

}  // namespace
