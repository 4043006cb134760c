/*
 * Turns a table of deflection tests into per-test results, group statistics, user notes and the
 * two numbers the design takes. EvaluateFwdTests drives it: each row is evaluated on its own and
 * flagged for what it could not give, the flags decide which values enter the statistics, and the
 * notes and design numbers are drawn from those. The optional lognormal step rewrites the modulus
 * statistics in place, so it has to run between the grouping and the design numbers.
 * StoreFwdResults then writes a valid outcome to the vector, and the last functions format results
 * for the grid.
 */
#include "tools/FwdEvaluation.h"

#include <algorithm>
#include <cmath>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasTemperature.h"

namespace {

// ---- seasonal factors: [row][half-month period]

constexpr double kNonPlastic[3][9] = {
    {1.30, 1.41, 1.72, 1.79, 1.83, 1.83, 1.88, 1.88, 1.88},
    {1.21, 1.36, 1.47, 1.53, 1.58, 1.56, 1.52, 1.49, 1.44},
    {1.00, 1.02, 0.98, 1.00, 1.05, 1.05, 1.07, 1.11, 1.11},
};
constexpr double kSemiPlastic[2][9] = {
    {1.16, 1.35, 1.40, 1.50, 1.52, 1.51, 1.48, 1.46, 1.45},
    {1.29, 1.40, 1.46, 1.50, 1.54, 1.58, 1.64, 1.69, 1.71},
};
// The last two rows both cover asphalt above 8 in.; PlasticRow picks between them by whether soil
// lies directly below.
constexpr double kPlastic[6][9] = {
    {1.12, 1.29, 1.44, 1.53, 1.60, 1.65, 1.69, 1.73, 1.79},
    {1.17, 1.34, 1.50, 1.59, 1.63, 1.67, 1.71, 1.73, 1.75},
    {1.14, 1.24, 1.37, 1.43, 1.50, 1.58, 1.64, 1.70, 1.71},
    {1.17, 1.25, 1.25, 1.25, 1.26, 1.30, 1.41, 1.50, 1.55},
    {1.13, 1.18, 1.16, 1.13, 1.15, 1.18, 1.29, 1.37, 1.45},
    {1.12, 1.16, 1.16, 1.10, 1.09, 1.15, 1.33, 1.46, 1.55},
};

// Integer division makes day / 16 equal 0 up to the 15th and 1 from the 16th. 1 May gives 0 + 10 -
// 10 = 0, 16 June gives 1 + 12 - 10 = 3 and 1 September gives 8; the clamp holds dates outside the
// season at the first or last column.
int HalfMonthPeriod(int month, int day) { return std::clamp(day / 16 + 2 * month - 10, 0, 8); }

int PlasticRow(int soilBelowAsphalt, double thickness) {
  if (thickness <= 2.0) return 0;
  if (thickness <= 3.5) return 1;
  if (thickness <= 5.5) return 2;
  if (thickness <= 8.0) return 3;
  return soilBelowAsphalt ? 5 : 4;
}

// ---- one test

struct FwdRowInputs {
  double thickness, slope, meanAirTemp, reductionRate, milledDepth;
  int aadt;
};

// The first test is written as a negation so that a NaN D0 is rejected as well. Only the soil form
// also needs D36 and the D0 to D12 difference to be positive.
bool BasinGivesModulus(double d0, double d12, double d36, bool soil) {
  if (!(d0 > 0.0)) return false;
  return !soil || (d36 > 0.0 && d0 > d12);
}

FwdRowResult EvaluateTest(const FwdTable& table, int row, const FwdRowInputs& in, const FwdSettings& set) {
  FwdRowResult out;
  double* r = out.r;
  const double load = table.Value(row, kFwdLoad);
  // Scales deflections in proportion to load: at 12 kips the factor is 0.75, so a D0 of 8 mils
  // becomes 6. Without a positive load the factor is 0 and both validity flags below end up false.
  const double s = load > 0.0 ? 9.0 / load : 0.0;
  const double surface = table.Value(row, kFwdTemperature);
  r[kFwdAsphaltTemp] =
      set.bells3 ? Bells3Temperature(surface, in.thickness / 3.0, in.meanAirTemp, table.Value(row, kFwdTime))
                 : surface;
  r[kFwdTestLoad] = load;
  r[kFwdNormalD0] = s * table.Value(row, kFwdD0);
  const double d12 = s * table.Value(row, kFwdD12), d24 = s * table.Value(row, kFwdD24),
               d36 = s * table.Value(row, kFwdD36);
  const int form = set.soilBelowAsphalt ? 1 : 0;

  const double modulus = BasinAreaRegression(in.thickness, r[kFwdNormalD0], d12, d24, d36, form);
  // The regression has already run on whatever the row held, so its result is checked here before
  // a logarithm is taken. On failure the modulus entries stay 0 and the flag, not the 0, marks
  // them as absent.
  out.modulusValid = load > 0.0 && BasinGivesModulus(r[kFwdNormalD0], d12, d36, set.soilBelowAsphalt) &&
                     std::isfinite(modulus) && modulus > 0.0;
  if (out.modulusValid) {
    r[kFwdModulus] = modulus;
    r[kFwdLnModulus] = std::log(modulus);
    r[kFwdCorrectedLog] = std::log10(modulus) - in.slope * r[kFwdAsphaltTemp];
  }

  // The spring deflection: the prediction's powers need a temperature of 0 F
  // or more, and a prediction of 0 means it had no value.
  const double predicted = PredictBB80Deflection(form, r[kFwdNormalD0], r[kFwdAsphaltTemp], in.thickness);
  const double factor = SeasonalFactor(form, set.plasticity, set.month, set.day, in.thickness);
  const double spring = factor * predicted;
  // Only the net added thickness counts. With a reduction rate of 0.1, an overlay of 3 in. and 1
  // in. milled, the spring deflection is multiplied by 0.9^2 = 0.81; milling deeper than the
  // overlay makes the exponent negative and raises the deflection.
  const double afterOverlay =
      spring * std::pow(1.0 - in.reductionRate, set.overlay - in.milledDepth);
  const double allowed = AllowedBB80Deflection(in.aadt, set.milledThickness + set.overlay);
  out.springValid = load > 0.0 && r[kFwdAsphaltTemp] >= 0.0 && std::isfinite(spring) && spring > 0.0 &&
                    std::isfinite(afterOverlay) && afterOverlay > 0.0;
  if (out.springValid) {
    // An allowed deflection of 40 against 50 gives 9 * 40 / 50 = 7.2 tons; 60 against 50 would
    // give 10.8 and is held at 10.
    r[kFwdSpringLoad] = std::min(9.0 * allowed / afterOverlay, 10.0);
    // RequiredOverlay adds to the thickness at the tests, so the milled asphalt has to be replaced
    // on top: 1.5 in. needed after milling 2 in. gives 3.5 in.
    r[kFwdOverlayNeeded] = RequiredOverlay(spring, in.aadt, in.thickness, in.reductionRate) + in.milledDepth;
  }
  return out;
}

// ---- statistics

// A test without a modulus is left out of every summary column, not only of
// the modulus's: its temperature, load and D0 would otherwise enter means and
// deviations beside moduli of the other tests alone (a D0 of 0 lowering the
// mean D0, for one). A test without a spring deflection is left out of the
// load restriction and overlay only.
bool Counts(const FwdRowResult& row, int k) {
  if (!row.modulusValid) return false;
  // These two columns need both flags, because the modulus test above has already passed.
  if (k == kFwdSpringLoad || k == kFwdOverlayNeeded) return row.springValid;
  return true;
}

// Takes the group as a predicate on the row index and counts each column separately, since the
// load restriction and overlay can have fewer values than the rest. A column with no value keeps
// mean 0, and one with a single value keeps deviation 0; HasMean and HasSd tell these from real
// zeros.
template <class InGroup>
FwdGroupStats GroupStats(const std::vector<FwdRowResult>& rows, InGroup inGroup) {
  FwdGroupStats g;
  double sum[kFwdResults] = {};
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int k = 0; k < kFwdResults; ++k)
      if (inGroup(i) && Counts(rows[i], k)) {
        sum[k] += rows[i].r[k];
        ++g.count[k];
      }
  for (int k = 0; k < kFwdResults; ++k) {
    const int m = g.count[k];
    if (m < 1) continue;
    g.mean[k] = sum[k] / m;
    if (m < 2) continue;
    // s1 would be 0 in exact arithmetic; subtracting its square over m removes the rounding error
    // of the mean. For 2, 4 and 6 the mean is 4, s2 is 8 and the deviation is sqrt(8 / 2) = 2. The
    // max keeps rounding from putting a negative number under the root.
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (inGroup(i) && Counts(rows[i], k)) {
        const double d = rows[i].r[k] - g.mean[k];
        s1 += d;
        s2 += d * d;
      }
    g.sd[k] = std::sqrt(std::max(0.0, (s2 - s1 * s1 / m) / (m - 1)));
  }
  return g;
}

