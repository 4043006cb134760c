/*
 * Holds the rules behind the batch page: range limits and unit conversion, storing typed ranges,
 * the frost-free depth, and which controls are shown or enabled. A typed value runs through
 * LimitsOf, CheckBatchRange and ToStored before StoreBatchRange writes it; BatchRangeShown takes
 * the way back through ToShown. m_OutputInt5 decides throughout whether the rows hold values or
 * their COVs. The functions keep no state of their own and work on the document or on the inputs
 * passed in.
 */
#include "output/BatchPage.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Units.h"
#include "results/BatchRanges.h"
#include "reports/ExportFiles.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPsiPerMPa = 0.1450377 * 1000;

// One row of the limit table: the quantity's name, its limits in the shown
// unit (English, SI), the decimals of the limits in the message and the
// unit text.
struct RangeLimits {
  const char* name;
  double low[2], high[2];
  int decimals[2];
  std::string unit[2];
};

// Limits are in the shown unit, with index 0 English and index 1 SI. COV limits are the same in
// both systems. A thickness COV increment may be 0, while a modulus COV increment must be at least
// 1.
RangeLimits LimitsOf(BatchQuantity quantity, BatchColumn column, int vary) {
  const bool thickness = quantity == BatchQuantity::Thickness;
  const bool incr = column == BatchColumn::Incr;
  if (vary == 1) {
    const double low = incr && !thickness ? 1 : 0;
    return {incr ? "COV Increment " : "Coefficient of Variation ", {low, low}, {1000, 1000}, {0, 0}, {" %", " %"}};
  }
  if (thickness) {
    const std::string unit[2] = {" " + LengthUnitLabel(false), " " + LengthUnitLabel(true)};
    if (incr) return {"Thickness Increment ", {0.1, 3}, {999, 25375}, {2, 0}, {unit[0], unit[1]}};
    return {"Layer Thickness ", {0, 0}, {999, 25375}, {0, 0}, {unit[0], unit[1]}};
  }
  const std::string unit[2] = {" " + ModulusUnitLabel(false), " " + ModulusUnitLabel(true)};
  if (incr) return {"Modulus Increment ", {0, 1}, {10000, 68948}, {0, 0}, {unit[0], unit[1]}};
  return {"Layer Modulus ", {1, 7}, {10000, 68948}, {0, 0}, {unit[0], unit[1]}};
}

// The project's unit of a shown value (COVs stay percent).
double ToStored(BatchQuantity quantity, int vary, bool si, double shown) {
  // Thickness is stored in inches and modulus in psi, whatever unit is shown. In English units a
  // modulus is typed in thousands of psi, so 400 becomes 400000; in SI, 100 MPa becomes about
  // 14504 psi.
  if (vary == 1) return shown;
  if (quantity == BatchQuantity::Thickness) return si ? shown / kMmPerInch : shown;
  return si ? shown * kPsiPerMPa : shown * 1000;
}

// The inverse of ToStored, but rounded for display, so storing a shown value again can change it
// slightly.
double ToShown(BatchQuantity quantity, int vary, bool si, double stored) {
  if (vary == 1) return RoundTo(false, stored, 2);
  if (quantity == BatchQuantity::Thickness) return RoundTo(false, InchToMm(si, stored), LengthDecimals(si));
  return si ? RoundTo(false, PsiToKPa(true, stored) * 0.001, 2) : RoundTo(false, stored * 0.001, 3);
}

int VariableOf(BatchQuantity quantity, int vary, int layer) {
  return quantity == BatchQuantity::Thickness ? ThicknessVariable(vary, layer) : ModulusVariable(vary, layer);
}

// There are five modulus rows but four thickness rows, as the lowest layer has no thickness of its
// own.
bool ValidRow(BatchQuantity quantity, int layer) {
  return layer >= 0 && layer < (quantity == BatchQuantity::Thickness ? 4 : 5);
}

double* ColumnOf(const BatchRowRef<int, double>& row, BatchColumn column) {
  switch (column) {
    case BatchColumn::Begin: return row.begin;
    case BatchColumn::End: return row.end;
    default: return row.incr;
  }
}

double ThicknessAbove(const LayrixDocData& d, int layer) {
  double sum = 0;
  for (int k = 0; k < layer; ++k) sum += d.H[k];
  return sum;
}

}  // namespace

// A value out of range is replaced by the nearest limit and reported in the message, not rejected.
// A modulus of 0 typed in SI is held at 7, and stored is converted from that held value. The
// message stays empty when the value fits.
BatchRangeCheck CheckBatchRange(BatchQuantity quantity, BatchColumn column, int vary, bool si, double typed) {
  const RangeLimits l = LimitsOf(quantity, column, vary);
  const int u = si ? 1 : 0;
  BatchRangeCheck c;
  c.shown = typed;
  auto said = [&](const char* rule, double limit) {
    return std::string(l.name) + rule + DoubleToText(false, limit, l.decimals[u], true, true) + l.unit[u];
  };
  if (!(typed >= l.low[u])) {  // not a number counts as too low
    c.shown = l.low[u];
    c.message = said("must be at least ", l.low[u]);
  } else if (typed > l.high[u]) {
    c.shown = l.high[u];
    c.message = said("must be no greater than ", l.high[u]);
  }
  c.stored = ToStored(quantity, vary, si, c.shown);
  return c;
}

