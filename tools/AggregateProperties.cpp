#include "tools/AggregateProperties.h"

#include <algorithm>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/FinishStructure.h"

namespace {

// The program's own defaults of the two aggregate kinds: a gradation inside
// the allowed band of the class, Gsb, dry density, ksat and an SWCC.
struct KindDefaults {
  std::array<int, 7> sieves;
  std::array<double, 7> percents;
  double dryDensityKgM3, ksatMmH;
};
// Base: 25.0, 19.0, 9.5, 4.75, 2.00, 0.425, 0.075 mm. Subbase: 50, 4.75,
// 2.00, 0.425, 0.075 mm.
constexpr KindDefaults kBaseDefaults{{4, 5, 8, 11, 13, 17, 21}, {100, 95, 68, 53, 38, 20, 5}, 2020.0, 38.1};
constexpr KindDefaults kBaseClass1Defaults{{4, 5, 8, 11, 13, 17, 21}, {100, 95, 70, 58, 43, 23, 7}, 2020.0, 38.1};
constexpr KindDefaults kSubbaseDefaults{{1, 11, 13, 17, 21, kNoSieve, kNoSieve}, {100, 68, 60, 28, 8, 0, 0}, 1920.0, 3.81};
constexpr double kDefaultSuction[] = {0, 0.1, 10, 30, 101, 303, 505, 1010, 1515};
constexpr double kDefaultWater[] = {0.1444, 0.144, 0.115, 0.087, 0.062, 0.045, 0.039, 0.033, 0.03};

// Whether the layer holds a set the designer entered: any of its 14 sieve
// indexes above 0. A new project holds 0 in every row, and a stored set
// always has a sieve index above 0 in a later row (a sieve finer than row
// 0's, or 26 for a row without one). Read as "its first sieve index is
// positive", a set whose first row is the 62.5 mm sieve (index 0) would be
// taken for none, shown as the class's defaults, and the next OK would store
// those over it.
bool HasEnteredSet(const LayrixDocData& d, int layer) {
  const auto& sieves = d.m_ExtraInt14[layer];
  return std::any_of(std::begin(sieves), std::end(sieves), [](int sieve) { return sieve > 0; });
}

int RecordRow(int combinedClass) { return std::clamp(combinedClass, 0, kAggregateRecordClasses - 1); }

// The project's coefficients and a class's source properties; what the
// project does not hold stays 0 (empty: the dialogs load the defaults).
std::array<double, 21> ProjectCoefficients(const LayrixDocData& d) {
  std::array<double, 21> c{};
  const DoubleArray& stored = d.AggModCoefficients();
  for (int i = 0; i < 21 && i < stored.GetSize(); ++i) c[i] = stored[i];
  return c;
}
std::array<double, 14> ProjectSourceRecord(const LayrixDocData& d, int combinedClass) {
  std::array<double, 14> record{};
  const DoubleArray& p = d.AggSourceProperties();
  const int row = RecordRow(combinedClass);
  for (int i = 0; i < 14 && 14 * row + i < p.GetSize(); ++i) record[i] = p[14 * row + i];
  return record;
}

void StoreCoefficientsAndRecord(LayrixDocData& d, const std::array<double, 21>& coefficients, int combinedClass,
                                const std::array<double, 14>& record) {
  DoubleArray& c = d.AggModCoefficients();
  c.SetSize(21);
  for (int i = 0; i < 21; ++i) c[i] = coefficients[i];
  DoubleArray& p = d.AggSourceProperties();
  if (p.GetSize() < 14 * kAggregateRecordClasses) p.SetSize(14 * kAggregateRecordClasses);
  const int row = RecordRow(combinedClass);
  for (int i = 0; i < 14; ++i) p[14 * row + i] = record[i];
}

// The first layer within the structure, other than the iterated one, whose
// Fall modulus was never entered at the Advanced level, -1 when all were.
// The iteration itself would run on any modulus above 0, but a new project
// holds 1 psi in every layer until the Advanced page takes a value (never
// below its lower limit for the layer's type), and a run between such
// neighbours ends on a meaningless modulus reported as a normal result. So a
// modulus the "Finished Structure" check counts as not entered
// (AdvancedModulusEntered, which also takes a limit typed in SI) refuses
// the run. The iterated layer's own modulus is only where the run starts.
int FirstUnenteredAdvancedLayer(const LayrixDocData& d, int iterated) {
  constexpr int kFall = 0;
  const int last = std::clamp(d.HMALayers, 0, 4);
  for (int j = 0; j <= last; ++j)
    if (j != iterated && !AdvancedModulusEntered(d.m_LevelProps[2][0][kFall][j], d.nMat[j])) return j;
  return -1;
}

// The record that ends a layer's stored SWCC points. The dialog takes no
// negative value, so no point is ever stored as -1 / -1, while a water
// content of 0 (an oven-dry point) is a point like any other.
constexpr double kSwccEnd = -1.0;

bool HoldsSwccEnd(const DoubleArray& suction, const DoubleArray& water, int layer) {
  for (int at = layer; at < suction.GetSize() && at < water.GetSize(); at += 5)
    if (suction[at] == kSwccEnd && water[at] == kSwccEnd) return true;
  return false;
}

}  // namespace