// The modulus mean and deviation as the moments of a lognormal modulus whose
// logarithm has the group's mean and deviation.
void UseLognormalModulus(FwdGroupStats& g) {
  if (!g.HasMean(kFwdLnModulus)) return;
  const double mu = g.mean[kFwdLnModulus];
  // A single test has no variance, so the mean becomes exp(mu), its own modulus. With mu 6 and
  // variance 0.04 the mean is exp(6.02), about 412, and the deviation about 83. The counts stay as
  // they were, so HasSd still reports the number of tests.
  const double var = g.HasSd(kFwdLnModulus) ? g.sd[kFwdLnModulus] * g.sd[kFwdLnModulus] : 0.0;
  g.mean[kFwdModulus] = std::exp(mu + var / 2);
  g.sd[kFwdModulus] = std::sqrt(std::exp(2 * mu + var) * (std::exp(var) - 1));
}

// The member pointer selects which flag is examined. Locations are numbered from 1, so failures in
// rows 0 and 2 give "1, 3"; an empty string means that no test failed.
std::string LocationList(const std::vector<FwdRowResult>& rows, bool FwdRowResult::*valid) {
  std::string list;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!(rows[i].*valid)) list += (list.empty() ? "" : ", ") + std::to_string(i + 1);
  return list;
}

