#pragma once
// What the structure derives from its layers for the views and the reports:
// the structural numbers, the asphalt thicknesses, the lifts and sub-layers
// of layers that have none, and the thickness column of the structure view.
// (The temperature depths are inputs/PavementTempDepths.h.)

#include <string>

#include "app/LayrixDocData.h"

// The first 13 values of an HMA mix record and the 16 coefficients of the
// mix modulus equation, as the mix modulus reads them.
void MixEquationCoefficients(const LayrixDocData& d, double c[16]);

// The layer coefficient of an asphalt layer from its mix modulus at 68 F in
// psi: with E in millions of psi, 2.4 E^3 - 3 E^2 + 1.73 E + 0.0504 below 0.5,
// else 0.465 (the polynomial goes on rising above 0.465 just below 0.5; the
// two pieces are kept as they are). A modulus that is no number gives 0.
double AsphaltLayerCoefficient(double modulusPsi);

// The structural number of each of layers 0-3 (m_LayerSN): asphalt layers
// by their coefficient times the design thickness (one asphalt layer in
// lifts: the sum over the lifts, in layer 0), aggregate base (0.249 log10 E -
// 0.977) and subbase (0.227 log10 E - 0.839) times the design thickness with
// E the layer's modulus (psi) of the first season at the design level; a
// modulus of 0 or below has no logarithm and gives 0, as every other type.
void ComputeStructuralNumbers(LayrixDocData& d);
// "Structural Number = " and the sum of the four, 1 decimal; at the Advanced
// level no number while a modulus is not entered (structure/FinishStructure.h),
// whose logarithm would make it a meaningless, even negative, number.
std::string StructuralNumberText(const LayrixDocData& d);

// The structural number the traffic computes with (its ESALs and load
// equivalency factors, the AADT estimated from ESALs). The project file keeps
// neither the design thicknesses nor the layers' contributions, and the
// traffic may be opened before the structure view has been, so both are
// worked out here from the structure as it stands; the sum is taken as
// SpectrumStructuralNumber takes it, 0 when it falls below 0.
double TrafficStructuralNumber(LayrixDocData& d);

// The HMA thickness (m_HmaThickness: the top layer, HMA and "Other" layers
// 1-2) and the asphalt thickness (m_AsphaltThickness: with old HMA).
void ComputeAsphaltDepths(LayrixDocData& d);

// Layer 0 without lifts has one lift of its whole thickness, layers 1 and 2
// without sub-layers one sub-layer of theirs.
void SyncSingleLiftThicknesses(LayrixDocData& d);

// The structure view's thickness column by what it shows (m_ThicknessDisplay):
// the thicknesses ("Thickness\n(in.)"), their COVs ("\nCOV (%)", whole) or the
// design thicknesses ("70% Conf.\n(in.)"), lengths rounded as shown.
struct ThicknessColumn {
  std::string heading;
  double value[4] = {};
};
ThicknessColumn ThicknessColumnOf(const LayrixDocData& d);
