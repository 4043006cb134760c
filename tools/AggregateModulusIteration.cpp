/*
 * Finds the modulus of a stress-dependent aggregate layer by repeated layered elastic runs. The
 * modulus sets the stresses under a wheel load, the stresses give a new modulus at each depth
 * point, and this is fed back until the changes fall within the error limits or the cycles run
 * out. IterateAggregateModulus checks the inputs, computes the k-values once and drives an
 * Iteration object, whose layer and point moduli carry over from run to run. Each finished run
 * goes to a callback, which the workbook variant uses to fill four sheets per run before it saves.
 */
#include "tools/AggregateModulusIteration.h"

#include "base/Numbers.h"
#include "engine/FormulasStress.h"
#include "engine/LayeredElastic.h"
#include "tools/AggregateMaterials.h"
#include "xls/ExcelFormat.h"
#include "xls/ExcelWorkbook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAtmosphericPsi = 14.7;
constexpr double kWheelLoadLb = 9000.0;
constexpr double kWheelRadiusIn = 6.0;
constexpr double kPcfToPci = 0.0005787037;  // 1 / 1728
constexpr int kModulusSeason = 0;  // the layer moduli are those of Fall
constexpr double kKsiPerPsi = 0.001;         // the modulus sheets show ksi

bool InOpenRange(double v, double lo, double hi) { return v > lo && v < hi; }

}  // namespace

// Returns an empty text when the value is accepted. Only then are the ratio and the limits rounded
// to 2 decimals, in the caller's variable; a refused value stays as typed. A NaN fails each of the
// comparisons and is refused.
std::string CheckModulusOption(ModulusOptionField field, double& value) {
  switch (field) {
    case ModulusOptionField::DampingRatio:
      if (!InOpenRange(value, 0.0, 1.0)) return "Value must be between 0 and 1.";
      value = RoundTo(false, value, 2);
      return {};
    case ModulusOptionField::AvgErrorLimit:
    case ModulusOptionField::MaxErrorLimit:
      if (!InOpenRange(value, 0.0, 100.0)) return "Value must be between 0 and 100";
      value = RoundTo(false, value, 2);
      return {};
    case ModulusOptionField::MaxCycles:
      if (!(value >= 1.0 && value <= 30000.0)) return "Value must be between 0 and 30,000";
      return {};
  }
  return {};
}

// At a bulk stress of 14.7 psi and no octahedral stress both powers are 1, so k1 = 1 gives 14,700
// psi. A bulk stress of 0 or below returns 0, which Iteration::Run takes as no modulus.
double AggregateModulusPsi(const std::array<double, 3>& k, double theta, double tauOct) {
  if (!(theta > 0.0)) return 0.0;
  return k[0] * 1000.0 * kAtmosphericPsi * std::pow(theta / kAtmosphericPsi, k[1]) *
         std::pow(tauOct / kAtmosphericPsi + 1.0, k[2]);
}

int AggregatePointCount(double thickness) {
  if (thickness <= 8.0) return 8;
  if (thickness <= 16.0) return 16;
  return 24;
}

std::string AggregateWorkbookName(const std::string& projectPath) {
  const std::size_t slash = projectPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = projectPath.find_last_of('.');
  // A dot counts only within the file name: /a.b/road becomes /a.b/roadAggMr.xls, while /p/road.x
  // becomes /p/roadAggMr.xls.
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  return (hasExtension ? projectPath.substr(0, dot) : projectPath) + "AggMr.xls";
}

// Node option 1 makes one run for each depth point, the other options a single run. The clamp
// matters because the workbook variant calls this before the layer number has been checked.
int AggregateRunCount(const AggregateIterationInputs& in) {
  return in.options.nodeOption == 1 ? AggregatePointCount(in.h[std::clamp(in.layer, 0, 3)]) : 1;
}

