#include "tools/OldHmaThickness.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"

double OldHmaShown(bool si, double inches) { return RoundTo(false, InchToMm(si, inches), LengthDecimals(si)); }
double OldHmaLowest(bool si) { return RoundTo(false, InchToMm(si, kOldHmaMinThickness), 0); }
double OldHmaHighest(bool si) { return RoundTo(false, InchToMm(si, kOldHmaMaxThickness), 0); }
double OldHmaSpinStep(bool si) { return si ? 10.0 : 0.5; }

std::string OldHmaAtTestLabel(bool si) { return "Thickness at time of FWD test (" + LengthUnitLabel(si) + ")"; }
std::string OldHmaAfterMillingLabel(bool si) { return "Thickness after milling (" + LengthUnitLabel(si) + ")"; }

namespace {

// `x` held within [low, high]; below `low` it is `low` even where the other
// thickness has left `high` under it.
double HeldWithin(double x, double low, double high) { return x < low ? low : x > high ? high : x; }

// The thickness `inches` one spin step on in the shown unit, held within the
// shown [low, high] and converted back, unrounded: the spins work on the shown
// values.
double SpunThickness(bool si, double inches, int direction, double low, double high) {
  const double shown =
      SnapToStep(direction, OldHmaShown(si, inches), OldHmaLowest(si), OldHmaHighest(si), OldHmaSpinStep(si));
  return MmToInch(si, HeldWithin(shown, low, high));
}

}  // namespace

void TypeThicknessAtTest(OldHmaThickness& t, bool si, double shown) {
  t.atTest = HeldWithin(MmToInch(si, shown), t.afterMilling, kOldHmaMaxThickness);
}

void TypeThicknessAfterMilling(OldHmaThickness& t, bool si, double shown) {
  t.afterMilling = HeldWithin(MmToInch(si, shown), kOldHmaMinThickness, t.atTest);
}

void SpinThicknessAtTest(OldHmaThickness& t, bool si, int direction) {
  t.atTest = SpunThickness(si, t.atTest, direction, OldHmaShown(si, t.afterMilling), OldHmaHighest(si));
}

void SpinThicknessAfterMilling(OldHmaThickness& t, bool si, int direction) {
  t.afterMilling = SpunThickness(si, t.afterMilling, direction, OldHmaLowest(si), OldHmaShown(si, t.atTest));
}
