/*
 * Holds entered layer properties within their ranges, rounds and stores them, and derives the
 * design modulus from test results. The Intermediate validators first write the default resistance
 * factors; those for aggregates and soils then stop at a cleared test box, copying the Basic
 * values, before the property tab and test method pick the branch. Results go to the shared
 * project: test values per method, level 1 properties, and the design modulus in m_LayerValue4 in
 * psi. The seasonal check uses the same range test but writes straight into the grid.
 */
#include "structure/LayerPropertyChecks.h"

#include <algorithm>
#include <cmath>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "engine/SiltClay.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"
#include "structure/StructureDefaults.h"
#include "structure/ValueLimits.h"

namespace {

using LT = LayerType;

constexpr double kMpaInPsi = 145.03774389728312;
constexpr double kBaseModulusPsi = 4061.0568291239274;
constexpr double kSoilModulusFloor = 3000;  // psi, for R-value and DCP soils
constexpr double kAggregatePoissonReset = 0.4, kSoilPoissonReset = 0.45;

// One range with the texts of its message.
struct Range {
  double low = 0, high = 0;
  const char* prefix = "";
  std::string suffix;
  bool significant = false;  // bounds and value to `digits` significant digits, with commas
  int digits = 0;
};

std::string BoundText(const Range& r, double x) {
  return DoubleToText(r.significant, x, r.digits, true, r.significant);
}

// Range test, message and replacement (the violated bound, or `reset` when
// given), then the rounding of every value.
double Check(const Range& r, double value, std::string& message, const double* reset = nullptr) {
  // An infinite or NaN entry becomes the low bound here, so it passes the range test below without
  // a message and without the reset value.
  if (!std::isfinite(value)) value = r.low;
  // The entry is tested before rounding: an R-value of 75.3 gets the message and becomes 75,
  // though it would round to 75 anyway, while 74.6 is rounded to 75 silently.
  if (value < r.low || value > r.high) {
    message = r.prefix + BoundText(r, r.low) + " and " + BoundText(r, r.high) + r.suffix;
    value = reset ? *reset : (value < r.low ? r.low : r.high);
  }
  return RoundTo(r.significant, value, r.digits);
}

// A modulus range given in psi, shown in ksi or MPa.
Range ModulusRange(bool si, double lowPsi, double highPsi) {
  // The factor 0.001 turns psi into ksi, or kPa into MPa. Bounds are rounded like the value, so
  // the limit quoted in the message is itself accepted: 5000 psi becomes 34.47 MPa, and an entry
  // of 34.47 passes.
  auto shown = [si](double psi) { return RoundTo(true, PsiToKPa(si, psi) * 0.001, 4); };
  return {shown(lowPsi), shown(highPsi), "Enter a modulus value between ", " " + ModulusUnitLabel(si), true, 4};
}
Range PoissonRange(int type) {
  return {LayerValueMin(LayerProperty::Poisson, type), LayerValueMax(LayerProperty::Poisson, type),
          "Enter a Poisson's Ratio value between ", "", false, 2};
}
const Range kRValueRange{5, 75, "Enter an R-Value between ", "", false, 0};
const Range kDcpRange{1, 100, "Enter a DCP value between ", " mm/blow", false, 0};
const Range kCbrRange{3, 100, "Enter a CBR value between ", "", false, 0};
const Range kPsrfRange{0.5, 1.5, "Enter a PSRF value between ", "", false, 1};
const Range kCovRange{0, 1000, "Enter a COV value between ", " %", false, 0};

int CodeOf(const LayrixDocData& d, int layer) { return d.LayerMaterialCodes[layer][d.nMat[layer]]; }

void SetAllSeasons(LayrixDocData& d, int level, int property, int layer, double value) {
  for (int s = 0; s < 5; ++s) d.m_LevelProps[level][property][s][layer] = value;
}

// Without test results the layer's Intermediate values are its Basic ones.
void CopyBasicValues(LayrixDocData& d, int layer) {
  // The Basic modulus comes from season 0 alone, as m_LayerValue4 holds one value per layer; the
  // other properties are copied season by season from level 0 to level 1.
  d.m_LayerValue4[layer] = d.m_LevelProps[0][0][0][layer];
  for (int property : {LayerProperty::Poisson, LayerProperty::Multiplier, LayerProperty::ModulusCov})
    for (int s = 0; s < 5; ++s) d.m_LevelProps[1][property][s][layer] = d.m_LevelProps[0][property][s][layer];
}

double DefaultFactor(const LayrixDocData& d, const PropertyEdit& e) {
  const int code = CodeOf(d, e.layer);
  // Tested first, so a layer without a listed material gets 1.0 even when keepResistanceFactor is
  // set.
  if (code >= kOtherMaterial) return 1.0;  // "Other" or none chosen
  if (e.keepResistanceFactor) return d.PFInter[e.layer];
  return ResistanceFactor(d.nMat[e.layer], code);
}

double StoreModulus(LayrixDocData& d, const PropertyEdit& e, double shown, double& slot) {
  // MPa go through the kPa conversion and come out as ksi, since both sides carry the same factor
  // of 1000. The slot keeps ksi and m_LayerValue4 psi: 12.5 ksi is stored as 12.5 and as 12500.
  const double ksi = KPaToPsi(e.si, shown);
  slot = ksi;
  d.m_LayerValue4[e.layer] = ksi * 1000;
  return shown;
}

// The soil regression has no value for 0 % clay or silt: both are held to
// 1..100 % for it.
double RegressionModulus(double packed, double covPercent) {
  // Only the regression sees the clamped pair; the stored one is left as it was. The first packed
  // percentage is clay, the second silt, so 0 % clay with 40 % silt is evaluated as 1 and 40.
  const double clay = std::clamp(UnpackFirstPercent(packed, false), 1.0, 100.0);
  const double silt = std::clamp(UnpackSecondPercent(packed, false), 1.0, 100.0);
  return SoilModulusRegression(PackTwoPercents(clay, silt), covPercent);
}

// The common tabs: Poisson's ratio, resistance factor, COV. Returns false
// for the test-results tab.
bool CheckCommonTab(LayrixDocData& d, const PropertyEdit& e, double poissonReset, PropertyOutcome& out) {
  const int type = d.nMat[e.layer];
  switch (e.propertyTab) {
    case PropertyTab::Poisson:
      out.value = Check(PoissonRange(type), e.value, out.message, &poissonReset);
      SetAllSeasons(d, 1, LayerProperty::Poisson, e.layer, out.value);
      return true;
    case PropertyTab::ResistanceFactor:
      out.value = Check(kPsrfRange, e.value, out.message);
      d.PFInter[e.layer] = out.value;
      return true;
    case PropertyTab::ModulusCov:
      out.value = Check(kCovRange, e.value, out.message);
      SetAllSeasons(d, 1, LayerProperty::ModulusCov, e.layer, out.value);
      return true;
    default:
      return false;
  }
}

}  // namespace