// The asphalt thickness at the tests as the dialog shows it.
std::string TestThicknessText(double thickness, bool si) {
  return DoubleToText(false, InchToMm(si, thickness), LengthDecimals(si), false, true) + " " + LengthUnitLabel(si);
}

void NoteLeftOutTests(FwdEvaluation& e, double thickness, bool si) {
  const std::string noModulus = LocationList(e.rows, &FwdRowResult::modulusValid);
  // Without a thickness the basins give no modulus, whatever the deflections.
  if (!noModulus.empty() && !(thickness > 0.0))
    e.notes.push_back("The asphalt thickness at the time of the FWD test (" + TestThicknessText(thickness, si) +
                      ") gives no modulus; set it with \"Old HMA\".");
  else if (!noModulus.empty())
    e.notes.push_back("The deflections of location(s) " + noModulus +
                      " give no modulus (D0 must be above 0 and, on soil, above D12 with D36 above 0): "
                      "they are left out of the statistics.");
  const std::string noSpring = LocationList(e.rows, &FwdRowResult::springValid);
  if (!noSpring.empty())
    e.notes.push_back("No spring deflection can be predicted for location(s) " + noSpring +
                      " (temperature below 0 °F): their load restriction and overlay show " +
                      kFwdNoValue + " and are left out of those statistics.");
}

