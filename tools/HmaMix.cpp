/*
 * Keeps the lifts of an asphalt layer and the values derived from them in step, and guards the
 * dynamic modulus against mixes it cannot be computed for. The choosing and editing functions
 * change codes, thicknesses or percents in the HmaLayer passed in; RecomputeLifts then refills
 * each used lift's mix array from those codes and ends with the structural number. The modulus
 * functions read only that array, so a new grade or gradation has no effect on them until the
 * recompute has run. AcceptHmaLayer is the closing step: it recomputes, stops at the first modulus
 * problem, and only then fills the equivalent thickness series and checks the binder grades.
 */
#include "tools/HmaMix.h"

#include <algorithm>
#include <cmath>

#include "app/NameTables.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasAsphalt.h"
#include "engine/LiftEquivalentThickness.h"
#include "platform/MessageBox.h"
#include "structure/DerivedLayerData.h"
#include "res/Ids.h"

namespace {

constexpr double kTopZone = 3.937;  // 100 mm: the binder rules hold for the lifts that start above it
// The one temperature at which lift moduli are taken for the structural number, so the number does
// not depend on the layer's season or week temperatures.
constexpr double kSnTemperature = 68.0;

// Guards the indexing of gradeA, gradeVTS and gradeKV, which hold one entry per table grade.
bool InTable(int code) { return code >= 0 && code < kBinderGradeCount; }

// The binder's viscosity parameters: a user binder's own, else the grade
// table's (a code below the table, which only the fourth lift of stored data
// holds, as PG58-34).
void TakeBinder(HmaLayer& layer, HmaMixLift& lift) {
  if (lift.binderGrade >= kUserBinder) {
    lift.gradeText = lift.userBinderName;
    lift.mix[kMixA] = lift.userA;
    lift.mix[kMixVTS] = lift.userVTS;
    lift.mix[kMixKV] = lift.userKV;
    return;
  }
  // The default grade only stands in for the parameters and the name here; lift.binderGrade itself
  // keeps its code.
  const int code = InTable(lift.binderGrade) ? lift.binderGrade : kDefaultBinder;
  lift.gradeText = MaterialName(false, 0, code);
  // The user name follows the table grade, while userA, userVTS and userKV keep what the user
  // gave.
  lift.userBinderName = lift.gradeText;
  lift.mix[kMixA] = layer.gradeA[code];
  lift.mix[kMixVTS] = layer.gradeVTS[code];
  lift.mix[kMixKV] = layer.gradeKV[code];
}

// Overwrites the lift's four percents passing from the preset row binderSpec (0-3 common, 4-7 one
// per lift) and the size column. An index out of range leaves the percents as they are. A percent
// written only to lift.mix is therefore lost at the next recompute unless the preset row holds it
// too.
void TakeGradation(const HmaLayer& layer, HmaMixLift& lift) {
  if (lift.binderSpec < 0 || lift.binderSpec > 7 || lift.nomMaxSize < 0 || lift.nomMaxSize > 5) return;
  for (int s = 0; s < 4; ++s) lift.mix[s] = layer.presets[lift.binderSpec][lift.nomMaxSize][s];
}

// The effective binder volume of a lift, 0 while its volumetrics give none
// (its OK is refused then).
double LiftVbeff(const HmaMixLift& lift) {
  const double* m = lift.mix;
  if (!VolumetricsProblem(m[kMixPb], m[kMixVa], m[kMixPba], m[kMixGb], m[kMixGsb]).empty()) return 0;
  return EffectiveBinderVolumePercent(m[kMixPb], m[kMixVa], m[kMixPba], m[kMixGb], m[kMixGsb]);
}

// The question of a broken top-zone rule: "low" and "-34" or "high" and "58".
std::string BinderQuestion(bool si, const char* side, const char* temperature) {
  return std::string("Druvo recommends a PG binder with a ") + side + "\ntemperature of " + temperature +
         (si ? " for the top 100 mm." : " for the top 4\".") + "\n\nWould you like to disable Druvo binder warnings?";
}

// Half-inch rounding and the snap of a total: below .2 down, below .7 to the
// half, else up (the fraction is taken to 2 decimals, so 1.2 counts as .20).
double HalfInch(double h) { return RoundTo(false, 2 * h, 0) * 0.5; }
double SnapHalfInch(double x) {
  const double k = std::trunc(x);
  // The inner rounding lets 2.196 count as 2.20 and go to 2.5. The outer one removes the error of
  // the subtraction: 1.2 - 1 comes out a little below 0.2 in binary and would otherwise snap down
  // to 1 instead of up to 1.5.
  const double d = RoundTo(false, RoundTo(false, x, 2) - k, 2);
  return d < 0.2 ? k : d < 0.7 ? k + 0.5 : k + 1;
}

}  // namespace