namespace {

// Why the inputs cannot start an iteration; empty when they can.
std::string RefuseInputs(const AggregateIterationInputs& in) {
  // The limits are tested in negated form so that a NaN is refused too. The layer number comes
  // first, since later code uses it as an index.
  const ModulusOptions& o = in.options;
  if (in.layer < 0 || in.layer > 3) return "The aggregate layer must be one of the four upper layers.";
  if (o.maxCycles < 1 || o.maxCycles > 30000) return "The maximum number of cycles must be between 1 and 30,000.";
  if (o.nodeOption < 0 || o.nodeOption > 2) return "The new modulus option is not set.";
  if (o.damping && !(o.dampingRatio >= 0.0 && o.dampingRatio <= 1.0))
    return "The damping ratio must be between 0 and 1.";
  if (!(o.avgErrorLimit >= 0.0) || !(o.maxErrorLimit >= 0.0)) return "The error limits must not be negative.";
  // Layers down to the aggregate layer need a real thickness; deeper ones may be 0.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(in.h[i]) || in.h[i] < 0.0 || (i <= in.layer && in.h[i] <= 0.0))
      return "The layer thicknesses must be above 0.";
  // Tested before the moduli themselves, so the user learns which layer still needs an entry.
  if (in.unenteredLayer >= 0)
    return "Enter the Advanced moduli of the other layers (or import them) before calculating the modulus: layer " +
           std::to_string(in.unenteredLayer + 1) + " has no modulus within the Advanced page's range.";
  for (double e : in.modulusPsi)
    if (!(e > 0.0) || !std::isfinite(e)) return "A layer modulus of 0 cannot be used: every layer needs a modulus above 0.";
  return {};
}

// The depth points of the layer, in parallel vectors. The overburden stresses stay 0 when
// overburden is off, so StressAt can add them in either case.
struct PointColumn {
  int n = 0;
  std::vector<double> depth, depthInLayer, sx, sy, sz;  // overburden stresses (psi)
};

PointColumn MakePointColumn(const AggregateIterationInputs& in) {
  PointColumn c;
  const double h = in.h[in.layer];
  c.n = AggregatePointCount(h);
  double top = 0.0;
  for (int i = 0; i < in.layer; ++i) top += in.h[i];
  const double dz = h / c.n;
  double unitWeight[4];
  for (int i = 0; i < 4; ++i) unitWeight[i] = in.unitWeightPcf[i] * kPcfToPci;
  // The overburden takes the at-rest coefficient of each layer below the top one.
  const double k0[3] = {in.ko[1], in.ko[2], in.ko[3]};
  for (int i = 0; i < c.n; ++i) {
    // Each point lies in the middle of its slice: an 8 in. layer has 8 slices of 1 in., with
    // points at 0.5, 1.5 and so on below its top.
    const double z = top + dz * (i + 0.5);
    c.depth.push_back(z);
    c.depthInLayer.push_back(z - top);
    double depth = z, x = 0.0, y = 0.0, v = 0.0;
    if (in.overburden) {
      // The position in the layer is passed as a whole percentage: the first of 8 points, at 6.25
      // percent, becomes 6.
      const int percent = static_cast<int>(RoundTo(false, (i + 0.5) / c.n * 100.0, 0));
      OverburdenStresses(in.h.data(), unitWeight, k0, in.layer, percent, depth, x, y, v, true);
    }
    c.sx.push_back(x);
    c.sy.push_back(y);
    c.sz.push_back(v);
  }
  return c;
}

// One engine run under the wheel at the layer's points, the aggregate layer
// at modulus layerPsi. The moduli go to the engine as the project holds them,
// in psi, the unit of its loads.
ElasticStatus RunEngine(const AggregateIterationInputs& in, const PointColumn& c, double layerPsi,
                        LayeredElasticEngine& engine, std::vector<double>& results) {
  double e[5];
  // Only this copy carries the trial modulus; the project's own value in the inputs stays
  // unchanged.
  for (int i = 0; i < 5; ++i) e[i] = i == in.layer ? layerPsi : in.modulusPsi[i];
  static constexpr double kOptions[3] = {1.0, 1.0, 1.0};
  // 9000 lb over a circle of 6 in. radius is about 79.6 psi.
  const double pressure = kWheelLoadLb / (3.141592654 * kWheelRadiusIn * kWheelRadiusIn);
  const double radius = kWheelRadiusIn, zero = 0.0;
  // The engine input numbers layers from 1, the inputs here from 0. All points lie on the wheel's
  // axis, at x = y = 0.
  std::vector<int> layers(c.n, in.layer + 1);
  std::vector<double> xy(c.n, 0.0);
  ElasticInput input;
  input.E = e;
  input.h = in.h.data();
  input.nu = in.poisson.data();
  input.option = kOptions;
  input.loadCount = 1;
  input.pressure = &pressure;
  input.radius = &radius;
  input.loadX = &zero;
  input.loadY = &zero;
  input.pointCount = c.n;
  input.pointLayer = layers.data();
  input.pointX = xy.data();
  input.pointY = xy.data();
  input.pointZ = c.depth.data();
  // The buffer gets its full size before the engine writes through the bare pointer. Most pointers
  // in the input refer to locals of this function, so the input must not outlive it.
  results.assign(LayeredElasticEngine::kResultSize, 0.0);
  double critH[4], critV[4];
  return engine.Run(input, results.data(), critH, critV);
}

struct PointStress {
  double theta = 0.0, tauOct = 0.0;
};

// Adds the overburden to the three normal stresses of the wheel load; the shear stresses come from
// the wheel alone.
PointStress StressAt(const AggregateIterationInputs& in, const PointColumn& c, const std::vector<double>& r,
                     int i) {
  auto at = [&](ElasticResultBlock b) { return r[ElasticResultIndex(b, i)]; };
  double s1, s2, s3;
  PrincipalStresses(in.overburden ? 1 : 0, at(ElasticResultBlock::SigmaX) + c.sx[i],
                    at(ElasticResultBlock::SigmaY) + c.sy[i], at(ElasticResultBlock::SigmaZ) + c.sz[i],
                    at(ElasticResultBlock::TauXY), at(ElasticResultBlock::TauXZ), at(ElasticResultBlock::TauYZ),
                    s1, s2, s3);
  PointStress s;
  s.theta = s1 + s2 + s3;
  // Principal stresses 9, 3 and 3 psi give a bulk stress of 15 and sqrt(36 + 36 + 0) / 3 = 2.83
  // psi.
  s.tauOct = std::sqrt((s1 - s2) * (s1 - s2) + (s1 - s3) * (s1 - s3) + (s2 - s3) * (s2 - s3)) / 3.0;
  return s;
}

std::string NoModulusMessage(double depthInLayer) {
  return "The modulus has no value at " + DoubleToText(false, depthInLayer, 3, false, false) +
         " in. in the layer: the bulk stress there is not above 0. Switch the overburden stresses on "
         "or check the layer moduli.";
}

// Keeps the state of the iteration across runs. It refers to the inputs and the engine without
// copying them, so both must outlive it. The constructor indexes by the layer number, which
// RefuseInputs must have accepted.
class Iteration {
 public:
  Iteration(const AggregateIterationInputs& in, LayeredElasticEngine& engine, std::array<double, 3> k)
      : in_(in), engine_(engine), k_(k), column_(MakePointColumn(in)) {
    layerPsi_ = in.modulusPsi[in.layer];
    // All points start from the project's modulus, which is above 0 and so can serve as the first
    // divisor of the error.
    node_.assign(column_.n, layerPsi_);
  }