// The design's numbers: from the tests near cracks when the table is split
// and two or more of them give a modulus, else from all tests.
void DesignNumbers(FwdEvaluation& e, bool nearCracks) {
  const FwdGroupStats* g = &e.all;
  if (nearCracks) {
    if (e.nearCrack.HasSd(kFwdModulus)) g = &e.nearCrack;
    else
      e.notes.push_back(
          "Fewer than two tests near cracks give a modulus: the design takes the mean and COV of all tests.");
  }
  // The mean can be 0 here, which makes the COV non-finite; the check below catches that before
  // anything is stored.
  const double mean = g->mean[kFwdModulus];
  const double cov = 100.0 * g->sd[kFwdModulus] / mean;
  const double logMean = g->mean[kFwdCorrectedLog];
  if (!g->HasSd(kFwdModulus) || !(mean > 0.0) || !std::isfinite(cov) || !std::isfinite(logMean)) {
    e.notes.push_back("Fewer than two tests give a modulus: the design's modulus from FWD tests is left as it was.");
    return;
  }
  e.designValid = true;
  e.meanLogModulus = logMean;
  e.modulusCov = cov;
  // 0.02 times the COV is two deviations as a fraction of the mean: a COV of 50 % gives 1, which
  // would leave nothing of the mean.
  if (0.02 * cov > kFwdMostCovReduction)
    e.notes.push_back(CrtFormat("The modulus COV is %s %%: with \"Use Mean - 2SD\" the design's modulus is held "
                                "at a tenth of the mean modulus.",
                                DoubleToText(false, cov, 1, false, false).c_str()));
}

}  // namespace

// Plastic soil, 16 June and 4 in. of asphalt give period 3 and row 2, so 1.43. The -1 for an
// unknown class keeps the spring deflection from being positive, and EvaluateTest then flags it as
// having no value.
double SeasonalFactor(int soilBelowAsphalt, int plasticity, int month, int day, double thickness) {
  const int p = HalfMonthPeriod(month, day);
  switch (plasticity) {
    case kFwdNonPlastic: return kNonPlastic[thickness <= 2.0 ? 0 : thickness <= 5.5 ? 1 : 2][p];
    case kFwdSemiPlastic: return kSemiPlastic[thickness <= 5.0 ? 0 : 1][p];
    case kFwdPlastic: return kPlastic[PlasticRow(soilBelowAsphalt, thickness)][p];
    default: return -1.0;
  }
}

// Thickness and deflection advance together, so each comparison sees both at the same h. With a
// rate of 0.19 each step multiplies the deflection by 0.9: 50, 45, 40.5. A result of 10 can also
// mean that the limit was not met within the 20 steps.
double RequiredOverlay(double springDeflection, int twoWayAadt, double testThickness, double reductionRate) {
  double h = 0.0, d = springDeflection;
  const double stepFactor = std::pow(1.0 - reductionRate, 0.5);
  for (int step = 0; step < 20; ++step) {
    if (0.9 * AllowedBB80Deflection(twoWayAadt, testThickness + h) > d) break;
    h += 0.5;
    d *= stepFactor;
  }
  return h;
}

FwdEvaluation EvaluateFwdTests(const FwdTable& table, const DoubleArray& vector, const FwdSettings& settings) {
  // A vector too short for an index reads as 0 there instead of being accessed past its end.
  auto v = [&](int i) { return i < vector.GetSize() ? vector[i] : 0.0; };
  FwdRowInputs in;
  in.thickness = v(kFwdTestThickness);
  in.slope = v(kFwdTempSlope);
  in.meanAirTemp = (v(kFwdLowAirTemp) + v(kFwdHighAirTemp)) * 0.5;
  in.reductionRate = v(kFwdReductionRate);
  in.milledDepth = in.thickness - settings.milledThickness;
  in.aadt = TruncToInt32(v(kFwdTwoWayAadt));

  FwdEvaluation e;
  for (int row = 0; row < table.Rows(); ++row) e.rows.push_back(EvaluateTest(table, row, in, settings));
  e.all = GroupStats(e.rows, [](std::size_t) { return true; });
  if (settings.nearCracks) {
    e.nearCrack = GroupStats(e.rows, [&](std::size_t i) { return table.nearCrack[static_cast<int>(i)] == 1; });
    // Any flag other than 1 counts as away, so the two groups together hold each test exactly
    // once. Without the split both stay empty, and the lognormal step passes over them.
    e.away = GroupStats(e.rows, [&](std::size_t i) { return table.nearCrack[static_cast<int>(i)] != 1; });
  }
  if (settings.lognormalModulus)
    for (FwdGroupStats* g : {&e.all, &e.nearCrack, &e.away}) UseLognormalModulus(*g);
  NoteLeftOutTests(e, in.thickness, settings.si);
  DesignNumbers(e, settings.nearCracks);
  return e;
}