// ---- names

std::string MixName(const HmaLayer& layer, int mixType) {
  // Types 4-7 take the name the user gave lift 0-3, matching the preset rows 4 + lift; type 3 and
  // codes out of range have no name.
  static const char* const kPresets[4] = {"2350", "2360 Coarse", "2360 Fine", ""};
  if (mixType >= 0 && mixType < 4) return kPresets[mixType];
  if (mixType >= 4 && mixType < 8) return layer.lifts[mixType - 4].userMixName;
  return {};
}

// A size index outside 0..5 gets the same sieve as the last size instead of reading past the
// table.
int SizeSieveIndex(int sizeIndex) {
  static const int kSieves[6] = {2, 4, 5, 7, 8, 26};
  return sizeIndex >= 0 && sizeIndex < 6 ? kSieves[sizeIndex] : 26;
}

// An empty sieve name stays empty in SI too, with no lone " mm", because RecomputeLifts tests for
// empty to decide on the separating space.
std::string SizeText(bool si, int sizeIndex) {
  const std::string name = SieveName(si, SizeSieveIndex(sizeIndex));
  return name.empty() || !si ? name : name + " mm";
}

std::string HmaStructuralNumberText(double sn) { return "HMA SN = " + DoubleToText(false, sn, 1, false, false); }

// ---- the recompute

void RecomputeLifts(HmaLayer& layer) {
  // Clamped before anything else, since the loops here and in ComputeStructuralNumber index the
  // lifts up to this count.
  layer.liftCount = std::clamp(layer.liftCount, 1, kHmaLifts);
  layer.totalThickness = 0;
  // Only the lifts in use are refreshed; those beyond the count keep their old mix values.
  for (int i = 0; i < layer.liftCount; ++i) {
    HmaMixLift& lift = layer.lifts[i];
    lift.mix[kMixVbeff] = LiftVbeff(lift);
    layer.totalThickness += lift.thickness;
    TakeBinder(layer, lift);
    TakeGradation(layer, lift);
  }
  for (int i = 0; i < layer.liftCount; ++i) {
    HmaMixLift& lift = layer.lifts[i];
    const std::string size = SizeText(layer.si, lift.nomMaxSize);
    // The name goes by binderSpec, not by the lift's own position: a lift with spec 5 shows the
    // user mix name of the second lift.
    lift.gradationLabel = MixName(layer, lift.binderSpec) + (size.empty() ? "" : " " + size);
  }
  // Has to come last, as it reads the effective binder volume, viscosity and gradation set above.
  ComputeStructuralNumber(layer);
}

// In Hz, to one decimal: 40 mph gives 12.5. A speed as low as 0.1 mph rounds to 0, which
// MixModulusProblem refuses.
double LoadingFrequency(double mph) { return RoundTo(false, mph * 0.3125, 1); }

// Unused lifts get the frequency as well, so a lift added later already has it. The structural
// number stays as it was until it is computed again.
void SetTrafficSpeed(HmaLayer& layer, double mph) {
  layer.speedMph = mph;
  for (HmaMixLift& lift : layer.lifts) lift.mix[kMixFreq] = LoadingFrequency(mph);
}

// The modulus takes the three coarser sieves as percent retained, so 85 passing becomes 15; the
// finest sieve (index 3) stays percent passing and the rest is copied unchanged.
void LiftModulusInputs(const HmaMixLift& lift, double inputs[13]) {
  for (int s = 0; s < 3; ++s) inputs[s] = 100 - lift.mix[s];
  for (int v = 3; v < 13; ++v) inputs[v] = lift.mix[v];
}

