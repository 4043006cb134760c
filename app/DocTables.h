#pragma once
// The material knowledge a new project starts with: default properties by layer
// type, the binder grade tables, the dynamic-modulus and rut-depth
// coefficients and the built-in fatigue and rutting transfer-function sets. The
// project document copies them into its members at construction.

#include <array>

namespace doctables {

inline constexpr int kLayerTypes = 12;    // LayerType 0..11
inline constexpr int kBinderGrades = 60;  // BinderGrade 0..59
inline constexpr int kFatigueSetCount = 5;
inline constexpr int kRuttingSetCount = 6;

// By LayerType: hot-mix asphalt, old HMA, aggregate base, aggregate subbase,
// engineered soil, undisturbed soil, bedrock, groundwater, rubblized concrete,
// cold in-place recycling, stabilized full-depth reclaim, other.
extern const double kPoissonByType[kLayerTypes];
extern const double kCovByType[kLayerTypes];      // modulus COV, percent
extern const double kModulusByType[kLayerTypes];  // psi
extern const double kGammaByType[6];              // pcf, types 0..5
extern const double kKoByType[6];                 // types 0..5
struct Rgb {
  int red, green, blue;
};
extern const Rgb kLayerRgb[kLayerTypes];
// The colour as the decimal number RRRGGGBBB (red without leading zeros).
int ColorToDecimal(const Rgb& color);
// Two sets of five seasonal coefficients per layer type, [coefficient][type].
extern const double kTypeCoefA[5][kLayerTypes];
extern const double kTypeCoefB[5][kLayerTypes];

// Viscosity-temperature parameters by BinderGrade; grades not listed are 0.
using GradeTable = std::array<double, kBinderGrades>;
extern const GradeTable kGradeA;
extern const GradeTable kGradeVTS;
extern const GradeTable kGradeKV;
// Polymer shift factors by BinderGrade (non-zero for the polymer grades only).
extern const GradeTable kGradeFactor1;
extern const GradeTable kGradeFactor2;

extern const double kWitczakCoef[16];
extern const double kModulusCoef[11];

// Built-in fatigue sets: calibration flag, three factors, CF1/CF2/third value,
// K1 K1 K2 K2 K3 K3, one further value.
struct FatigueSet {
  const char* name;
  int calcC;
  double c[3];
  double cf[3];
  double k[6];
  double extra;
};
extern const FatigueSet kFatigueSets[kFatigueSetCount];

// Built-in rutting sets: calibration flag, three factors, K1 and K2.
struct RuttingSet {
  const char* name;
  int calcC;
  double c[3];
  double k[2];
};
extern const RuttingSet kRuttingSets[kRuttingSetCount];

// The Mohr-Coulomb strength of an aggregate class that the allowable-stress
// check starts with: cohesion (psi) and friction angle (degrees) in the
// spring thaw and in summer and fall. Typical published values for unbound
// granular materials of each kind, not measured on any material: a designer
// with triaxial results enters them. Each pair survives the project's packed
// form (a Summer/Fall cohesion below 10 psi, angles below 100 degrees).
struct MohrStrength {
  double cohesionSpring, frictionSpring;
  double cohesionSummerFall, frictionSummerFall;
};
// [0 aggregate base, 1 aggregate subbase][Mohr-Coulomb class 0..5].
extern const MohrStrength kMohrStrengths[2][6];

}  // namespace doctables
