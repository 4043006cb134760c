#pragma once
// The working copy of one aggregate layer that the aggregate properties
// dialog edits (gradation, densities and moistures, Gsb, ksat, SWCC points)
// with its source-property record and the modulus coefficients; where each
// lives in the project; the class-group defaults; and the coefficient set
// the modulus equation dialog shows and uses.

#include <array>
#include <string>

#include "app/LayrixDocData.h"
#include "tools/AggregateMaterials.h"
#include "tools/AggregateModulusIteration.h"
#include "tools/SwccPoints.h"

inline constexpr int kAggregateRecordClasses = 8;  // AggregateClass rows of the source properties

// ---- Defaults of a class group (code + 6 x kind)

struct AggregateClassDefaults {
  AggregateGradation gradation;
  double gsb = 0.0, dryDensityKgM3 = 0.0, ksatMmH = 0.0;
  SwccPoints swcc;  // suction kPa, gravimetric water content
};
AggregateClassDefaults DefaultAggregateClassSet(int layerKind, int materialCode);

// ---- The properties dialog's working copy

struct AggregateEdit {
  std::string materialCaption;  // "Material: " + the long material name
  std::string captureName;      // the project's title
  int units = 0;                // 0 English, 1 SI
  int designLevel = 0;          // StrucMode
  int layerKind = 0;            // 0 base, 1 subbase
  int materialClass = 0;        // code within the kind
  int combinedClass = 0;        // class + 3 x kind, the AggregateClass row
  int fitMethod = 2;
  AggregateGradation gradation;
  double gsb = 0.0, dryDensityKgM3 = 0.0, ksatMmH = 0.0;
  AggregateClassDefaults defaults;
  std::array<double, 14> record{};         // source properties, densities in pcf
  std::array<double, 21> coefficients{};   // modulus regression
  SwccPoints swcc;
};

// Layer `layer` of the project as the dialog edits it. A layer without an
// entered set (none of its sieve indexes above 0) and without SWCC points
// starts from its class group's defaults; an empty record or coefficient
// set stays empty here (the dialog loads the defaults as it opens).
// The layer's working set is made here, as the dialog opens, rather than by
// the structure's refresh after every change of the project: this dialog,
// opened from the Intermediate and Advanced pages only, is the working set's
// one reader, so it finds what a reset on every refresh would have left (the
// entered set, else the class defaults), and no refresh writes into the
// project's aggregate sets.
AggregateEdit AggregateEditFromProject(const LayrixDocData& d, int layer, const std::string& title);

// The dialog's result back into the project (after OK): the units, the
// coefficients, the class's source properties, the layer's set (Gsb, dry
// density, ksat, sieves, percents) and, at the Advanced level, its SWCC
// points and the fit method.
void StoreAggregateEdit(LayrixDocData& d, int layer, const AggregateEdit& e);

// The layer's SWCC points from the per-layer records of the two project
// arrays (point k of layer L at 5 k + L). The store ends the list with a
// -1 / -1 record; in a layer written by an older build, which has none, a
// point whose water content is not above 0 ends it.
SwccPoints LayerSwccPoints(const LayrixDocData& d, int layer);
void StoreLayerSwccPoints(LayrixDocData& d, int layer, const SwccPoints& p);

// ---- Aggregate Mr equation: the coefficient set shown and used

struct AggregateEquationEdit {
  int materialClass = 0;
  bool si = false;
  std::string captureName;
  std::array<double, 21> userCoefficients{};
  std::array<double, 14> properties{};
};

// A source property typed into the equation dialog (index 0..13 in the
// record's order): ratios, indexes, moistures, densities and percents
// passing, none of them below 0. A negative one is refused ("Flat and
// Elongation Ratio must be at least 0.") and the value before stays. The
// message, empty when the value is taken.
std::string RefuseSourceProperty(int index, double value);

// Empty sets take the defaults: an all-zero first coefficient the default
// coefficients, a zero first property the class's default properties.
void PrepareAggregateEquation(AggregateEquationEdit& e);

// 1 ("User") when the user set differs from the default set, so the dialog
// opens on the set that is used; else 0 ("Layrix").
int AggregateCoefficientSource(const AggregateEquationEdit& e);

// The coefficients of a source: the defaults (0) or the user's (1).
std::array<double, 21> AggregateCoefficientsOf(const AggregateEquationEdit& e, int source);

// "Test Mr Model" of the Basic structure page (research mode): the equation
// of the class of the structure's first aggregate layer with a class material
// (AggregateClass row: kind x 3 + code), Class 5 when the structure has none,
// with the project's coefficients and that class's source properties (empty
// ones: the dialog loads the defaults). After OK both go back to the project.
inline constexpr int kClassFiveRow = 2;
AggregateEquationEdit TestMrModelEdit(const LayrixDocData& d, const std::string& captureName);
void StoreAggregateEquation(LayrixDocData& d, const AggregateEquationEdit& e);

// ---- The aggregate base modulus iteration over the project

ModulusOptions ModulusOptionsOf(const LayrixDocData& d);
void StoreModulusOptions(LayrixDocData& d, const ModulusOptions& o);

// The iteration's inputs for aggregate layer `layer` (0..3): its options; the
// layer thicknesses; season 0's design moduli (psi) and Poisson's ratios of
// the current design level; unit weights, Ko and the overburden switch; the
// coefficients and the layer class's source properties (the defaults where
// the project holds none); at the Advanced level, the first other layer
// whose Fall modulus was never entered (AdvancedModulusEntered), which
// refuses the run.
AggregateIterationInputs AggregateIterationInputsOf(const LayrixDocData& d, int layer);