std::string VolumetricsProblem(double pb, double va, double pba, double gb, double gsb) {
  // Written as a negated comparison so that a NaN is refused too. With Gb 1.03, Pba 40 and Gsb
  // 2.65 the term is 1.03 - 1.06 = -0.03, and the mix is refused.
  if (!(gb - pba * gsb / 100 > 0))
    return "The effective binder volume cannot be computed: the absorption is too large for the specific "
           "gravities (Gb - Pba x Gsb / 100 must be above 0).";
  const double vbeff = EffectiveBinderVolumePercent(pb, va, pba, gb, gsb);
  const double vb = BinderVolumePercent(pb, va, pba, gb, gsb);
  if (!std::isfinite(vbeff) || !std::isfinite(vb))
    return "The effective binder volume cannot be computed from these binder content, air voids and "
           "specific gravities.";
  return {};
}

std::string MixModulusProblem(const double inputs[13], const std::string& binderName) {
  // Tested first, because a NaN would slip through the comparisons with 0 below.
  if (!std::all_of(inputs, inputs + 13, [](double v) { return std::isfinite(v); }))
    return "The dynamic modulus cannot be computed: a mix value is not a number.";
  if (inputs[11] == 0 && inputs[12] == 0)
    return "The binder " + binderName +
           " has no viscosity-temperature parameters (A and VTS are both 0), so the dynamic modulus cannot "
           "be computed.\nChoose another binder grade or enter the binder's viscosity-temperature parameters.";
  if (!(inputs[10] > 0)) return "The dynamic modulus cannot be computed: the load frequency must be above 0 Hz.";
  if (inputs[9] + inputs[5] == 0)
    return "The dynamic modulus cannot be computed: the air voids and the effective binder volume are both 0.";
  return {};
}

namespace {

// The volumetrics go first so that the message names the cause, not the 0 that LiftVbeff stores in
// that case. The stored effective volume and gradeText are read as they stand, so RecomputeLifts
// must have run since the last change.
std::string LiftProblem(const HmaMixLift& lift) {
  const double* m = lift.mix;
  std::string problem = VolumetricsProblem(m[kMixPb], m[kMixVa], m[kMixPba], m[kMixGb], m[kMixGsb]);
  if (!problem.empty()) return problem;
  double inputs[13];
  LiftModulusInputs(lift, inputs);
  return MixModulusProblem(inputs, lift.gradeText);
}

}  // namespace

// Reports the first lift with a problem, numbered from 1 only when there are several lifts. The
// layer is const here, so the count is clamped for the loop and not corrected.
std::string LiftsModulusProblem(const HmaLayer& layer) {
  for (int i = 0; i < std::clamp(layer.liftCount, 1, kHmaLifts); ++i) {
    const std::string problem = LiftProblem(layer.lifts[i]);
    if (problem.empty()) continue;
    return layer.liftCount > 1 ? "Lift " + std::to_string(i + 1) + ": " + problem : problem;
  }
  return {};
}

// On false, modulus and poisson keep the caller's values: both are written only after the result
// has proved finite.
bool LiftModulus(const HmaLayer& layer, int lift, double temperature, double& modulus, double& poisson) {
  const HmaMixLift& l = layer.lifts[std::clamp(lift, 0, kHmaLifts - 1)];
  if (!LiftProblem(l).empty()) return false;
  double inputs[13], e = 0, nu = 0;
  LiftModulusInputs(l, inputs);
  MixModulusAndPoisson(temperature, inputs, layer.coef, e, nu);
  if (!std::isfinite(e) || !std::isfinite(nu)) return false;
  modulus = e;
  poisson = nu;
  return true;
}

// Sums layer coefficient times thickness: coefficients 0.4 and 0.3 on lifts of 2 and 3 in. give
// 0.8 + 0.9 = 1.7. A lift whose modulus cannot be computed adds nothing. Relies on liftCount being
// within bounds, as RecomputeLifts leaves it.
void ComputeStructuralNumber(HmaLayer& layer) {
  double sn = 0;
  for (int i = 0; i < layer.liftCount; ++i) {
    double e = 0, nu = 0;
    if (LiftModulus(layer, i, kSnTemperature, e, nu)) sn += AsphaltLayerCoefficient(e) * layer.lifts[i].thickness;
  }
  layer.structuralNumber = sn;
}