  const PointColumn& Column() const { return column_; }
  double LayerPsi() const { return layerPsi_; }

  // One run; false with message set when a point has no modulus.
  bool Run(int r, AggregateRunHistory& h, std::string& message) {
    const ModulusOptions& o = in_.options;
    const bool nodeMode = o.nodeOption == 1;
    h.run = r;
    h.depthInLayer = column_.depthInLayer;
    // The starting errors lie above any limit CheckModulusOption accepts, so that the first cycle
    // takes place.
    double avgError = 999.0, maxError = 999.0;
    double previous = layerPsi_;
    int cycles = 0;
    // Both errors must meet their limits. Running out of cycles is no failure: the run still
    // returns true, with the error it reached.
    while ((avgError > o.avgErrorLimit || maxError > o.maxErrorLimit) && cycles < o.maxCycles) {
      // In node mode the layer takes the modulus of point r, otherwise the average of the previous
      // cycle.
      const double current = nodeMode ? node_[r] : previous;
      // With a ratio of 0.4, a layer modulus of 20,000 psi and a new value of 30,000 move on to
      // 24,000 only.
      layerPsi_ = o.damping ? (1.0 - o.dampingRatio) * layerPsi_ + o.dampingRatio * current : current;
      const ElasticStatus status = RunEngine(in_, column_, layerPsi_, engine_, results_);
      if (status != ElasticStatus::Ok) {
        message = ElasticRefusalMessage(PeriodName(kModulusSeason), {status, engine_.FailedItem()});
        return false;
      }
      // The cycle's values are gathered here and join the history after the last point, so a
      // refused point leaves no half-filled row.
      std::array<std::vector<double>, kQuantities> row;
      std::array<double, kQuantities> sum{}, max{};
      double modulusSum = 0.0;  // psi
      for (int i = 0; i < column_.n; ++i) {
        const PointStress s = StressAt(in_, column_, results_, i);
        const double mr = AggregateModulusPsi(k_, s.theta, s.tauOct);
        if (!(mr > 0.0) || !std::isfinite(mr)) {
          message = NoModulusMessage(column_.depthInLayer[i]);
          return false;
        }
        // The error needs the modulus of the previous cycle, so it is taken before node_ is
        // overwritten.
        const double error = std::fabs(mr - node_[i]) / node_[i] * 100.0;
        node_[i] = mr;
        modulusSum += mr;
        const double q[kQuantities] = {mr * kKsiPerPsi, error, s.theta, s.tauOct};
        for (int j = 0; j < kQuantities; ++j) {
          row[j].push_back(q[j]);
          sum[j] += q[j];
          max[j] = std::max(max[j], q[j]);
        }
      }
      for (int j = 0; j < kQuantities; ++j) {
        h.values[j].push_back(std::move(row[j]));
        h.average[j].push_back(sum[j] / column_.n);
        h.maximum[j].push_back(max[j]);
      }
      const double averageModulus = modulusSum / column_.n;
      maxError = max[kPercentError];
      // Compares the new modulus with the one this engine run used: 25,200 psi after a run at
      // 24,000 is an error of 5 percent.
      avgError = std::fabs((nodeMode ? node_[r] : averageModulus) - layerPsi_) / layerPsi_ * 100.0;
      previous = averageModulus;
      ++cycles;
    }
    h.finalAvgError = avgError;
    // This is the modulus of the last engine run, not the average computed from its stresses.
    h.finalModulusPsi = layerPsi_;
    return true;
  }

