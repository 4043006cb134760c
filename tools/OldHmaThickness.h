#pragma once
// The two thicknesses of an existing asphalt layer that the FWD evaluation of
// a mill-and-overlay needs: at the time of the test and after milling. They
// never cross: 1 in. <= after milling <= at test <= 24 in., the one being
// edited pulled to the other. Kept in inches, shown in the project's units.

#include <string>

struct OldHmaThickness {
  double atTest = 0;        // in.
  double afterMilling = 0;  // in.
};

inline constexpr double kOldHmaMinThickness = 1.0, kOldHmaMaxThickness = 24.0;

// A thickness as shown: in the project's unit, 2 decimals in inches, whole
// millimetres.
double OldHmaShown(bool si, double inches);
// The spins' bounds in the shown unit (1-24, or 25-610).
double OldHmaLowest(bool si);
double OldHmaHighest(bool si);
// The spins' step: 0.5 in. or 10 mm.
double OldHmaSpinStep(bool si);
// "Thickness at time of FWD test (in.)", "Thickness after milling (mm)".
std::string OldHmaAtTestLabel(bool si);
std::string OldHmaAfterMillingLabel(bool si);

// A value the user typed (shown unit) into either field.
void TypeThicknessAtTest(OldHmaThickness& t, bool si, double shown);
void TypeThicknessAfterMilling(OldHmaThickness& t, bool si, double shown);
// One spin arrow (+1 up, -1 down) on either field.
void SpinThicknessAtTest(OldHmaThickness& t, bool si, int direction);
void SpinThicknessAfterMilling(OldHmaThickness& t, bool si, int direction);
