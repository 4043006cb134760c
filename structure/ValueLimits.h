#pragma once
// The limits of the structure's values: the layer property limits by layer
// type that the structure pages check against, the spin steps of the
// thickness edits, and the one check of a layer thickness (or thickness COV)
// that the structure view and the output view share, with its messages.

#include <string>

// Properties of the limit tables.
struct LayerProperty {
  enum : int { Modulus = 0, Poisson = 1, Multiplier = 2, ModulusCov = 3, Count = 4 };
};

// Lower and upper limit of a property (moduli in ksi, COV in percent) of a
// LayerType 0..11; 0 for anything else.
double LayerValueMin(int property, int layerType);
double LayerValueMax(int property, int layerType);

// The limits (psi) a Monte Carlo run holds a sampled modulus of a layer type
// to: the type's modulus limits, ksi times 1000.
struct ModulusLimits {
  double min = 0, max = 0;
};
ModulusLimits SamplingModulusLimits(int layerType);

// The least modulus (psi) the Advanced page's grid stores for a layer type:
// its lower limit, or that limit as the grid shows it in SI (MPa to 4
// significant digits), which converts back a hair lower (5 ksi shows as
// 34.47 MPa, 4,999.4 psi).
double LowestGridModulus(int layerType);

// The step of a thickness spin button: 0.5 in. (10 mm in SI) for HMA, 1 in.
// (25 mm) for every other type.
double ThicknessSpinStep(bool si, int layerType);

// What the check holds a value to:
//   BelowTop  a thickness of a layer below the top: 0 to 999 in.;
//   Cov       a thickness COV: 0 to 1000 %;
//   Top       a thickness of the top layer (or an adjusted thickness):
//             1 in. to 999 in.
// Lengths are limited in the shown unit, whole (25 and 25375 mm in SI).
enum class LimitMode { BelowTop = 0, Cov = 1, Top = 2 };

struct LimitCheck {
  double value = 0;     // the value, held within the limits
  std::string message;  // empty when nothing is to be said
};

// A value below the minimum becomes the minimum ("Layer Thickness must be at
// least 1 in."); else, with `leveling` (not for COVs), a thickness below 3 in.
// (76 mm) stays as it is with the leveling-course note; else a value above
// the maximum becomes the maximum ("... must be no greater than 999 in.").
LimitCheck CheckValueLimits(bool leveling, double value, LimitMode mode, bool si);

// Whether a thin aggregate layer is taken for a leveling course: layer 1 of
// aggregate base, or layer 2 of aggregate base under a layer 1 that is no
// aggregate base or thinner than 3 in.
bool LevelingCheck(int layer, int layerType, int typeAbove, double thicknessAboveInches);

// One typed thickness: the row of the shared thickness check.
struct ThicknessRow {
  bool si = false;
  int layer = 0;                    // 0..3 from the top
  int layerType = 0;                // LayerType of the layer
  int typeAbove = -1;               // LayerType of the layer above (-1 for the top layer)
  double thicknessAboveInches = 0;  // thickness of the layer above
  double input = 0;                 // as typed, in the shown unit
};
struct ThicknessOutcome {
  double stored = 0;  // inches, for the project
  double shown = 0;   // the shown unit, rounded to its decimals (2 in., 0 mm)
  std::string message;
};
// The top layer is 1 in. to 999 in., the others 0 to 999 in.; thin
// aggregate layers get the leveling-course note.
ThicknessOutcome ValidateLayerThickness(const ThicknessRow& row);

// A thickness COV typed into the thickness edits: 0 to 1000 %, whole.
struct CovOutcome {
  double stored = 0;
  double shown = 0;
  std::string message;
};
CovOutcome ValidateThicknessCov(double input);

// The bounds a thickness spin holds a value to before the check: the
// structure view's spins run from 1 in. to 999 in.; the output view's from 1
// in. (top layer) or 0 to 1000 in. In the shown unit, whole.
enum class SpinRange { StructureView, OutputView };
// One click of a thickness spin (delta +1 or -1) on the shown thickness,
// stepped by the layer type's spin step and then checked like a typed
// thickness.
ThicknessOutcome SpinLayerThickness(const ThicknessRow& row, int delta, SpinRange range);

// "Round": the top layer's shown thickness (inches) to the nearest half
// inch by its hundredths: below .2 down, .2 up to .7 to the half, from .7 up.
double RoundTopThickness(double inches);
// The "Round" button is offered in English units for the thickness values
// when the top layer is no multiple of 0.5 in.
bool RoundOffered(bool si, int thicknessView, double topInches);

// The confidence level is 50 % to 99 %.
double ClampConfidence(double percent);
inline constexpr double kDefaultConfidence = 70;
