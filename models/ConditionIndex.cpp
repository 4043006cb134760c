/*
 * Evaluates constant tables of fitted curves to predict pavement condition at a given age.
 * ConditionIndexTable checks the buffer, lets ConditionCell turn the inputs into one cell number,
 * then hands that number to FillValues, which computes results at the given years, or to
 * FillCoefficients, which copies the stored records. The same cell number indexes every table, so
 * its bit order and the order of the table entries belong together. Nothing is kept between calls.
 */
#include "models/ConditionIndex.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace {

#include "models/ConditionIndexTables.inc"

bool CellInTable(int cell) { return cell >= 0 && cell < kConditionCells; }

// The flag must be tested first: a sigmoidal record uses a3 and a4 as scale and shape, so its
// coefficients alone would make it look polynomial.
DistressModelKind KindOf(const IndexModelRecord& r, int sigmoidFlag) {
  if (sigmoidFlag != 0) return DistressModelKind::Sigmoidal;
  if (r.a3 == 0.0 && r.a4 == 0.0) return DistressModelKind::Linear;
  return DistressModelKind::Polynomial;
}

// exp(-(scale / t)^shape). At t = 0 the quotient is infinite for a positive
// scale, so a positive shape gives 0: the value at construction.
double SigmoidDecay(double scale, double shape, double t) { return std::exp(-std::pow(scale / t, shape)); }

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

double Rounded4(double x) { return RoundTo(true, FiniteOrZero(x), 4); }

double EvaluateIndex(const IndexModelRecord& r, DistressModelKind kind, double t) {
  switch (kind) {
    case DistressModelKind::Linear:
      return r.a1 + r.a2 * t;
    case DistressModelKind::Polynomial:
      return r.a1 + r.a2 * t + r.a3 * t * t + r.a4 * t * t * t;
    case DistressModelKind::Sigmoidal:
      // For positive a3 and a4 the index starts at a1 when t = 0; as t grows the decay nears 1 and
      // the index nears a1 - a2.
      return r.a1 - r.a2 * SigmoidDecay(r.a3, r.a4, t);
  }
  return 0.0;
}

void FillValues(int cell, double t, std::span<double> out) {
  for (int j = 0; j < kDistresses; ++j) {
    const DistressCurveRecord& r = kDistressRecords[j][cell];
    double value = 0.0;
    if (kDistressGiven[j][cell]) {
      // At t = rho the curve gives 100 exp(-1), about 36.8; for severe cracks that becomes 14.7.
      value = 100.0 * SigmoidDecay(r.rho, r.beta, t);
      // Severe cracks are counted as a share of all transverse cracks.
      if (j == kSevereTransverseCracks) value *= 0.4;
    }
    out[2 * j] = FiniteOrZero(value);
    out[2 * j + 1] = r.r2;
  }
  const double psr = Rounded4(EvaluateIndex(kPsrRecords[cell], PsrModelKind(cell), t));
  const double sr = Rounded4(EvaluateIndex(kSrRecords[cell], SrModelKind(cell), t));
  out[kPsrAt] = psr;
  out[kPsrAt + 1] = kPsrRecords[cell].r2;
  out[kSrAt] = sr;
  out[kSrAt + 1] = kSrRecords[cell].r2;
  // Both must be positive: two negative indices would otherwise multiply to a positive product and
  // yield a plausible root.
  out[kPqiAt] = psr > 0.0 && sr > 0.0 ? Rounded4(std::sqrt(psr * sr)) : 0.0;
  out[kPqiAt + 1] = 0.0;
  const auto& c = kIriCoefficients;
  out[kIriAt] = Rounded4(c[0] + c[1] * psr + c[2] * psr * psr);
  out[kIriAt + 1] = 0.0;
}

void CopyRecord(const IndexModelRecord& r, double* to) {
  to[0] = r.a1, to[1] = r.a2, to[2] = r.a3, to[3] = r.a4, to[4] = r.r2;
}

void FillCoefficients(int cell, std::span<double> out) {
  for (int j = 0; j < kDistresses; ++j) {
    const DistressCurveRecord& r = kDistressRecords[j][cell];
    out[3 * j] = r.rho;
    out[3 * j + 1] = r.beta;
    out[3 * j + 2] = r.r2;
  }
  CopyRecord(kPsrRecords[cell], &out[kPsrRecordAt]);
  CopyRecord(kSrRecords[cell], &out[kSrRecordAt]);
  out[kPsrKindAt] = static_cast<double>(PsrModelKind(cell));
  out[kSrKindAt] = static_cast<double>(SrModelKind(cell));
}

}  // namespace

int ConditionCell(int category, int functionalType, double hmaThickness, double subgradeModulusKsi,
                  double dailyEsal) {
  if (category < 0 || category >= kPavementCategories) return -1;
  if (functionalType < 0 || functionalType >= kTableFunctionalTypes) return -1;
  const int h = hmaThickness > kThicknessThreshold[category] ? 1 : 0;
  const int e = subgradeModulusKsi > kModulusThreshold[category][functionalType] ? 1 : 0;
  const int n = dailyEsal > kEsalThreshold[category][functionalType] ? 1 : 0;
  // The ESAL bit is lowest: category 1, type 2, h = 1, e = 0, n = 1 gives 6, 13, 26, then cell 53.
  return (((category * 4 + functionalType) * 2 + h) * 2 + e) * 2 + n;
}

bool DistressModelGiven(int cell, int distress) {
  return CellInTable(cell) && distress >= 0 && distress < kDistresses && kDistressGiven[distress][cell];
}

DistressModelKind PsrModelKind(int cell) {
  return CellInTable(cell) ? KindOf(kPsrRecords[cell], kPsrSigmoid[cell]) : DistressModelKind::Linear;
}

DistressModelKind SrModelKind(int cell) {
  return CellInTable(cell) ? KindOf(kSrRecords[cell], kSrSigmoid[cell]) : DistressModelKind::Linear;
}

bool ConditionIndexTable(PredictionView mode, int category, int functionalType, double years,
                         double hmaThickness, double subgradeModulusKsi, double dailyEsal,
                         std::span<double> out) {
  const bool values = mode == PredictionView::Values;
  const std::size_t size = values ? kValuesBlockSize : kCoefficientsBlockSize;
  // Checked before first(), whose behaviour is undefined when the span is shorter than the count
  // asked for.
  if (out.size() < size) return false;
  const auto block = out.first(size);
  const int cell = ConditionCell(category, functionalType, hmaThickness, subgradeModulusKsi, dailyEsal);
  // The negated comparison also refuses NaN, which fails every ordered comparison; isfinite then
  // refuses infinity.
  if (cell < 0 || !(years >= 0.0) || !std::isfinite(years)) {
    std::fill(block.begin(), block.end(), 0.0);
    return false;
  }
  if (values)
    FillValues(cell, years, block);
  else
    FillCoefficients(cell, block);
  return true;
}