double RValueDesignModulus(double rValue, double resistanceFactor) {
  // For an R-value of 20 and a factor of 1 the polynomial gives 14.4 - 76 + 140.4 - 20 = 58.8,
  // which makes about 8528 + 4061 = 12,589 psi.
  const double r = std::min(rValue, 60.0);
  return (0.0018 * r * r * r - 0.19 * r * r + 7.02 * r - 20) * resistanceFactor * kMpaInPsi + kBaseModulusPsi;
}

double DcpDesignModulus(double dcp) {
  // A larger DCP means a softer layer: 10 mm/blow gives 10^1.98592, about 96.8, and so about
  // 18,100 psi.
  return std::pow(10.0, 3.04758 - 1.06166 * std::log10(dcp)) * kMpaInPsi + kBaseModulusPsi;
}

double CbrDesignModulus(double cbr) {
  const double dcp = 55.85999251476101 * std::sqrt(1 / cbr);
  return std::pow(10.0, 3.04758 - 1.06166 * std::log10(dcp)) * kMpaInPsi;
}

// The range test relies on the type numbers of bases and soils lying next to each other. The
// factor lowers only the limit: a wet aggregate may go down to 2500 psi instead of 5000, a wet
// soil to 750 instead of 1500.
double WetModulusFactor(int layerType) {
  // Our choice: a wet aggregate or soil may be half as stiff as the lower
  // limit at optimum moisture.
  return layerType >= LT::AggregateBase && layerType <= LT::UndisturbedSoil ? 0.5 : 1.0;
}

