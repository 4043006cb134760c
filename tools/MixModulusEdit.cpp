/*
 * Works on a detached copy of one lift's E* equation, so the layer stays unchanged until
 * TakeMixModulusEdit writes the copy back. MixModulusEditOfLift fills the copy, and
 * PrepareMixModulusEdit then settles the version and the derived binder volumes. Edits to the
 * volumetrics end in UpdateMixVolumetrics, because the write-back stores Vbeff and the bottom
 * binder volume as they stand and recomputes nothing. MixModulusEditProblem only reads the copy
 * and changes none of it.
 */
#include "tools/MixModulusEdit.h"

#include <algorithm>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"

// Both built-in sets end in the same Poisson pair, so switching between them changes only a0..a13.
const double kMixCoefficients1995[16] = {4.739,     0.008225,   0.00000101, 0.00196, -0.03157, -0.415,
                                         1.87,      0.002808,   0.0000404,  -0.0001786, 0.0164, 0,
                                         -0.716,    -0.7425,    -1.63,      0.00000384};
const double kMixCoefficients2004[16] = {3.750063,  0.029232,  -0.001767, -0.002841, -0.058097, -0.802208,
                                         3.871977,  -0.0021,   0.003958,  -0.000017, 0.00547,   -0.603313,
                                         -0.313351, -0.393532, -1.63,     0.00000384};

namespace {

bool AllZero(const double* values, int n) {
  return std::all_of(values, values + n, [](double v) { return v == 0; });
}

// Splits each 16-value set into 14 coefficients and the pair; the user slot is left untouched.
void SetBuiltInSets(MixModulusEdit& e) {
  const double* builtIn[2] = {kMixCoefficients1995, kMixCoefficients2004};
  for (int v = 0; v < 2; ++v) {
    std::copy(builtIn[v], builtIn[v] + 14, e.sets[v]);
    std::copy(builtIn[v] + 14, builtIn[v] + 16, e.poisson[v]);
  }
}

}  // namespace

MixModulusEdit MixModulusEditOfLift(const HmaLayer& layer, int lift) {
  lift = std::clamp(lift, 0, kHmaLifts - 1);
  const HmaMixLift& l = layer.lifts[lift];
  MixModulusEdit e;
  e.research = layer.research;
  e.oldHma = layer.oldHma;
  e.si = layer.si;
  e.severalLifts = layer.liftCount > 1;
  e.layerNumber = layer.layerNumber;
  e.liftNumber = lift + 1;
  e.lastHmaLayer = layer.lastHmaLayer;
  e.fileVersion = layer.fileVersion;
  e.captureName = layer.projectTitle;
  e.binderGrade = l.binderGrade;
  // User codes and negative codes have no table row of their own to offer as defaults: 58 and -1
  // both read row 28, while 27 reads row 27.
  const int table = l.binderGrade >= kUserBinder || l.binderGrade < 0 ? kDefaultBinder : l.binderGrade;
  e.defaultA = layer.gradeA[table];
  e.defaultVTS = layer.gradeVTS[table];
  e.defaultKV = layer.gradeKV[table];
  e.userA = l.userA;
  e.userVTS = l.userVTS;
  e.userKV = l.userKV;
  e.userBinderName = l.userBinderName;
  e.version = std::clamp(layer.witczakVersion, 0, 2);
  SetBuiltInSets(e);
  // With a built-in version in force the user slot stays all zero, which SelectMixVersion takes as
  // empty.
  if (e.version == kMixUser) {
    std::copy(layer.coef, layer.coef + 14, e.sets[kMixUser]);
    std::copy(layer.coef + 14, layer.coef + 16, e.poisson[kMixUser]);
  }
  LiftModulusInputs(l, e.inputs);
  // LiftModulusInputs fills only indices 0 to 12, so KV is added here.
  e.inputs[13] = l.mix[kMixKV];
  e.bottomVa = layer.bottomVa;
  e.bottomVb = layer.binderVolume;
  return e;
}

// The version, its coefficients and the bottom air voids belong to the layer, so OK on one lift
// changes them for the other lifts too.
void TakeMixModulusEdit(HmaLayer& layer, int lift, const MixModulusEdit& e) {
  lift = std::clamp(lift, 0, kHmaLifts - 1);
  HmaMixLift& l = layer.lifts[lift];
  l.binderGrade = e.binderGrade;
  // A table grade leaves the lift's stored user values as they were.
  if (e.binderGrade == kUserBinder) {
    l.userA = e.userA;
    l.userVTS = e.userVTS;
    l.userKV = e.userKV;
  }
  l.userBinderName = e.userBinderName;
  layer.witczakVersion = e.version;
  ActiveMixCoefficients(e, layer.coef);
  layer.bottomVa = e.bottomVa;
  layer.binderVolume = e.bottomVb;
  // Starts at Pb because the first three inputs are percent retained while the mix record holds
  // percent passing: 90 passing is 10 here, and copying it back would corrupt the gradation.
  for (int v = kMixPb; v < kMixValues; ++v) l.mix[v] = e.inputs[v];
}