// ---- binder grades

bool CheckBinderGrades(HmaLayer& layer) {
  // Done before the early return, so the fourth lift gets a table code even when the warnings are
  // off.
  if (layer.lifts[3].binderGrade < 0) layer.lifts[3].binderGrade = kDefaultBinder;
  layer.binderAccepted = true;
  if (!layer.binderWarning || layer.layerNumber != 1) return true;
  // The lifts that start inside the top zone; the fourth is never checked.
  double t[3] = {};
  for (int i = 0; i < 3; ++i) t[i] = i < layer.liftCount ? layer.lifts[i].thickness : 0;
  // A lift counts by where it starts: with 2, 2 and 3 in. the second starts at 2 and is checked,
  // the third starts at 4 and is not. Lifts not in use have thickness 0 and drop out.
  const bool inZone[3] = {true, t[0] < kTopZone && t[1] > 0, t[0] + t[1] < kTopZone && t[2] > 0};
  auto every = [&](auto rule) {
    for (int i = 0; i < 3; ++i)
      if (inZone[i] && !rule(layer.lifts[i].binderGrade)) return false;
    return true;
  };
  // At most one question is asked per call; the high-temperature rule is looked at only when the
  // low one holds. A PG 58-28 breaks the low rule, as -28 is above -34.
  std::string question;
  if (!every([](int code) { return BinderGradeTemperature(false, code) <= -34; }))
    question = BinderQuestion(layer.si, "low", "-34");
  else if (!every([](int code) { return BinderGradeTemperature(true, code) >= 58; }))
    question = BinderQuestion(layer.si, "high", "58");
  if (question.empty()) return true;
  platform::MessageRequest box{question, "Binder Warning", platform::MbButtons::YesNo,
                               platform::MbIcon::Exclamation, 1, true};
  // Yes accepts the grades and turns off later checks for this layer; the other answer leaves
  // binderAccepted false, and ChooseBinderGrade then puts the old grade back.
  if (platform::MessageBox(box) == platform::MbAnswer::Yes) {
    layer.binderWarning = 0;
    return true;
  }
  layer.binderAccepted = false;
  return false;
}

void ShowBinderMessage(HmaLayer& layer) {
  if (layer.research || !layer.binderMessage) return;
  platform::MessageRequest box{
      "Layrix was calibrated for PG 58-28\nbased on existing pavement types.\nIn Standard Mode, binder "
      "selection\nis for documentation only and\ndoes not affect the output.\nIn Research Mode, different "
      "binder\nproperties can be simulated.\n\n Do you want to disable this message?",
      "Binder Message", platform::MbButtons::YesNo, platform::MbIcon::Exclamation, 1, false};
  if (platform::MessageBox(box) == platform::MbAnswer::Yes) layer.binderMessage = 0;
}

const BinderMenuEntry kBinderMenu[12] = {
    {cmd::kBinderPg5234, 21}, {cmd::kBinderPg5828, 27}, {cmd::kBinderPg5834, 28}, {cmd::kBinderPg5840, 29},
    {cmd::kBinderPg6428, 34}, {cmd::kBinderPg6434, 35}, {cmd::kBinderPg6440, 36}, {cmd::kBinderPg7028, 41},
    {cmd::kBinderPg7034, 42}, {cmd::kBinderPg6422, 33}, {cmd::kBinderAc20, 3},    {cmd::kBinderPen120, 8},
};

// Gives -1 for a command that is not in the menu; test for it before ChooseBinderGrade, which
// stores whatever code it gets.
int BinderCodeOfCommand(int command) {
  for (const BinderMenuEntry& e : kBinderMenu)
    if (e.command == command) return e.code;
  return -1;
}

void ChooseBinderGrade(HmaLayer& layer, int lift, int code) {
  HmaMixLift& l = layer.lifts[std::clamp(lift, 0, kHmaLifts - 1)];
  if (code != kPlainBinder) ShowBinderMessage(layer);
  const int previous = l.binderGrade;
  // The grade is stored before it is checked, because CheckBinderGrades reads the grades from the
  // lifts.
  l.binderGrade = code;
  RecomputeLifts(layer);
  if (CheckBinderGrades(layer)) return;
  l.binderGrade = previous;
  RecomputeLifts(layer);
  // Sets binderAccepted for the restored grade, which would otherwise keep the refusal of the
  // rejected one. If the old grade breaks a rule as well, the question appears again.
  CheckBinderGrades(layer);
}

