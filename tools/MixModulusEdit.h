#pragma once
// The dynamic modulus (E*) equation of one HMA lift as its dialog edits it:
// the mix inputs with the effective binder volume derived from the
// volumetrics, and the coefficient set the equation uses ("1995", "2004" or
// the user's), a0..a13 with the Poisson's ratio pair b0, b1. The modulus
// itself is MixModulusAndPoisson's (engine/FormulasAsphalt.h).

#include <string>

#include "tools/HmaMix.h"

constexpr int kMix1995 = 0, kMix2004 = 1, kMixUser = 2;

// The built-in sets, a0..a13, b0, b1 (E* in psi).
extern const double kMixCoefficients1995[16];
extern const double kMixCoefficients2004[16];

struct MixModulusEdit {
  // Handed in.
  bool research = false;
  bool oldHma = false;
  bool si = false;
  bool severalLifts = false;
  int layerNumber = 1;
  int liftNumber = 1;
  int lastHmaLayer = 0;
  int fileVersion = 6504;
  std::string captureName;
  int binderGrade = 28;
  double defaultA = 0, defaultVTS = 0, defaultKV = 0;  // the grade table's at the binder code (28 for 58 on)
  double userA = 0, userVTS = 0, userKV = 0;
  std::string userBinderName;
  // The sets by version (0 "1995", 1 "2004", 2 the user's) and the one in use.
  int version = kMix2004;
  double sets[3][14] = {};
  double poisson[3][2] = {};
  // p3/4, p3/8, p4 (percent retained), p200, Pb, Va, Pba, Gb, Gsb, Vbeff, f, A, VTS, KV.
  double inputs[14] = {};
  double bottomVa = 8;  // air voids at the bottom of the HMA, for fatigue
  double bottomVb = 0;  // the binder volume at them
};

// The edit of lift `lift` of a layer, the user set taken from the layer's
// set in force when its version is the user's (the project keeps no other).
MixModulusEdit MixModulusEditOfLift(const HmaLayer& layer, int lift);
// What OK gives back to the layer: the binder (and a user binder's values),
// the version and its set, the bottom air voids and binder volume, and the
// lift's mix values Pb..KV.
void TakeMixModulusEdit(HmaLayer& layer, int lift, const MixModulusEdit& edit);

// The viscosity dialog's values for the edit's binder (the user's own when
// its code is 58), and what its OK gives back: the grade code and A, VTS, KV
// into the inputs, with the user's binder its values and name.
ViscosityEdit ViscosityEditOfMix(const MixModulusEdit& e);
void TakeMixViscosity(MixModulusEdit& e, const ViscosityEdit& v);

// Opening: outside research mode the version is "2004"; the volumetrics follow.
void PrepareMixModulusEdit(MixModulusEdit& e);
// A user set of a project older than 5210 with a0 below 0 was meant for
// another unit: the notice for it, empty when not needed.
std::string MixUnitsNotice(const MixModulusEdit& e);

// A version chosen: "User" with an empty (all zero) user set, or an empty
// user pair, starts from the version chosen before.
void SelectMixVersion(MixModulusEdit& e, int version);
// The set of the version in force, a0..a13, b0, b1.
void ActiveMixCoefficients(const MixModulusEdit& e, double out[16]);

// Vbeff from the volumetrics and the binder volume at the bottom air voids;
// both 0 while the volumetrics give none.
void UpdateMixVolumetrics(MixModulusEdit& e);
// A volumetric input typed (Pb, Va, Pba, Gb or Gsb): rounded to `decimals`,
// then the volumetrics follow. Returns the message of a value held to its
// range, empty when it was taken.
//
// The equation's inputs have no range of their own. The binder content
// takes the mix dialog's (0 to 1,000 %, "Binder Content must be no greater
// than 1,000 %") and is held to it as the mix dialog holds it, so that the
// two dialogs agree on what a binder content may be: taken as typed, 1e300
// gave an effective binder volume of 152 % and an HMA structural number from
// a content shown as "e+300". Va, Pba, Gb and Gsb have no range in the mix
// dialog, so they keep none here.
std::string TakeMixVolumetric(MixModulusEdit& e, int input, double typed, int decimals);
// Pb 5, Va 5 + lift number, Pba 1, Gb 1.02, Gsb 2.65 and bottom air voids 8.
void RestoreMixDefaults(MixModulusEdit& e);
// Why OK is refused (the mix gives no modulus), empty when it gives one.
std::string MixModulusEditProblem(const MixModulusEdit& e);
