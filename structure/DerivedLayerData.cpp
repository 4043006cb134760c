/*
 * Derives secondary values from the project's layers: structural numbers, asphalt depths, lift
 * thicknesses of single-lift layers and the thickness column on display. ComputeStructuralNumbers
 * leaves one number per layer in m_LayerSN, and StructuralNumberText merely adds up what it finds
 * there, so the numbers have to be computed again after a change to the layers. The mix
 * coefficients and the asphalt layer coefficient are plain helpers that change nothing in the
 * project.
 */
#include "structure/DerivedLayerData.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasAsphalt.h"
#include "inputs/LoadSpectrum.h"
#include "structure/FinishStructure.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"

namespace {

using LT = LayerType;

// The mix modulus (psi) of mix record `record` at `temperature`; 0 when the
// record gives no number.
double MixModulus(const LayrixDocData& d, int record, double temperature) {
  double c[16], e = 0, nu = 0;
  MixEquationCoefficients(d, c);
  MixModulusAndPoisson(temperature, d.m_MixRecord[record], c, e, nu);
  return std::isfinite(e) ? e : 0;
}

// The contribution per inch of an unbound layer of modulus E (psi).
double UnboundCoefficient(double slope, double intercept, double modulus) {
  // The logarithm needs a modulus above 0. For slope 0.249 and intercept 0.977, 30000 psi gives
  // about 0.138 per inch.
  return modulus > 0 ? slope * std::log10(modulus) - intercept : 0;
}

}  // namespace

void MixEquationCoefficients(const LayrixDocData& d, double c[16]) {
  // A short stored array is filled up with zeros, so all 16 values are defined.
  for (int i = 0; i < 16; ++i) c[i] = i < d.m_WitczakCoef.GetSize() ? d.m_WitczakCoef[i] : 0.0;
}

double AsphaltLayerCoefficient(double modulusPsi) {
  const double e = modulusPsi * 1e-6;
  if (!std::isfinite(e)) return 0;
  // The cubic works in millions of psi: 400000 psi gives about 0.416. It reaches 0.4654 at 0.5,
  // where the constant takes over almost without a step. A modulus of 0 still gives 0.0504.
  if (e < 0.5) return 2.4 * e * e * e - 3.0 * e * e + 1.73 * e + 0.0504;
  return 0.465;
}

void ComputeStructuralNumbers(LayrixDocData& d) {
  constexpr double kSnTemperature = 68.0;
  const int level = std::clamp(d.StrucMode, 0, 2);
  // Needed because the single-layer case below adds to entry 0 instead of setting it.
  for (double& sn : d.m_LayerSN) sn = 0;
  for (int i = 0; i < 4; ++i) {
    const int type = d.nMat[i];
    double e = MixModulus(d, i, kSnTemperature);
    if (type == LT::OldHma) e = ApplyModulusTempShift(true, e, 77.0);
    const double a = AsphaltLayerCoefficient(e);
    const double h = d.m_HDesign[i];
    // With one asphalt layer, i counts its lifts, and all four add to layer 0. Otherwise i counts
    // layers and each sets its own entry.
    if (d.m_LastAsphaltLayer == 0) {
      d.m_LayerSN[0] += a * d.HMALifts[i];
    } else if (IsAsphaltType(type)) {
      d.m_LayerSN[i] = a * h;
    }
    const double layerE = d.m_LevelProps[level][0][0][i];
    if (type == LT::AggregateBase) d.m_LayerSN[i] = UnboundCoefficient(0.249, 0.977, layerE) * h;
    else if (type == LT::AggregateSubbase) d.m_LayerSN[i] = UnboundCoefficient(0.227, 0.839, layerE) * h;
    else if (type > LT::AggregateSubbase) d.m_LayerSN[i] = 0;
  }
}

std::string StructuralNumberText(const LayrixDocData& d) {
  constexpr char kCaption[] = "Structural Number = ";
  // At the advanced level the caption stays without a number until the moduli are entered.
  if (d.StrucMode == 2 && !AdvancedModuliEntered(d)) return kCaption;
  double sum = 0;
  for (double sn : d.m_LayerSN) sum += sn;
  return kCaption + DoubleToText(false, sum, 1, false, false);
}

double TrafficStructuralNumber(LayrixDocData& d) {
  // Comes first because the structural numbers are computed from the design thicknesses.
  UpdateDesignThicknesses(d);
  ComputeStructuralNumbers(d);
  return SpectrumStructuralNumber(d);
}

void ComputeAsphaltDepths(LayrixDocData& d) {
  double& hma = d.m_SetupValue3;           // m_HmaThickness
  double& asphalt = d.m_CommonDepthBase;   // m_AsphaltThickness
  // Both depths start with the top layer. Old HMA adds to the asphalt depth alone: 2 in. of HMA on
  // 4 in. of old HMA gives 2 and 6.
  hma = asphalt = d.H[0];
  for (int i = 1; i <= 2; ++i) {
    const int type = d.nMat[i];
    if (type == LT::Hma || (type == LT::Other && i != d.m_LastAsphaltLayer)) {
      hma += d.H[i];
      asphalt = hma;
    } else if (type == LT::OldHma) {
      asphalt += d.H[i];
    }
  }
}

void SyncSingleLiftThicknesses(LayrixDocData& d) {
  // A lift index of 0 means one lift, which carries the whole layer. The others are cleared
  // because ComputeStructuralNumbers adds up all four. Layers with several lifts keep their
  // entries.
  if (d.nLifts[0] == 0) {
    d.HMALifts[0] = d.H[0];
    for (int k = 1; k < 4; ++k) d.HMALifts[k] = 0;
  }
  for (int layer = 1; layer <= 2; ++layer) {
    if (d.nLifts[layer] != 0) continue;
    d.m_SubLayerThickness(layer, 0) = d.H[layer];
    for (int k = 1; k < 4; ++k) d.m_SubLayerThickness(layer, k) = 0;
  }
}

ThicknessColumn ThicknessColumnOf(const LayrixDocData& d) {
  ThicknessColumn c;
  const bool si = d.SIUnits != 0;
  const int decimals = LengthDecimals(si);
  switch (d.m_ThicknessDisplay) {
    case ThicknessView::Cov:
      c.heading = "\nCOV (%)";
      // A COV is a percentage, so it gets no unit conversion.
      for (int i = 0; i < 4; ++i) c.value[i] = RoundTo(false, d.HCOV[i], 0);
      break;
    case ThicknessView::Adjusted:
      c.heading = DoubleToText(false, d.Confidence(), 0, false, false) + "% Conf.\n(" + LengthUnitLabel(si) + ")";
      for (int i = 0; i < 4; ++i) c.value[i] = RoundTo(false, InchToMm(si, d.m_HDesign[i]), decimals);
      break;
    default:
      c.heading = "Thickness\n(" + LengthUnitLabel(si) + ")";
      for (int i = 0; i < 4; ++i) c.value[i] = RoundTo(false, InchToMm(si, d.H[i]), decimals);
      break;
  }
  return c;
}