ViscosityEdit ViscosityEditOfLift(const HmaLayer& layer, int lift) {
  const HmaMixLift& l = layer.lifts[std::clamp(lift, 0, kHmaLifts - 1)];
  const int g = ViscosityDefaultCode(l.binderGrade);
  return MakeViscosityEdit(layer.si, l.binderGrade, layer.gradeA[g], layer.gradeVTS[g], layer.gradeKV[g], l.userA,
                           l.userVTS, l.userKV, l.userBinderName, kViscosityUser);
}

// A table grade's parameters are written to the layer's grade table, so other used lifts with that
// grade take them too at the next RecomputeLifts. The lift's own user values change only when the
// edit's source is the user.
void TakeLiftViscosity(HmaLayer& layer, int lift, const ViscosityEdit& v) {
  HmaMixLift& l = layer.lifts[std::clamp(lift, 0, kHmaLifts - 1)];
  l.binderGrade = v.gradeCode;
  if (InTable(v.gradeCode)) {
    layer.gradeA[v.gradeCode] = v.a;
    layer.gradeVTS[v.gradeCode] = v.vts;
    layer.gradeKV[v.gradeCode] = v.kv;
  }
  if (v.source != kViscosityUser) return;
  l.userA = v.a;
  l.userVTS = v.vts;
  l.userKV = v.kv;
  l.userBinderName = v.userName;
}

// ---- gradations and sizes

void ChooseGradation(HmaLayer& layer, int lift, int command) {
  const int i = std::clamp(lift, 0, kHmaLifts - 1);
  HmaMixLift& l = layer.lifts[i];
  // Sets only the codes, and the own preset row where needed; the lift's percents follow at the
  // next RecomputeLifts. Any other command changes nothing.
  int preset = -1;
  if (command == cmd::kGradation2350) preset = 0;
  else if (command == cmd::kGradation2360Coarse) preset = 1;
  else if (command == cmd::kGradation2360Fine) preset = 2;
  if (preset >= 0) {
    l.binderSpec = preset;
    // The own-gradation size goes with a lift's own row, so a lift moving to a common preset gets
    // size 3 instead.
    if (l.nomMaxSize == kOwnGradationSize) l.nomMaxSize = 3;
  } else if (command == cmd::kGradationUserDefined) {
    l.binderSpec = 4 + i;
    l.nomMaxSize = kOwnGradationSize;
    // A lift without a gradation of its own yet starts from the one it has,
    // not from a gradation of zeros.
    double* own = layer.presets[l.binderSpec][kOwnGradationSize];
    if (std::all_of(own, own + 4, [](double v) { return v == 0; })) std::copy(l.mix, l.mix + 4, own);
  }
}

// Steps through the sizes as 2, 4, 3 and back to 2; sizes 0 and 1 join at 2, and any other index
// stays.
int NextSizeIndex(int sizeIndex) {
  switch (sizeIndex) {
    case 0:
    case 1:
    case 3: return 2;
    case 2: return 4;
    case 4: return 3;
    default: return sizeIndex;
  }
}

// ---- lift thicknesses

bool LiftsOffered(const HmaLayer& layer) {
  // Lifts of the first layer of a design with further asphalt layers would
  // write over those layers' mix records, which share the lifts' slots.
  return layer.layerNumber == 1 && layer.lastHmaLayer <= 0 && layer.lastAsphaltLayer < 1 && !layer.overlay;
}

// Shares the present total equally and clears the lifts beyond the count. For example, 5 in. over
// three lifts is 1.667 each, which rounds to 1.5, 1.5 and 2.
bool SetLiftCount(HmaLayer& layer, int count) {
  count = std::clamp(count, 1, kHmaLifts);
  if (count == layer.liftCount) return false;
  double total = 0;
  for (int i = 0; i < layer.liftCount; ++i) total += layer.lifts[i].thickness;
  // Set before the rounding, since RoundWanted and RoundLiftThicknesses go by the new count.
  // Without rounding, the derived values wait for the next RecomputeLifts.
  layer.liftCount = count;
  for (int i = 0; i < kHmaLifts; ++i) layer.lifts[i].thickness = i < count ? total / count : 0;
  if (count > 1 && RoundWanted(layer)) RoundLiftThicknesses(layer);
  return true;
}