AggregateClassDefaults DefaultAggregateClassSet(int layerKind, int materialCode) {
  const KindDefaults& k = layerKind == 1 ? kSubbaseDefaults : materialCode == 1 ? kBaseClass1Defaults : kBaseDefaults;
  AggregateClassDefaults out;
  out.gradation.sieve.fill(kNoSieve);
  for (int r = 0; r < 7; ++r) {
    out.gradation.sieve[r] = k.sieves[r];
    out.gradation.percent[r] = k.percents[r];
  }
  out.gsb = 2.7;
  out.dryDensityKgM3 = k.dryDensityKgM3;
  out.ksatMmH = k.ksatMmH;
  out.swcc.suction.assign(std::begin(kDefaultSuction), std::end(kDefaultSuction));
  out.swcc.water.assign(std::begin(kDefaultWater), std::end(kDefaultWater));
  return out;
}

SwccPoints LayerSwccPoints(const LayrixDocData& d, int layer) {
  SwccPoints p;
  const DoubleArray &suction = d.m_ExtraValueList5, &water = d.m_ExtraValueList6;
  // A column without the end record was written by an older build, which
  // ended the list with 0 / 0: there the first water content not above 0
  // ends it.
  const bool ended = HoldsSwccEnd(suction, water, layer);
  for (int at = layer; at < suction.GetSize() && at < water.GetSize(); at += 5) {
    if (ended ? !(water[at] >= 0.0) : !(water[at] > 0.0)) break;
    p.suction.push_back(suction[at]);
    p.water.push_back(water[at]);
  }
  return p;
}

void StoreLayerSwccPoints(LayrixDocData& d, int layer, const SwccPoints& p) {
  DoubleArray &suction = d.m_ExtraValueList5, &water = d.m_ExtraValueList6;
  const int records = std::max({suction.GetSize() / 5, water.GetSize() / 5, p.Count() + 1});
  suction.SetSize(5 * records);
  water.SetSize(5 * records);
  for (int k = 0; k < records; ++k) {
    const bool point = k < p.Count();
    suction[5 * k + layer] = point ? p.suction[k] : kSwccEnd;
    water[5 * k + layer] = point ? p.water[k] : kSwccEnd;
  }
}

