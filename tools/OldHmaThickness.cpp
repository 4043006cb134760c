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

void TypeThicknessAtTest(OldHmaThickness& t, bool si, double shown) {
  const double x = MmToInch(si, shown);
  t.atTest = x < t.afterMilling ? t.afterMilling : x > kOldHmaMaxThickness ? kOldHmaMaxThickness : x;
}

void TypeThicknessAfterMilling(OldHmaThickness& t, bool si, double shown) {
  const double x = MmToInch(si, shown);
  t.afterMilling = x < kOldHmaMinThickness ? kOldHmaMinThickness : x > t.atTest ? t.atTest : x;
}

// The spins work on the shown values: the stored thickness is the shown one
// converted back, unrounded.
void SpinThicknessAtTest(OldHmaThickness& t, bool si, int direction) {
  const double lowest = OldHmaLowest(si), highest = OldHmaHighest(si);
  double shown = SnapToStep(direction, OldHmaShown(si, t.atTest), lowest, highest, OldHmaSpinStep(si));
  const double floor = OldHmaShown(si, t.afterMilling);
  shown = shown < floor ? floor : shown > highest ? highest : shown;
  t.atTest = MmToInch(si, shown);
}

void SpinThicknessAfterMilling(OldHmaThickness& t, bool si, int direction) {
  const double lowest = OldHmaLowest(si), highest = OldHmaHighest(si);
  double shown = SnapToStep(direction, OldHmaShown(si, t.afterMilling), lowest, highest, OldHmaSpinStep(si));
  const double ceiling = OldHmaShown(si, t.atTest);
  shown = shown < lowest ? lowest : shown > ceiling ? ceiling : shown;
  t.afterMilling = MmToInch(si, shown);
}
