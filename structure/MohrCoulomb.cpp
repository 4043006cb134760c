/*
 * Carries the four strength values of an aggregate layer between the project's packed pair and a
 * dialog. PrepareMohrDialog hands out the stored and default pairs, unpacking gives the shown
 * values, the two checks correct typed ones, and PackEditedMohrValues and StoreMohrPair bring the
 * result back. Stored cohesions stay in psi; kPa appears only in shown values. The pair is found
 * by the layer's current type and class, so neither may change between preparing and storing.
 */
#include "structure/MohrCoulomb.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "structure/LayerTypes.h"

namespace {

constexpr double kMaxCohesionPsi = 30;
// The friction angle stops at 89.9 degrees, not at 90 (kMostFrictionAngle says why).
constexpr double kMaxFriction = kMostFrictionAngle;
constexpr const char* kAtLeastZero = "Value must be at least zero.";
constexpr const char* kNoGreaterThan = "Value must be no greater than ";
constexpr int kLastMohrClass = 5;

double ShownCohesion(bool si, double psi) { return RoundTo(false, PsiToKPa(si, psi), 2); }

int TypeIndex(const LayrixDocData& d, int layer) {
  // Every type but the subbase falls to row 0, the base.
  return d.nMat[std::clamp(layer, 0, 4)] == LayerType::AggregateSubbase ? 1 : 0;
}

}  // namespace

MohrValues UnpackMohrValues(bool si, double packedCohesion, double packedFriction) {
  MohrValues v;
  // The last argument sets the direction: false fills the four values from the pair, true packs
  // them.
  PackPairedValues(v.cohesionSpring, v.cohesionSummerFall, v.frictionSpring, v.frictionSummerFall, packedCohesion,
                   packedFriction, false);
  v.cohesionSpring = ShownCohesion(si, v.cohesionSpring);
  v.cohesionSummerFall = ShownCohesion(si, v.cohesionSummerFall);
  return v;
}

void PackMohrValues(bool si, const MohrValues& v, double& packedCohesion, double& packedFriction) {
  // Local copies, because PackPairedValues takes the values by reference and v is const.
  double a = RoundTo(false, KPaToPsi(si, v.cohesionSpring), 2);
  double b = RoundTo(false, KPaToPsi(si, v.cohesionSummerFall), 2);
  double c = v.frictionSpring, d = v.frictionSummerFall;
  PackPairedValues(a, b, c, d, packedCohesion, packedFriction, true);
}

void PackEditedMohrValues(bool si, const MohrValues& shown, const MohrValues& opened, double& packedCohesion,
                          double& packedFriction) {
  // Unpacked in psi whatever the shown unit, so an untouched value never passes through rounded
  // kPa. In SI, 70 typed over 68.95 replaces just its own slot, with 10.15 psi.
  MohrValues psi = UnpackMohrValues(false, packedCohesion, packedFriction);
  bool edited = false;
  const auto take = [&](double now, double before, double& slot, bool cohesion) {
    if (now == before) return;
    slot = cohesion ? RoundTo(false, KPaToPsi(si, now), 2) : now;
    edited = true;
  };
  take(shown.cohesionSpring, opened.cohesionSpring, psi.cohesionSpring, true);
  take(shown.cohesionSummerFall, opened.cohesionSummerFall, psi.cohesionSummerFall, true);
  take(shown.frictionSpring, opened.frictionSpring, psi.frictionSpring, false);
  take(shown.frictionSummerFall, opened.frictionSummerFall, psi.frictionSummerFall, false);
  // The values are already psi here; passing si would convert them a second time.
  if (edited) PackMohrValues(false, psi, packedCohesion, packedFriction);
}

MohrDialogData PrepareMohrDialog(LayrixDocData& d, int layer, const std::string& materialName) {
  // The level changes on preparing, whether or not a pair is stored afterwards.
  d.StrucMode = 1;
  MohrDialogData m;
  m.si = d.SIUnits != 0;
  m.research = d.ResearchMode != 0;
  m.materialText = "Material: " + materialName;
  m.unitText = PressureUnitLabel(m.si);
  const double* pair = StrengthPairOf(d, layer);
  const double* defaults = DefaultStrengthPairOf(d, layer);
  m.packedCohesion = pair[0];
  m.packedFriction = pair[1];
  m.packedDefaultCohesion = defaults[0];
  m.packedDefaultFriction = defaults[1];
  return m;
}

void StoreMohrPair(LayrixDocData& d, int layer, double packedCohesion, double packedFriction) {
  double* pair = StrengthPairOf(d, layer);
  pair[0] = packedCohesion;
  pair[1] = packedFriction;
}

MohrCheck CheckCohesion(bool si, double oldValue, double entered) {
  MohrCheck r;
  const double limit = RoundTo(false, PsiToKPa(si, kMaxCohesionPsi), 0);
  // NaN would fail both comparisons below and pass as accepted, so it is replaced first.
  if (!std::isfinite(entered)) entered = oldValue;
  if (entered < 0) {
    r.message = kAtLeastZero;
    r.value = 0;
  } else if (entered > limit) {
    r.message = kNoGreaterThan + IntToText(false, static_cast<int>(limit), 0);
    // With a limit of 30 psi, 45 typed over 12 gives 12 back; over an old 40 it gives 30.
    r.value = std::min(oldValue, limit);
  } else {
    // An unchanged value skips the rounding, so a shown 68.95 kPa keeps its four digits.
    r.value = entered == oldValue ? entered : RoundTo(true, entered, 3);
  }
  return r;
}

MohrCheck CheckFriction(double oldValue, double entered) {
  MohrCheck r;
  if (!std::isfinite(entered)) entered = oldValue;
  if (entered < 0) {
    r.message = kAtLeastZero;
    r.value = 0;
  } else if (entered > kMaxFriction) {
    r.message = kNoGreaterThan + DoubleToText(false, kMaxFriction, 1, true, false);
    // Unlike a cohesion, an angle that is too large becomes the limit, not the old value: 95 gives
    // 89.9.
    r.value = kMaxFriction;
  } else {
    r.value = entered == oldValue ? entered : RoundTo(false, entered, 2);
  }
  return r;
}

// Code 7 gives class 5, and a negative code gives class 0.
int MohrClass(int materialCode) { return std::clamp(materialCode, 0, kLastMohrClass); }

double* StrengthPairOf(LayrixDocData& d, int layer) {
  const int L = std::clamp(layer, 0, 4);
  // The pointer leads into d itself, so writing through it changes the project. The layer is
  // clamped, but its type must already be a valid slot index.
  return d.m_StrengthPairs[TypeIndex(d, L)][MohrClass(d.LayerMaterialCodes[L][d.nMat[L]])];
}

const double* DefaultStrengthPairOf(const LayrixDocData& d, int layer) {
  // One default-constructed project, built on first use, supplies the defaults; type and class
  // still come from d.
  static const LayrixDocData fresh;
  const int L = std::clamp(layer, 0, 4);
  return fresh.m_StrengthPairs[TypeIndex(d, L)][MohrClass(d.LayerMaterialCodes[L][d.nMat[L]])];
}