// True when a thickness in inches is off the half-inch grid: 2.25 doubles to 4.5, which is not
// whole. SI layers are left alone.
bool RoundWanted(const HmaLayer& layer) {
  if (layer.si) return false;
  for (int i = 0; i < layer.liftCount; ++i) {
    const double twice = 2 * layer.lifts[i].thickness;
    if (twice != std::floor(twice)) return true;
  }
  return false;
}

void RoundLiftThicknesses(HmaLayer& layer) {
  const int n = std::clamp(layer.liftCount, 1, kHmaLifts);
  HmaMixLift* lifts = layer.lifts;
  bool anyOnGrid = false;
  double total = 0;
  for (int i = 0; i < n; ++i) {
    anyOnGrid = anyOnGrid || HalfInch(lifts[i].thickness) == lifts[i].thickness;
    total += lifts[i].thickness;
  }
  // One lift already on the grid is enough for each to be snapped by itself, and the total may
  // then move: 2, 1.7 and 1.3 become 2, 2 and 1.5, so 5 in. turns into 5.5.
  if (anyOnGrid) {
    for (int i = 0; i < n; ++i) lifts[i].thickness = SnapHalfInch(lifts[i].thickness);
  } else {
    // The snapped total shared: every lift but the last to its half inch, the
    // last takes the rest; from three lifts on, a last lift below 1 in. takes
    // half an inch from the one above it.
    total = SnapHalfInch(total);
    // Four lifts of 0.85 in. total 3.4, which snaps to 3.5. The first three become 1 each and
    // leave 0.5 for the last, so the third gives up half an inch and the lifts end as 1, 1, 0.5
    // and 1.
    double above = 0;
    for (int i = 0; i + 1 < n; ++i) above += lifts[i].thickness = HalfInch(lifts[i].thickness);
    lifts[n - 1].thickness = total - above;
    if (n >= 3 && lifts[n - 1].thickness < 1.0) {
      lifts[n - 2].thickness -= 0.5;
      lifts[n - 1].thickness += 0.5;
    }
  }
  RecomputeLifts(layer);
}

// ---- entry checks

EntryCheck CheckHmaEntry(double value, HmaEntry kind, bool si) {
  // Limits are rounded in the unit shown, so the value tested is the one the message names: 1 to
  // 24 in. becomes 25 to 610 mm. A value out of range comes back as the limit with a message, an
  // accepted one unchanged with an empty message.
  double low = 0, high = 0;
  std::string name, unit;
  switch (kind) {
    case HmaEntry::Thickness:
      low = RoundTo(false, InchToMm(si, 1.0), 0);
      high = RoundTo(false, InchToMm(si, 24.0), 0);
      name = "Layer Thickness ";
      unit = " " + LengthUnitLabel(si);
      break;
    case HmaEntry::BinderContent:
      low = 0;
      high = kMostBinderContent;
      name = "Binder Content ";
      unit = " %";
      break;
    case HmaEntry::TrafficSpeed:
      low = RoundTo(false, MileToKm(si, 1.0), 0);
      high = RoundTo(false, MileToKm(si, 100.0), 0);
      name = "Traffic Speed ";
      unit = " " + SpeedUnitLabel(si);
      break;
  }
  auto bound = [&](double b) { return DoubleToText(false, b, 0, true, true) + unit; };
  if (value < low) return {low, name + "must be at least " + bound(low)};
  if (value > high) return {high, name + "must be no greater than " + bound(high)};
  return {value, {}};
}