 private:
  const AggregateIterationInputs& in_;
  LayeredElasticEngine& engine_;
  std::array<double, 3> k_;
  PointColumn column_;
  double layerPsi_ = 0.0;
  std::vector<double> node_;  // psi
  std::vector<double> results_;
};

}  // namespace

AggregateIterationResult IterateAggregateModulus(const AggregateIterationInputs& in,
                                                 LayeredElasticEngine& engine,
                                                 const std::function<void(const AggregateRunHistory&)>& onRun) {
  AggregateIterationResult result;
  result.message = RefuseInputs(in);
  if (!result.message.empty()) return result;
  const AggregateKResult k = ComputeAggregateKValues(in.coefficients.data(), in.properties.data());
  if (!k.ok) {
    result.message = k.message;
    return result;
  }
  // Created only after the checks, and once for all runs, so each run continues from the moduli
  // the one before it left.
  Iteration iteration(in, engine, k.k);
  const int runs = AggregateRunCount(in);
  for (int r = 0; r < runs; ++r) {
    AggregateRunHistory history;
    // A failing run ends the whole iteration. Histories of earlier runs have already gone to the
    // callback, and result.runs tells how many there were.
    if (!iteration.Run(r, history, result.message)) return result;
    result.runs = r + 1;
    onRun(history);
  }
  result.ok = true;
  result.finalModulusPsi = iteration.LayerPsi();
  return result;
}

