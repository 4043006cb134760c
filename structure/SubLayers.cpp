/*
 * Edits the sub-layers of one aggregate layer on a SubLayerStack, a working copy in inches, so the
 * project stays as it was until the stack is taken back. Opening fills and corrects the copy; the
 * edits then change its rows, count, classes and geogrid, keeping base classes above subbase
 * classes. The seasonal tables feed the equivalent thickness, which needs a class in every used
 * row, and its five results go into the project together with the stack. Used rows run from 0 to
 * count, so count is one less than their number.
 */
#include "structure/SubLayers.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "engine/FormulasStress.h"
#include "engine/ValueAtReliability.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/MaterialCommands.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureDefaults.h"

namespace {

bool IsRow(int row) { return row >= 0 && row < 4; }

// The aggregate class a layer's own material code stands for, or none.
int OwnClass(const LayrixDocData& d, int layer) {
  // Classes number the bases 0..2 and the subbases from 3, so subbase code 1 becomes class 4.
  const int type = d.nMat[layer];
  const int code = d.LayerMaterialCodes[layer][type];
  if (type == 2 && code >= 0 && code < 3) return code;
  if (type == 3 && code >= 0 && code < 4) return code + 3;
  return kNoAggregateClass;
}

// A base class never lies under a subbase class.
void KeepBaseAboveSubbase(SubLayerStack& s) {
  // One pass downward is enough, as a replaced row is the next row's upper neighbour: 4, 1, 2
  // becomes 4, 4, 4. With count at most 3, the condition on row keeps row + 1 within the four
  // rows.
  for (int row = 0; row < s.count; ++row)
    if (IsSubbaseClass(s.classes[row]) && IsBaseClass(s.classes[row + 1])) s.classes[row + 1] = s.classes[row];
}

EditResult ApplyThicknessLimits(const SubLayerStack& s, double& shown) {
  const ThicknessLimit limit = SubLayerThicknessLimit(s.si, s.geogrid);
  const char* rule = nullptr;
  double bound = 0;
  // NaN fails both comparisons, so it is tested by itself and brought to the lower bound.
  if (std::isnan(shown) || shown < limit.low) {
    rule = "must be at least ";
    bound = limit.low;
  } else if (shown > limit.high) {
    rule = "must be no greater than ";
    bound = limit.high;
  }
  if (!rule) return {};
  shown = bound;
  return {true, std::string(s.geogrid ? "For Geogrid, " : "") + "Layer Thickness " + rule +
                    DoubleToText(false, bound, 0, true, true) + " " + LengthUnitLabel(s.si)};
}

// Stores a shown thickness of row `row` after the limits.
EditResult StoreThickness(SubLayerStack& s, int row, double shown) {
  EditResult r = ApplyThicknessLimits(s, shown);
  s.thicknessBefore[row] = s.thickness[row];
  s.thickness[row] = MmToInch(s.si, RoundTo(false, shown, LengthDecimals(s.si)));
  return r;
}

double ShownThickness(const SubLayerStack& s, int row) {
  return RoundTo(false, InchToMm(s.si, s.thickness[row]), LengthDecimals(s.si));
}

}  // namespace

bool IsBaseClass(int aggregateClass) { return aggregateClass >= 0 && aggregateClass < 3; }
bool IsSubbaseClass(int aggregateClass) { return aggregateClass >= 3 && aggregateClass < kAggregateClasses; }

bool OpenSubLayerStack(const LayrixDocData& d, int layer, SubLayerStack& s, std::string& refusal) {
  if ((layer != 1 && layer != 2) || (d.nMat[layer] != 2 && d.nMat[layer] != 3)) {
    refusal = kNoSubLayersMessage;
    return false;
  }
  s = SubLayerStack{};
  s.layer = layer;
  s.layerType = d.nMat[layer];
  s.si = d.SIUnits != 0;
  s.research = d.ResearchMode != 0;
  s.count = s.countAtOpening = std::clamp(d.nLifts[layer], 0, 3);
  const int own = OwnClass(d, layer);
  for (int k = 0; k < 4; ++k) {
    const int stored = d.m_SubLayerClass(layer, k);
    // A negative stored class makes the row take the layer's own class; one past the last class
    // counts as missing, which SubLayerStackRefusal reports if the row is used.
    s.classes[k] = stored < 0 ? own : stored < kAggregateClasses ? stored : kNoAggregateClass;
    s.thickness[k] = std::max(d.m_SubLayerThickness(layer, k), 0.0);
  }
  // One sub-layer is the layer itself.
  if (s.count == 0 || !(s.thickness[0] > 0)) s.thickness[0] = d.H[layer];
  s.geogrid = s.geogridAtOpening = d.m_nGeogrid() == layer;
  // A project without a geogrid modulus yet (0) starts from the dialog's
  // own 100,000 psi: a geogrid of no stiffness has no equivalent thickness.
  if (d.m_GeogridModulus() > 0) s.geogridModulus = d.m_GeogridModulus();
  s.geogridModulusAtOpening = s.geogridModulus;
  // Comes before the copies below, so a class corrected on opening does not count as a change.
  KeepBaseAboveSubbase(s);
  std::copy(std::begin(s.classes), std::end(s.classes), s.classesBefore);
  std::copy(std::begin(s.thickness), std::end(s.thickness), s.thicknessBefore);
  return true;
}