PropertyOutcome ValidateAggregateProperty(LayrixDocData& d, const PropertyEdit& e) {
  PropertyOutcome out;
  out.value = e.value;
  const int L = std::clamp(e.layer, 0, 4);
  const double factor = DefaultFactor(d, e);
  for (auto& row : d.m_PSRFDefaultRows) row[L] = factor;
  if (!d.bAggtest[L]) {
    CopyBasicValues(d, L);
    return out;
  }
  const double wet = e.wet ? WetModulusFactor(d.nMat[L]) : 1.0;
  if (e.propertyTab != PropertyTab::TestResults) {
    CheckCommonTab(d, e, kAggregatePoissonReset, out);
    return out;
  }
  switch (e.testMethod) {
    case TestMethod::Modulus:
      out.value = Check(ModulusRange(e.si, 5000 * wet, 50000), e.value, out.message);
      StoreModulus(d, e, out.value, d.AggTestValues[0][L]);
      break;
    case TestMethod::RValue:
      out.value = Check(kRValueRange, e.value, out.message);
      d.AggTestValues[1][L] = out.value;
      // The R-value formula takes the layer's own factor from PFInter, not the default computed
      // above; the DCP and CBR formulas take none.
      d.m_LayerValue4[L] = RValueDesignModulus(out.value, d.PFInter[L]);
      break;
    case TestMethod::Dcp:
      out.value = Check(kDcpRange, e.value, out.message);
      d.AggTestValues[2][L] = out.value;
      d.m_LayerValue4[L] = DcpDesignModulus(out.value);
      break;
    default:
      out.value = Check(kCbrRange, e.value, out.message);
      d.AggTestValues[3][L] = out.value;
      d.m_LayerValue4[L] = CbrDesignModulus(out.value);
      break;
  }
  return out;
}

PropertyOutcome ValidateSoilProperty(LayrixDocData& d, const PropertyEdit& e) {
  PropertyOutcome out;
  out.value = e.value;
  const int L = std::clamp(e.layer, 0, 4);
  const int type = d.nMat[L];
  const int code = CodeOf(d, L);
  // Test values are kept apart for engineered (0) and undisturbed (1) soils, so a layer that
  // changes kind reads the other set, not the values entered before.
  const int T = type == LT::EngineeredSoil ? 0 : 1;
  const double factor = DefaultFactor(d, e);
  d.m_PSRFDefaultRows[1][L] = d.m_PSRFDefaultRows[2][L] = factor;
  if (!d.bSoiltest[L]) {
    CopyBasicValues(d, L);
    return out;
  }
  const double wet = e.wet ? WetModulusFactor(type) : 1.0;
  const double cov = d.COVInter()[L];
  auto materialFactor = [&] {
    if (e.materialChanged) d.PFInter[L] = ResistanceFactor(type, code);
  };
  // After a resistance factor or COV: the pair follows the material when the
  // material was just chosen (the user's own pair stays otherwise).
  auto refreshSiltClay = [&] {
    if (e.materialChanged) d.SoilTestValues[T][3][L] = DefaultPackedSoilTexture(code);
    if (e.testMethod == TestMethod::CbrOrSiltClay)
      d.m_LayerValue4[L] = RegressionModulus(d.SoilTestValues[T][3][L], cov);
  };
  if (e.propertyTab != PropertyTab::TestResults) {
    CheckCommonTab(d, e, kSoilPoissonReset, out);
    // Poisson's ratio enters neither the factor nor the regression, so its tab skips both steps.
    if (e.propertyTab != PropertyTab::Poisson) {
      materialFactor();
      refreshSiltClay();
    }
    return out;
  }
  switch (e.testMethod) {
    case TestMethod::Modulus:
      out.value = Check(ModulusRange(e.si, 1500 * wet, 50000), e.value, out.message);
      StoreModulus(d, e, out.value, d.SoilTestValues[T][0][L]);
      break;
    case TestMethod::RValue:
      out.value = Check(kRValueRange, e.value, out.message);
      d.SoilTestValues[T][1][L] = out.value;
      d.m_LayerValue4[L] = std::max(ModulusFromRValue(out.value), kSoilModulusFloor);
      break;
    case TestMethod::Dcp:
      out.value = Check(kDcpRange, e.value, out.message);
      d.SoilTestValues[T][2][L] = out.value;
      d.m_LayerValue4[L] = std::max(DcpDesignModulus(out.value), kSoilModulusFloor);
      break;
    default: {
      double packed = e.value;
      const int soilClass =
          SoilTextureClass(UnpackSecondPercent(packed, false), UnpackFirstPercent(packed, false));
      // A typed pair of another texture class stays and brings the factor of its own class; when a
      // material was just chosen, the material's default pair replaces it.
      if (soilClass != code) {
        if (e.materialChanged) packed = DefaultPackedSoilTexture(code);
        d.PFInter[L] = ResistanceFactor(type, soilClass);
      }
      // Must follow the class test, which may have set the factor of the old pair's class; a
      // material just chosen then overrides it.
      materialFactor();
      out.value = packed;
      d.SoilTestValues[T][3][L] = packed;
      d.m_LayerValue4[L] = RegressionModulus(packed, cov);
      break;
    }
  }
  return out;
}