// The value is stored even when a message comes back, since it has already been brought within the
// limits. A row that does not exist stores nothing and returns an empty message.
std::string StoreBatchRange(LayrixDocData& d, BatchQuantity quantity, BatchColumn column, int layer, double typed) {
  if (!ValidRow(quantity, layer)) return {};
  const int vary = d.m_OutputInt5 == 1 ? 1 : 0;
  const BatchRangeCheck c = CheckBatchRange(quantity, column, vary, d.SIUnits != 0, typed);
  const auto row = BatchRowOf(d, VariableOf(quantity, vary, layer));
  *ColumnOf(row, column) = c.stored;
  // Keeps Begin <= End by moving the other end along. With a varied range of 4 to 8, typing Begin
  // 10 sets End to 10, and typing End 2 sets Begin to 2. On a row not varied, End follows each
  // Begin, so the range stays a single value.
  if (column == BatchColumn::Begin && (!*row.vary || *row.end < *row.begin)) *row.end = *row.begin;
  if (column == BatchColumn::End && *row.end < *row.begin) *row.begin = *row.end;
  return c.message;
}

double BatchRangeShown(const LayrixDocData& d, BatchQuantity quantity, BatchColumn column, int layer) {
  if (!ValidRow(quantity, layer)) return 0;
  const int vary = d.m_OutputInt5 == 1 ? 1 : 0;
  const auto row = BatchRowOf(d, VariableOf(quantity, vary, layer));
  const double stored = column == BatchColumn::Begin ? *row.begin : column == BatchColumn::End ? *row.end : *row.incr;
  return ToShown(quantity, vary, d.SIUnits != 0, stored);
}

double LayerThicknessOrCov(const LayrixDocData& d, int varyChoice, int layer) {
  if (layer < 0 || layer > 3) return 0;
  return varyChoice == 1 ? d.HCOV[layer] : d.H[layer];
}

// Begin and End both take the project's current value, so each range starts as a single point. The
// vary flags and increments are left alone.
void ImportBatchThickness(LayrixDocData& d) {
  const int vary = d.m_OutputInt5 == 1 ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    const auto row = BatchRowOf(d, ThicknessVariable(vary, i));
    *row.end = *row.begin = LayerThicknessOrCov(d, vary, i);
  }
}

void ImportBatchFallModulus(LayrixDocData& d) {
  const int vary = d.m_OutputInt5 == 1 ? 1 : 0;
  // StrucMode picks the property level and is held to 0..2 so that it cannot index past those
  // three.
  const int level = std::clamp(d.StrucMode, 0, 2);
  const int property = vary == 1 ? 3 : 0;  // modulus COV or modulus
  for (int i = 0; i < 5; ++i) {
    const auto row = BatchRowOf(d, ModulusVariable(vary, i));
    *row.end = *row.begin = d.m_LevelProps[level][property][0][i];
  }
}

void ApplyFrostFreeDepth(LayrixDocData& d, int row) {
  if (row < 1 || row > 3) return;
  const double depth = d.m_OutputValue1;
  // The layer gets what the depth leaves below the layers above it: with a depth of 36 and 4 and 6
  // in. above, row 2 gets 26.
  const double left = depth - ThicknessAbove(d, row);
  SetLayerThickness(d, row, std::max(left, 0.0));
  // The shortfall moves up into an unbound layer above.
  if (left < 0 && row >= 2 && d.nMat[row - 1] > LayerType::OldHma)
    SetLayerThickness(d, row - 1, std::max(depth - ThicknessAbove(d, row - 1), 0.0));
}

// The single depth is kept in inches for all rows, but only the given row's thickness is
// recomputed here.
void SetFrostFreeDepth(LayrixDocData& d, int row, double shown) {
  if (row < 1 || row > 3) return;
  d.m_OutputValue1 = d.SIUnits ? shown / kMmPerInch : shown;
  ApplyFrostFreeDepth(d, row);
}

// Untying only clears the flag; the layer keeps the thickness it last had.
void SetFrostFreeLayer(LayrixDocData& d, int row, bool tied) {
  if (row < 1 || row > 3) return;
  d.m_OutputInt9[row] = tied ? 1 : 0;
  if (!tied) return;
  d.m_OutputInt7[row] = 0;  // the tied thickness is no batch variable
  ApplyFrostFreeDepth(d, row);
}

double FrostFreeDepthShown(const LayrixDocData& d) {
  const bool si = d.SIUnits != 0;
  return RoundTo(false, InchToMm(si, d.m_OutputValue1), LengthDecimals(si));
}