ViscosityEdit ViscosityEditOfMix(const MixModulusEdit& e) {
  return MakeViscosityEdit(e.si, e.binderGrade, e.defaultA, e.defaultVTS, e.defaultKV, e.userA, e.userVTS, e.userKV,
                           e.userBinderName, e.binderGrade == kUserBinder ? kViscosityUser : kViscosityDefaults);
}

void TakeMixViscosity(MixModulusEdit& e, const ViscosityEdit& v) {
  e.binderGrade = v.gradeCode;
  e.inputs[kMixA] = v.a;
  e.inputs[kMixVTS] = v.vts;
  e.inputs[kMixKV] = v.kv;
  // The inputs follow whichever binder was chosen, but a table grade must not overwrite the user's
  // own values.
  if (v.source != kViscosityUser) return;
  e.userA = v.a;
  e.userVTS = v.vts;
  e.userKV = v.kv;
  e.userBinderName = v.userName;
}

void PrepareMixModulusEdit(MixModulusEdit& e) {
  // Outside research mode, OK therefore replaces a stored 1995 or user set with the 2004 one.
  if (!e.research) e.version = kMix2004;
  UpdateMixVolumetrics(e);
}

std::string MixUnitsNotice(const MixModulusEdit& e) {
  if (e.version != kMixUser || e.fileVersion >= 5210 || !(e.sets[kMixUser][0] < 0)) return {};
  return "The E* equation has been updated to calculate in units of psi.\n"
         "Add 5 to the a0 coefficient to calclate correctly.";
}

void SelectMixVersion(MixModulusEdit& e, int version) {
  version = std::clamp(version, 0, 2);
  const int before = e.version;
  e.version = version;
  // Only a switch from a built-in version can seed the user set. Coming from 1995, a0 starts as
  // 4.739; a later visit to 2004 and back keeps it, since the set is no longer zero.
  if (version != kMixUser || before == kMixUser) return;
  // "Empty" is all zero: a real set whose values happen to add up to 0 is kept.
  if (AllZero(e.sets[kMixUser], 14)) std::copy(e.sets[before], e.sets[before] + 14, e.sets[kMixUser]);
  if (AllZero(e.poisson[kMixUser], 2)) std::copy(e.poisson[before], e.poisson[before] + 2, e.poisson[kMixUser]);
}

void ActiveMixCoefficients(const MixModulusEdit& e, double out[16]) {
  const int v = std::clamp(e.version, 0, 2);
  std::copy(e.sets[v], e.sets[v] + 14, out);
  std::copy(e.poisson[v], e.poisson[v] + 2, out + 14);
}

void UpdateMixVolumetrics(MixModulusEdit& e) {
  const double pb = e.inputs[kMixPb], va = e.inputs[kMixVa], pba = e.inputs[kMixPba];
  const double gb = e.inputs[kMixGb], gsb = e.inputs[kMixGsb];
  // Both air void values must pass, since one failure clears both volumes and leaves no stale
  // result beside a zero.
  if (!VolumetricsProblem(pb, va, pba, gb, gsb).empty() ||
      !VolumetricsProblem(pb, e.bottomVa, pba, gb, gsb).empty()) {
    e.inputs[kMixVbeff] = 0;
    e.bottomVb = 0;
    return;
  }
  e.inputs[kMixVbeff] = EffectiveBinderVolumePercent(pb, va, pba, gb, gsb);
  e.bottomVb = BinderVolumePercent(pb, e.bottomVa, pba, gb, gsb);
}

std::string TakeMixVolumetric(MixModulusEdit& e, int input, double typed, int decimals) {
  EntryCheck check{typed, {}};
  if (input == kMixPb) check = CheckHmaEntry(typed, HmaEntry::BinderContent, e.si);
  // The value is held to its range before rounding, and stored even when a message is returned.
  e.inputs[input] = RoundTo(false, check.value, decimals);
  UpdateMixVolumetrics(e);
  return check.message;
}

void RestoreMixDefaults(MixModulusEdit& e) {
  e.inputs[kMixPb] = 5.0;
  // Gives 6 for lift 1 and 9 for lift 4.
  e.inputs[kMixVa] = 5.0 + e.liftNumber;
  e.inputs[kMixPba] = 1.0;
  e.inputs[kMixGb] = 1.02;
  e.inputs[kMixGsb] = 2.65;
  e.bottomVa = 8.0;
  UpdateMixVolumetrics(e);
}

// The first failure wins: the lift's air voids, then the bottom ones, then the modulus itself.
std::string MixModulusEditProblem(const MixModulusEdit& e) {
  const double* in = e.inputs;
  std::string problem = VolumetricsProblem(in[kMixPb], in[kMixVa], in[kMixPba], in[kMixGb], in[kMixGsb]);
  if (problem.empty()) problem = VolumetricsProblem(in[kMixPb], e.bottomVa, in[kMixPba], in[kMixGb], in[kMixGsb]);
  if (!problem.empty()) return problem;
  const std::string binder =
      e.binderGrade >= kUserBinder ? e.userBinderName : MaterialName(false, 0, e.binderGrade);
  return MixModulusProblem(in, binder);
}