PropertyOutcome ValidateOtherLayerProperty(LayrixDocData& d, const PropertyEdit& e) {
  PropertyOutcome out;
  out.value = e.value;
  const int L = std::clamp(e.layer, 0, 4);
  for (auto& row : d.m_PSRFDefaultRows) row[L] = 1.0;
  switch (e.propertyTab) {
    case PropertyTab::TestResults:
      out.value = Check(ModulusRange(e.si, 1000, 10000000), e.value, out.message);
      StoreModulus(d, e, out.value, d.OtherTest[L]);
      break;
    case PropertyTab::Poisson:
      out.value = Check(PoissonRange(d.nMat[L]), e.value, out.message);
      // UOther keeps the ratio outside the level tables: TakeOtherMaterial copies it back to level
      // 1 when a layer becomes "Other".
      d.UOther[L] = out.value;
      SetAllSeasons(d, 1, LayerProperty::Poisson, L, out.value);
      break;
    case PropertyTab::ResistanceFactor:
      d.PFInter[L] = 1.0;
      break;
    default:
      CheckCommonTab(d, e, 0, out);
      break;
  }
  return out;
}

PropertyOutcome ValidateSeasonalValue(LayrixDocData& d, bool si, int level, int parameter, int season, int layer,
                                      double value) {
  PropertyOutcome out;
  out.value = value;
  // A season or layer outside the grid returns the value unchecked and unstored, while a level
  // outside 0..2 is moved to the nearest one.
  if (season < 0 || season > 4 || layer < 0 || layer > 4) return out;
  level = std::clamp(level, 0, 2);
  const int type = d.nMat[layer];
  switch (parameter) {
    case LayerProperty::Modulus: {
      // These limits come in ksi, not in psi as in ModulusRange, so the factor 0.001 is not
      // applied.
      auto shown = [si](double ksi) { return RoundTo(true, PsiToKPa(si, ksi), 4); };
      const Range r{shown(LayerValueMin(LayerProperty::Modulus, type)),
                    shown(LayerValueMax(LayerProperty::Modulus, type)), "Enter a modulus value between ",
                    " " + ModulusUnitLabel(si), true, 4};
      out.value = Check(r, value, out.message);
      d.m_LevelProps[level][0][season][layer] = KPaToPsi(si, out.value) * 1000;
      break;
    }
    case LayerProperty::Poisson: {
      const double reset = kAggregatePoissonReset;
      out.value = Check(PoissonRange(type), value, out.message, &reset);
      d.m_LevelProps[level][1][season][layer] = out.value;
      break;
    }
    case LayerProperty::ModulusCov: {
      const Range r{LayerValueMin(LayerProperty::ModulusCov, type), LayerValueMax(LayerProperty::ModulusCov, type),
                    "Enter a COV value between ", " %", false, 0};
      out.value = Check(r, value, out.message);
      d.m_LevelProps[level][3][season][layer] = out.value;
      break;
    }
    default:
      break;
  }
  return out;
}