double StackTotal(const SubLayerStack& s) {
  double total = 0;
  for (int row = 0; row <= s.count && row < 4; ++row) total += s.thickness[row];
  return total;
}

bool SetSubLayerCount(SubLayerStack& s, int count) {
  if (count < 0 || count > 3 || count == s.count) return false;
  const bool shrink = count < s.count;
  // Summed before the rows are cleared, so going to count 0 keeps the whole: rows of 6 and 4
  // inches become one of 10.
  const double total = StackTotal(s);
  if (count == 0 || count == 2) s.thickness[0] = total;
  for (int row = count + 1; row < 4; ++row) s.thickness[row] = 0;
  s.count = count;
  KeepBaseAboveSubbase(s);
  return shrink;
}

ThicknessLimit SubLayerThicknessLimit(bool si, bool geogrid) {
  return {RoundTo(false, InchToMm(si, geogrid ? 6 : 1), 0), RoundTo(false, InchToMm(si, 99), 0)};
}

EditResult SetSubLayerThickness(SubLayerStack& s, int row, double shown) {
  // Compared as shown, so that leaving an edit unchanged does not write the rounded figure back
  // over finer stored inches.
  if (!IsRow(row) || shown == ShownThickness(s, row)) return {};
  return StoreThickness(s, row, shown);
}

EditResult StepSubLayerThickness(SubLayerStack& s, int row, int delta) {
  if (!IsRow(row)) return {};
  // The step range uses the ordinary minimum even with a geogrid; StoreThickness then applies the
  // geogrid's higher one and returns its message.
  const ThicknessLimit range = SubLayerThicknessLimit(s.si, false);
  const double step = s.si ? 25 : 1;
  return StoreThickness(s, row, SnapToStep(delta, ShownThickness(s, row), range.low, range.high, step));
}

EditResult SetGeogridModulus(SubLayerStack& s, double shown) {
  double whole = RoundTo(false, shown, 0);
  EditResult r;
  if (std::isnan(whole) || whole < 1) {
    whole = 1;
    r = {true, "Effective Geogrid Modulus must be at least 1 " + ModulusUnitLabel(s.si)};
  }
  // The shown value is in thousands: 100 in English units is stored as 100,000 psi.
  s.geogridModulus = KPaToPsi(s.si, whole * 1000);
  return r;
}

bool GeogridOffered(const SubLayerStack& s) { return s.research && s.layerType == 2; }

EditResult SwitchGeogridOn(SubLayerStack& s) {
  // Folding comes first so that the limits see the whole thickness, and the flag is set before
  // them so that the geogrid's minimum applies: rows of 2 and 3 inches fold to 5 and are raised to
  // 6.
  SetSubLayerCount(s, 0);
  s.geogrid = true;
  double shown = ShownThickness(s, 0);
  EditResult r = ApplyThicknessLimits(s, shown);
  if (r.adjusted) s.thickness[0] = MmToInch(s.si, shown);
  return r;
}

void SwitchGeogridOff(SubLayerStack& s) { s.geogrid = false; }

int SubLayerClassMenu(const SubLayerStack& s, int row) {
  if (row < 0 || row > s.count || row >= 4) return -1;
  if (s.layerType == 3) return kMultiSbMenu;
  if (row == 0) return kMultiAbMenu;
  // The row above decides the menu, because a base class chosen under a subbase class would be
  // overwritten at once by KeepBaseAboveSubbase.
  return IsBaseClass(s.classes[row - 1]) ? kMultiAggMenu : kMultiSbMenu;
}

void ChooseSubLayerClass(SubLayerStack& s, int row, int aggregateClass) {
  if (!IsRow(row) || aggregateClass < 0 || aggregateClass >= kAggregateClasses) return;
  s.classesBefore[row] = s.classes[row];
  s.classes[row] = aggregateClass;
  // A subbase chosen here spreads to the base rows beneath it: 0, 1, 2 with class 5 set on row 1
  // becomes 0, 5, 5.
  KeepBaseAboveSubbase(s);
}

std::string SubLayerStackRefusal(const SubLayerStack& s) {
  for (int row = 0; row <= s.count && row < 4; ++row)
    if (!IsBaseClass(s.classes[row]) && !IsSubbaseClass(s.classes[row])) return kSubLayerClassMissingMessage;
  return {};
}

