#pragma once
// The strength parameters of a granular layer that the allowable-stress check
// uses (the Mohr-Coulomb criterion): cohesion and friction angle for Spring
// and for Summer/Fall, held in the project as one packed pair of doubles per
// aggregate class.

#include <string>

#include "app/LayrixDocData.h"

// The four values as the dialog shows them: cohesions in psi (kPa in SI),
// friction angles in degrees.
struct MohrValues {
  double cohesionSpring = 0, frictionSpring = 0;
  double cohesionSummerFall = 0, frictionSummerFall = 0;
};

// The packed pair in the shown units; the cohesions rounded to 2 decimals.
MohrValues UnpackMohrValues(bool si, double packedCohesion, double packedFriction);
// The shown values back into the packed pair (cohesions in psi, 2 decimals).
void PackMohrValues(bool si, const MohrValues& v, double& packedCohesion, double& packedFriction);

struct MohrCheck {
  double value = 0;
  std::string message;  // empty when the value was accepted
};
// A typed cohesion, Spring or Summer/Fall: below 0 becomes 0; above 30 psi
// (207 kPa) the old value comes back (held to the limit); a changed value is
// rounded to 3 significant digits. (The packed pair keeps a Summer/Fall
// cohesion of 10 psi and more in its extended form, engine/FormulasMaterials.h.)
MohrCheck CheckCohesion(bool si, double oldValue, double entered);
// A typed friction angle: 0 to 89.9 degrees, clamped; a changed value is
// rounded to 2 decimals. (An angle of 90 degrees would make the allowable
// stress of the check unbounded; see MohrCoulomb.cpp.)
MohrCheck CheckFriction(double oldValue, double entered);

// OK of the dialog: the shown values that differ from those it was opened
// with go back into the pair (cohesions in psi, 2 decimals); the others keep
// their stored value, so that OK without an edit leaves the pair as it was
// (in SI too, where the shown cohesions are rounded kPa).
void PackEditedMohrValues(bool si, const MohrValues& shown, const MohrValues& opened, double& packedCohesion,
                          double& packedFriction);

// What the criterion dialog of aggregate layer `layer` is given; preparing it
// brings the structure to the Intermediate level.
struct MohrDialogData {
  bool si = false;
  bool research = false;
  std::string materialText;  // "Material: " and the material's name
  std::string unitText;      // "psi" / "kPa"
  double packedCohesion = 0, packedFriction = 0;
  double packedDefaultCohesion = 0, packedDefaultFriction = 0;
};
MohrDialogData PrepareMohrDialog(LayrixDocData& d, int layer, const std::string& materialName);
// The pair the dialog returned after OK, for the layer's class and type.
void StoreMohrPair(LayrixDocData& d, int layer, double packedCohesion, double packedFriction);

// The Mohr-Coulomb class of an aggregate material code (classes 0..5; codes
// from 5 on, "Other" and none share the last).
int MohrClass(int materialCode);
// Where an aggregate layer's pair is kept: [0 base, 1 subbase][class].
double* StrengthPairOf(LayrixDocData& d, int layer);
// The new-project pair of the same class and type.
const double* DefaultStrengthPairOf(const LayrixDocData& d, int layer);