AggregateEdit AggregateEditFromProject(const LayrixDocData& d, int layer, const std::string& title) {
  AggregateEdit e;
  const int type = d.nMat[layer];
  const int code = d.LayerMaterialCodes[layer][type];
  e.materialCaption = "Material: " + MaterialName(false, type, code);
  e.captureName = title;
  e.units = d.SIUnits ? 1 : 0;
  e.designLevel = d.StrucMode;
  e.layerKind = type == 3 ? 1 : 0;
  e.materialClass = code;
  e.combinedClass = code + 3 * e.layerKind;
  e.fitMethod = d.m_SwccFitMethod;
  e.defaults = DefaultAggregateClassSet(e.layerKind, code);
  if (HasEnteredSet(d, layer)) {
    for (int r = 0; r < kGradationRows; ++r) {
      e.gradation.sieve[r] = d.m_ExtraInt14[layer][r];
      e.gradation.percent[r] = d.m_ExtraValue9[layer][r];
    }
    e.gsb = d.m_ExtraValue6[layer];
    e.dryDensityKgM3 = d.m_ExtraValue7[layer];
    e.ksatMmH = d.m_ExtraValue8[layer];
  } else {
    e.gradation = e.defaults.gradation;
    e.gsb = e.defaults.gsb;
    e.dryDensityKgM3 = e.defaults.dryDensityKgM3;
    e.ksatMmH = e.defaults.ksatMmH;
  }
  e.swcc = LayerSwccPoints(d, layer);
  if (e.swcc.Count() == 0) e.swcc = e.defaults.swcc;
  e.coefficients = ProjectCoefficients(d);
  e.record = ProjectSourceRecord(d, e.combinedClass);
  return e;
}

void StoreAggregateEdit(LayrixDocData& d, int layer, const AggregateEdit& e) {
  d.SIUnits = e.units;
  StoreCoefficientsAndRecord(d, e.coefficients, e.combinedClass, e.record);
  if (d.StrucMode < 1) return;
  // The layer's entered set takes each row's sieve index as well as its
  // percent passing, though the dialog's results name only the percents:
  // without the indexes a reopened layer could not show the sieves its
  // percents belong to, and an entered set could not be told from none
  // (HasEnteredSet reads the indexes).
  for (int r = 0; r < kGradationRows; ++r) {
    d.m_ExtraInt14[layer][r] = e.gradation.sieve[r];
    d.m_ExtraValue9[layer][r] = e.gradation.percent[r];
  }
  d.m_ExtraValue6[layer] = e.gsb;
  d.m_ExtraValue7[layer] = e.dryDensityKgM3;
  d.m_ExtraValue8[layer] = e.ksatMmH;
  if (d.StrucMode < 2) return;
  d.m_SwccFitMethod = e.fitMethod;
  StoreLayerSwccPoints(d, layer, e.swcc);
}

std::string RefuseSourceProperty(int index, double value) {
  // The labels of the equation dialog, without their units.
  static const char* const kNames[14] = {"Flat and Elongation Ratio",
                                         "Surface Texture",
                                         "Angularity Index",
                                         "Optimum moisture content",
                                         "Maximum dry density",
                                         "Achieved moisture content",
                                         "Achieved dry density",
                                         "Coefficient of Uniformity",
                                         "Coefficient of Curvature",
                                         "Percent passing 2\" (50 mm) sieve",
                                         "Percent passing 1\" (25 mm) sieve",
                                         "Percent passing No. 10 (2 mm) sieve",
                                         "Percent passing No. 40 (0.425 mm) sieve",
                                         "Percent passing No. 200 (0.075 mm) sieve"};
  return RangeRefusal(kNames[std::clamp(index, 0, 13)], value, 0.0);
}

void PrepareAggregateEquation(AggregateEquationEdit& e) {
  if (e.userCoefficients[0] == 0.0) DefaultAggregateModulusCoefficients(e.userCoefficients.data());
  if (e.properties[0] == 0.0) DefaultAggregateProperties(e.materialClass, e.properties.data());
}

std::array<double, 21> AggregateCoefficientsOf(const AggregateEquationEdit& e, int source) {
  if (source == 1) return e.userCoefficients;
  std::array<double, 21> defaults{};
  DefaultAggregateModulusCoefficients(defaults.data());
  return defaults;
}

int AggregateCoefficientSource(const AggregateEquationEdit& e) {
  return AggregateCoefficientsOf(e, 0) == e.userCoefficients ? 0 : 1;
}