bool SubLayerStackChanged(const SubLayerStack& s) {
  for (int row = 0; row < 4; ++row)
    if (s.classes[row] != s.classesBefore[row] || s.thickness[row] != s.thicknessBefore[row]) return true;
  return s.count != s.countAtOpening || s.geogrid != s.geogridAtOpening ||
         s.geogridModulus != s.geogridModulusAtOpening;
}

bool SeasonalEquivalentThickness(const SubLayerStack& s, const double modulus[kAggregateClasses][5],
                                 const double poisson[kAggregateClasses][5], double out[5]) {
  // A row without a class has no entry in the tables indexed below.
  if (!SubLayerStackRefusal(s).empty()) return false;
  double values[5];
  for (int season = 0; season < 5; ++season) {
    double h[4] = {}, e[4] = {}, nu[4] = {};
    int last;
    if (s.geogrid) {
      last = 1;
      // The geogrid counts as the lowest inch of the layer, so the total is kept: 8 inches become
      // 7 of aggregate over 1 of geogrid.
      h[0] = s.thickness[0] - 1, e[0] = modulus[s.classes[0]][season], nu[0] = poisson[s.classes[0]][season];
      h[1] = 1, e[1] = s.geogridModulus, nu[1] = 0.4;
    } else {
      last = std::clamp(s.count, 0, 3);
      for (int row = 0; row <= last; ++row) {
        h[row] = s.thickness[row];
        e[row] = modulus[s.classes[row]][season];
        nu[row] = poisson[s.classes[row]][season];
      }
    }
    values[season] = EquivalentThickness(last, h, e, nu, true);
    if (!std::isfinite(values[season])) return false;
  }
  std::copy(values, values + 5, out);
  return true;
}

void TakeBackSubLayerStack(LayrixDocData& d, const SubLayerStack& s, const double equivalent[5]) {
  const int layer = s.layer;
  if (layer != 1 && layer != 2) return;
  // Read before the type and code are overwritten, for the comparison at the end.
  const int typeBefore = d.nMat[layer], classBefore = OwnClass(d, layer);
  const int top = s.classes[0];
  if (IsBaseClass(top)) {
    d.nMat[layer] = 2;
    d.LayerMaterialCodes[layer][2] = top;
  } else if (IsSubbaseClass(top)) {
    d.nMat[layer] = 3;
    d.LayerMaterialCodes[layer][3] = top - 3;
  }
  d.nLifts[layer] = s.count;
  SetLayerThickness(d, layer, StackTotal(s));
  DoubleArray& equivalents = layer == 1 ? d.m_ModelValueList7 : d.m_ModelValueList8;
  equivalents.SetSize(5);
  for (int season = 0; season < 5; ++season) equivalents[season] = equivalent[season];
  for (int k = 0; k < 4; ++k) {
    const int c = s.classes[k];
    // On the next opening, -1 makes the row take the layer's own class.
    d.m_SubLayerClass(layer, k) = IsBaseClass(c) || IsSubbaseClass(c) ? c : -1;
    d.m_SubLayerThickness(layer, k) = s.thickness[k];
  }
  // The modulus belongs to the geogrid: without one the project keeps its own.
  if (s.geogrid) {
    d.m_nGeogrid() = layer;
    d.m_GeogridModulus() = s.geogridModulus;
  } else if (d.m_nGeogrid() == layer) {
    d.m_nGeogrid() = -1;
  }
  // The dialog opens from the output and the tools too, where no structure
  // view refreshes after it: the layer's new class gives its values now.
  if (d.nMat[layer] != typeBefore || OwnClass(d, layer) != classBefore) WorkOutClassValues(d);
}

void SubLayerSeasonalTables(const LayrixDocData& d, double modulus[kAggregateClasses][5],
                            double poisson[kAggregateClasses][5]) {
  constexpr double kMostModulus = 50000;  // psi
  constexpr double kClassModulusCov = 30;  // percent
  // Mean values, or a confidence out of range, leave the moduli without the reliability step.
  const bool designValues = !d.MeanHE() && IsReliabilityInRange(d.Confidence());
  for (int c = 0; c < kAggregateClasses; ++c) {
    const int type = IsBaseClass(c) ? LayerType::AggregateBase : LayerType::AggregateSubbase;
    const int code = IsBaseClass(c) ? c : c - 3;
    for (int season = 0; season < 5; ++season) {
      double e = AggregateClassModulus(type, code) * d.m_TypeCoefA[season][type];
      // Early spring, late spring and summer: the material's resistance factor.
      if (season >= 2) e *= ResistanceFactor(type, code);
      // Capped before the reliability step, so the design value starts from at most 50,000: a
      // class of 30,000 with a coefficient of 2 gives 60,000, cut to 50,000.
      e = std::min(e, kMostModulus);
      if (designValues && e > 0) e = ValueAtReliability(e, kClassModulusCov, d.Confidence(), 1);
      modulus[c][season] = e;
      poisson[c][season] = d.m_PoissonByType[type];
    }
  }
}