// Writes one run to its four sheets, which must already exist in the workbook.
void WriteAggregateRunSheets(ExcelWorkbook& book, const AggregateRunHistory& run) {
  static const char* const kShortNames[kQuantities] = {"E", "err", "theta", "toct"};
  static const char* const kHeadings[kQuantities] = {"Modulus (ksi)", "Percent Error", "Bulk Stress (psi)",
                                                     "Octahedral (psi)"};
  ExcelFormatManager formats(&book);
  ExcelCellFormat bold(&formats);
  ExcelFont font;
  font.weight = 700;
  bold.SetFont(font);
  const std::uint16_t boldXf = static_cast<std::uint16_t>(bold.GetXFIndex());
  const std::string title = "- Modulus determined at " +
                            DoubleToText(false, run.depthInLayer[run.run], 3, false, false) + " in.";
  const int n = static_cast<int>(run.depthInLayer.size());
  for (int j = 0; j < kQuantities; ++j) {
    // Run 2 with quantity 2 goes to sheet 10, named theta3, since the names count runs from 1.
    ExcelWorksheet* sheet = book.GetWorksheet(4 * run.run + j);
    if (!sheet) return;
    sheet->Rename(kShortNames[j] + std::to_string(run.run + 1));
    auto text = [&](int row, int col, const std::string& s) {
      ExcelCell* cell = sheet->GetCell(row, col);
      cell->SetString(s);
      cell->formatIndex = boldXf;
    };
    auto number = [&](int row, int col, double v) {
      if (ExcelCell* cell = sheet->GetCell(row, col)) cell->SetDouble(v);
    };
    text(0, 0, std::string(kHeadings[j]) + " " + title);
    text(1, 3, "Depth in Layer (in.)");
    text(1, 6, "Final Avg Err:");
    number(1, 8, run.finalAvgError);
    text(2, 0, "Iteration");
    text(2, 1, "Average");
    text(2, 2, "Maximum");
    for (int i = 0; i < n; ++i) {
      // Depths are rounded to 3 decimals, the results below to 5 significant digits.
      number(2, 3 + i, RoundTo(false, run.depthInLayer[i], 3));
      sheet->GetCell(2, 3 + i)->formatIndex = boldXf;
    }
    for (int k = 0; k < run.Cycles(); ++k) {
      ExcelCell* label = sheet->GetCell(3 + k, 0);
      // Later cycles are then left out of this sheet, while the other sheets are still written.
      if (!label) break;  // beyond the sheet's rows
      label->SetInteger(k + 2);
      label->formatIndex = boldXf;
      number(3 + k, 1, RoundTo(true, run.average[j][k], 5));
      number(3 + k, 2, RoundTo(true, run.maximum[j][k], 5));
      for (int i = 0; i < n; ++i) number(3 + k, 3 + i, RoundTo(true, run.values[j][k][i], 5));
    }
  }
}

AggregateIterationResult IterateAggregateModulusToWorkbook(const AggregateIterationInputs& in,
                                                           LayeredElasticEngine& engine,
                                                           const std::string& path) {
  ExcelWorkbook book;
  // The sheets are created up front, four for each run, because WriteAggregateRunSheets looks them
  // up by index.
  book.New(4 * AggregateRunCount(in));
  AggregateIterationResult result =
      IterateAggregateModulus(in, engine, [&](const AggregateRunHistory& run) { WriteAggregateRunSheets(book, run); });
  // A refused or failed iteration returns before saving, so no file is written for it.
  if (!result.ok) return result;
  if (!book.SaveAs(path.c_str())) {
    // Only the flag and the message change: the modulus and the run count stay in the result
    // although the file is missing.
    result.ok = false;
    // The error text is fetched before the workbook is closed.
    result.message = "The workbook could not be saved as " + path + ": " + book.LastError();
  }
  book.Close();
  return result;
}