AggregateEquationEdit TestMrModelEdit(const LayrixDocData& d, const std::string& captureName) {
  AggregateEquationEdit e;
  e.materialClass = kClassFiveRow;
  for (const AggregateLayerChoice& layer : AggregateLayerChoices(d)) {
    const int row = AggregateClassIndex(d, layer.layer);
    if (row < 0) continue;
    e.materialClass = row;
    break;
  }
  e.si = d.SIUnits != 0;
  e.captureName = captureName;
  e.userCoefficients = ProjectCoefficients(d);
  e.properties = ProjectSourceRecord(d, e.materialClass);
  return e;
}

void StoreAggregateEquation(LayrixDocData& d, const AggregateEquationEdit& e) {
  StoreCoefficientsAndRecord(d, e.userCoefficients, e.materialClass, e.properties);
}

ModulusOptions ModulusOptionsOf(const LayrixDocData& d) {
  ModulusOptions o;
  o.damping = d.ModulusDamping() != 0;
  o.nodeOption = d.ModulusNodeOption();
  o.maxCycles = d.ModulusMaxCycles();
  o.dampingRatio = d.ModulusDampingRatio();
  o.avgErrorLimit = d.ModulusAvgErrorLimit();
  o.maxErrorLimit = d.ModulusMaxErrorLimit();
  return o;
}

void StoreModulusOptions(LayrixDocData& d, const ModulusOptions& o) {
  d.ModulusDamping() = o.damping ? 1 : 0;
  d.ModulusNodeOption() = o.nodeOption;
  d.ModulusMaxCycles() = o.maxCycles;
  d.ModulusDampingRatio() = o.dampingRatio;
  d.ModulusAvgErrorLimit() = o.avgErrorLimit;
  d.ModulusMaxErrorLimit() = o.maxErrorLimit;
}

AggregateIterationInputs AggregateIterationInputsOf(const LayrixDocData& d, int layer) {
  AggregateIterationInputs in;
  in.options = ModulusOptionsOf(d);
  in.layer = layer;
  const int level = std::clamp(d.StrucMode, 0, 2);
  // The iteration's engine run takes the layers' designed thicknesses H.
  // A separate set of analysis thicknesses was meant for it, but nothing in
  // the program writes one (no window, refresh or file item sets it), so it
  // would hand the engine layers of zero thickness.
  for (int i = 0; i < 4; ++i) {
    in.h[i] = d.H[i];
    in.unitWeightPcf[i] = d.Gamma[i];
    in.ko[i] = d.Ko[i];
  }
  // The project holds its moduli in psi, the engine's unit, and they go to the
  // engine unchanged. Taken for ksi and multiplied by 1000 they would make
  // every other layer 1000 times too stiff, with errors of 99.9 % at every
  // point of the first cycle. Only the workbook's modulus sheets show ksi.
  for (int i = 0; i < 5; ++i) {
    in.modulusPsi[i] = d.m_LevelProps[level][4][0][i];
    in.poisson[i] = d.m_LevelProps[level][1][0][i];
  }
  if (level == 2) in.unenteredLayer = FirstUnenteredAdvancedLayer(d, layer);
  in.overburden = d.OverBurden != 0;
  const DoubleArray& c = d.AggModCoefficients();
  if (c.GetSize() >= 21 && c[0] != 0.0)
    for (int i = 0; i < 21; ++i) in.coefficients[i] = c[i];
  else
    DefaultAggregateModulusCoefficients(in.coefficients.data());
  const int type = d.nMat[std::clamp(layer, 0, 4)];
  const int row = std::clamp(3 * (type - 2) + d.LayerMaterialCodes[std::clamp(layer, 0, 4)][type], 0,
                             kAggregateRecordClasses - 1);
  const DoubleArray& p = d.AggSourceProperties();
  if (p.GetSize() >= 14 * (row + 1) && p[14 * row] != 0.0)
    for (int i = 0; i < 14; ++i) in.properties[i] = p[14 * row + i];
  else
    DefaultAggregateProperties(row, in.properties.data());
  return in;
}