EntryCheck SetLiftPassing(HmaLayer& layer, int lift, int sieve, double value) {
  const int i = std::clamp(lift, 0, kHmaLifts - 1);
  HmaMixLift& l = layer.lifts[i];
  sieve = std::clamp(sieve, 0, 3);
  // Percent passing cannot rise toward a finer sieve, so the next coarser sieve is the upper bound
  // and the first one has 100.
  const double bound = sieve == 0 ? 100.0 : l.mix[sieve - 1];
  EntryCheck check{value, {}};
  if (value < 0) {
    check = {0, "Value must be at least 0"};
  } else if (value > bound) {
    check = {bound, "Value must be no greater than " + std::to_string(TruncToInt32(bound))};
  }
  l.mix[sieve] = check.value;
  l.binderSpec = 4 + i;
  l.nomMaxSize = kOwnGradationSize;
  // The lift's own preset row must follow, or TakeGradation would overwrite the entry at the next
  // recompute.
  for (int s = 0; s < 4; ++s) layer.presets[4 + i][kOwnGradationSize][s] = l.mix[s];
  return check;
}

// ---- temperatures and equivalent thickness

void ComputeTemperatureDepths(HmaLayer& layer) {
  // The depth is measured from the layer's top to a third into each lift: lifts of 3 and 6 in.
  // give 1 and 3 + 2 = 5. A fixed depth is kept, apart from the rounding to 2 decimals.
  double above = 0;
  for (HmaMixLift& lift : layer.lifts) {
    if (!lift.depthFixed) lift.tempDepth = above + lift.thickness / 3;
    lift.tempDepth = RoundTo(false, lift.tempDepth, 2);
    above += lift.thickness;
  }
}

bool ComputeEquivalentThicknessSeries(HmaLayer& layer) {
  // Runs before the check, so the depths are brought up to date even when the series is refused.
  ComputeTemperatureDepths(layer);
  if (!LiftsModulusProblem(layer).empty()) return false;
  AsphaltLiftStack stack;
  stack.bottom = std::clamp(layer.liftCount, 1, kHmaLifts) - 1;
  std::copy(layer.coef, layer.coef + 16, stack.coef);
  LiftPeriodTemperatures t;
  for (int i = 0; i < kHmaLifts; ++i) {
    const HmaMixLift& lift = layer.lifts[i];
    stack.thickness[i] = lift.thickness;
    LiftModulusInputs(lift, stack.mix[i]);
    t.depth[i] = lift.tempDepth;
    // A lift with a fixed depth does not take its temperature from the air, whatever the layer's
    // setting.
    t.fromAirTemp[i] = layer.paveOrAirT && !lift.depthFixed;
    std::copy(layer.liftTemp[i], layer.liftTemp[i] + 5, t.seasonLiftTemp[i]);
  }
  std::copy(layer.seasonAirTemp, layer.seasonAirTemp + 5, t.seasonAirTemp);
  t.weeklyMean = layer.weeklyMean;
  t.weeklyAmplitude = layer.weeklyAmplitude;
  t.firstWeek = layer.firstWeek;
  return LiftPeriodEquivalentThickness(stack, t, layer.seasonEquiv, layer.weekEquiv);
}

// ---- OK

std::string AcceptHmaLayer(HmaLayer& layer) {
  RecomputeLifts(layer);
  layer.binderAccepted = true;
  const std::string problem = LiftsModulusProblem(layer);
  // Leaves before the binder volume and the series are touched, so a refused layer keeps its
  // earlier ones.
  if (!problem.empty()) return problem;
  const double* bottom = layer.lifts[layer.liftCount - 1].mix;
  layer.binderVolume = BinderVolumePercent(bottom[kMixPb], layer.bottomVa, bottom[kMixPba], bottom[kMixGb],
                                           bottom[kMixGsb]);
  // The check above used the lift's own air voids, while this volume uses bottomVa, so it can
  // still come out not finite.
  if (!std::isfinite(layer.binderVolume)) layer.binderVolume = 0;
  // Covers the unused lifts too, which RecomputeLifts passes over.
  for (HmaMixLift& lift : layer.lifts) lift.mix[kMixVbeff] = LiftVbeff(lift);
  if (layer.liftCount > 1) ComputeEquivalentThicknessSeries(layer);
  // A refused grade does not become a returned message; it shows only in binderAccepted, which the
  // caller has to read beside the empty text.
  CheckBinderGrades(layer);
  ComputeStructuralNumber(layer);
  return {};
}