void StoreFwdResults(const FwdEvaluation& evaluation, DoubleArray& vector) {
  // An evaluation without design numbers leaves those already in the vector untouched.
  if (!evaluation.designValid) return;
  if (vector.GetSize() < kFwdVectorSize) vector.SetSize(kFwdVectorSize);
  vector[kFwdMeanLogModulus] = evaluation.meanLogModulus;
  vector[kFwdModulusCov] = evaluation.modulusCov;
}

// ---- the results grid

namespace {

struct FwdResultColumn {
  UnitConversion unit;
  int decimals, siDecimals;
  bool sigDigits, trimZeros, commas;
};

// The entries follow the first six FwdResult values, so column 2 is the asphalt temperature and
// column 7 the overlay; columns outside that range take the nearest entry. One thickness unit
// serves both mils and inches, as each converts by 25.4.
const FwdResultColumn& ResultColumn(int column) {
  static const FwdResultColumn kColumns[6] = {
      {kTemperatureUnit, 1, 1, false, false, false},  // asphalt temperature
      {kLoadUnit, 2, 1, false, false, true},          // load
      {kThicknessUnit, 1, 0, false, false, true},     // normalised D0, mils / micrometres
      {kPressureUnit, 4, 4, true, true, true},        // modulus, ksi / MPa
      {kNoUnit, 1, 1, false, false, false},           // spring load restriction, tons
      {kThicknessUnit, 2, 0, false, false, true},     // overlay
  };
  return kColumns[std::clamp(column, 2, 7) - 2];
}

}  // namespace

std::string FwdResultText(int column, double value, bool si, FwdFigure figure, bool allRows) {
  const FwdResultColumn& c = ResultColumn(column);
  // A deviation of temperatures is a difference: no offset in Celsius.
  const double shown = column == 2 && figure == FwdFigure::Sd ? FahrenheitSpanToCelsius(si, value)
                                                                : c.unit.toShown(si, value);
  int decimals = si ? c.siDecimals : c.decimals;
  bool commas = c.commas;
  // Summary figures of the load restriction differ from its test cells: they ask for commas, and
  // the all-tests deviation has a second decimal.
  if (column == 6 && figure != FwdFigure::Test) {
    commas = true;
    if (figure == FwdFigure::Sd && allRows) decimals = 2;
  }
  return DoubleToText(c.sigDigits, shown, decimals, c.trimZeros, commas);
}

// The rows point into the evaluation, which must outlive them and stay in place. The split must
// match the one evaluated with, or the crack groups have no counts.
std::vector<FwdSummaryRow> FwdSummaryRows(const FwdEvaluation& evaluation, bool nearCracks) {
  if (nearCracks)
    return {{"Cr. Mean", &evaluation.nearCrack, FwdFigure::Mean, false},
            {"Cr. SD", &evaluation.nearCrack, FwdFigure::Sd, false},
            {"No Cr. Mean", &evaluation.away, FwdFigure::Mean, false},
            {"No Cr. SD", &evaluation.away, FwdFigure::Sd, false}};
  return {{"Mean", &evaluation.all, FwdFigure::Mean, true},
          {"Std. Dev.", &evaluation.all, FwdFigure::Sd, true},
          {"", nullptr, FwdFigure::Mean, false}};
}