bool BatchKindAllowed(int kind, bool loadSpectrum) {
  const bool esalOnly = kind == BatchKind::MaximumStrain || kind == BatchKind::Responses ||
                        kind == BatchKind::BaseCompression;
  return !(esalOnly && loadSpectrum);
}

std::string BatchExportName(const std::string& projectPath, int kind, const std::string& extension) {
  // The order follows the batch kind's number, so kind 1 gives "BatchREL". A number outside 0..5
  // takes the nearest suffix.
  static const char* const kSuffix[6] = {"DAM", "REL", "MAX", "SSD", "FWD", "BCS"};
  return DefaultExportName(projectPath, std::string("Batch") + kSuffix[std::clamp(kind, 0, 5)], extension);
}

// Fills the rows first, gathering whether a shown row is varied, then the controls that depend on
// this. The research and load-spectrum rules come last because they switch off what the earlier
// steps allowed.
BatchControls BatchControlsFor(const BatchControlInputs& in) {
  BatchControls c;
  // Holding the last layer to 4 keeps the look at layerType[i + 1] in the thickness loop within
  // five layers.
  const int v = in.vary, L = std::clamp(in.lastLayer, 1, 4), K = in.kind;
  const bool lifts = in.extraLifts > 0;
  // COVs can be varied only for the reliability kind; for the others the vary boxes are disabled.
  const bool varyAllowed = !(v == 1 && K != BatchKind::Reliability);
  bool anyModulusVaried = false, anyThicknessVaried = false;

  for (int i = 0; i < 5; ++i) {
    BatchRowControls& r = c.modulus[i];
    r.shown = i <= L;
    // Skipping hidden rows also keeps a vary flag left on them from counting as a varied modulus.
    if (!r.shown) continue;
    r.varyEnabled = varyAllowed;
    r.editsShown = true;
    r.editsEnabled = in.varyModulus[i];
    anyModulusVaried = anyModulusVaried || in.varyModulus[i];
    // An undisturbed soil under an engineered soil follows it (half its
    // modulus) unless it is varied on its own.
    const bool followsSoil = i >= 2 && v == 0 && in.layerType[i] == LayerType::UndisturbedSoil &&
                             in.layerType[i - 1] == LayerType::EngineeredSoil;
    if (followsSoil && !in.varyModulus[i]) {
      r.editsShown = false;
      c.undisturbedSoilRow = i;
    }
  }
  for (int i = 0; i < 4; ++i) {
    BatchRowControls& r = c.thickness[i];
    r.shown = i < L;
    if (!r.shown) continue;
    r.varyEnabled = varyAllowed && !lifts;
    r.editsShown = true;
    r.editsEnabled = in.varyThickness[i] && !lifts;
    anyThicknessVaried = anyThicknessVaried || in.varyThickness[i];
    const bool unbound = in.layerType[i] == LayerType::AggregateBase || in.layerType[i] == LayerType::AggregateSubbase;
    // The frost controls appear for an aggregate layer whose next layer has a type past the
    // aggregates. There is none for layer 0, so entry i - 1 belongs to row i.
    if (i >= 1 && v == 0 && !lifts && unbound && in.layerType[i + 1] > LayerType::AggregateSubbase) {
      c.frostShown[i - 1] = true;
      c.frostLabel = true;
      if (in.frostTied[i - 1]) {
        c.frostDepthEnabled[i - 1] = true;
        // A tied thickness follows from the frost-free depth, so it can be neither varied nor
        // typed.
        r.varyEnabled = r.editsEnabled = false;
      }
    }
  }
  c.modulusFilter = v == 0 && anyModulusVaried;
  c.saveEnabled = !lifts;
  c.singleLiftNotice = lifts;
  c.layer1Seek = !lifts;
  // Load-spectrum traffic hides the choice of kind altogether; weekly output hides only the kinds
  // from Responses on.
  for (int k = 0; k < 6; ++k) c.kindShown[k] = !in.loadSpectrum && !(in.weekly && k >= BatchKind::Responses);
  c.damageLimits = K < BatchKind::MaximumStrain;
  c.damageLimitsEnabled = c.damageLimits && in.damageLimits;
  c.damageNote = c.damageLimitsEnabled;
  c.covFilter = K == BatchKind::Reliability && v == 1 && (anyModulusVaried || anyThicknessVaried);
  c.varyChoice = K == BatchKind::Reliability;
  if (!in.research) {
    c.varyChoice = c.modulusCaption = c.modulusFilter = c.covFilter = false;
    for (bool& shown : c.kindShown) shown = false;
    // Every update outside research mode clears the batch choices again, so a
    // vary box would take a click that the next update undoes: the boxes
    // are disabled (they stay shown, with the rows they belong to).
    for (BatchRowControls& r : c.thickness) r.varyEnabled = false;
    for (BatchRowControls& r : c.modulus) r.varyEnabled = false;
  }
  if (in.loadSpectrum) c.varyChoice = c.layer1Seek = false;
  return c;
}
