/*
 * Runs plate-load tests on a pavement stack through an injected layered elastic engine and
 * searches for a layer's modulus from a measured deflection. The two table functions turn the
 * project's stored inputs into tests; each test builds a five-position stack from the tested layer
 * down, then either runs the engine once or enters the search. A DeflectionRun carries the layer
 * records from test to test, so the LWD table works bottom-up and an upper layer meets the factors
 * already found below it. A refusal text set in the run ends the whole table.
 */
#include "structure/DeflectionSimulation.h"

#include <algorithm>
#include <cmath>

#include "app/MaterialFormulas.h"
#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/LayeredElastic.h"
#include "structure/AsphaltModuli.h"
#include "structure/DerivedLayerData.h"
#include "structure/LayerTypes.h"

namespace {

using LT = LayerType;

constexpr double kPi = 3.141592654;
constexpr double kFallbackThickness = 12.0;  // in., for a tested layer without thickness
// Stands for "no air temperature": AsphaltTemperature applies BELLS3 only above this value.
constexpr double kNoBells3 = -100.0;
// The FWD run fills its records with this value. LayerModuli accepts factors strictly below it, so
// each one is replaced by 1.
constexpr double kUnsetFactor = 999.0;
constexpr int kDisplacementBlock = 14;  // the vertical displacement in the engine's results
constexpr double kMinRatio = 0.1, kMaxRatio = 5.0;

// Where the stored simulation inputs live (m_LWDValues, m_ExtraValueList9,
// m_LWDInts).
constexpr int kFwdLoad = 10, kLwdLoad = 11, kRecords = 20;
// These index m_ExtraValueList9; the line above indexes m_LWDValues and the line below m_LWDInts.
constexpr int kLowAir = 0, kHighAir = 1, kFwdPlate = 2, kLwdPlate = 3;
constexpr int kFwdLayer = 1, kLwdLayer = 2, kLwdFactor = 3;

// Turns NaN and infinities into 0 so that a formula without a result does not spread into engine
// input, table values or casts to int.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

bool CoarseType(int type) { return type == LT::AggregateBase || type == LT::AggregateSubbase; }
// A range test: it depends on the numeric order of the LayerType values.
bool MoistureSensitive(int type) { return type >= LT::AggregateBase && type <= LT::UndisturbedSoil; }
int TypeOf(const LayrixDocData& d, int layer) { return d.nMat[std::clamp(layer, 0, 4)]; }

// The season whose moduli a test takes: its own, or Fall for the LWD.
int TestSeason(const DeflectionTest& t) { return t.seasonOrSaturation >= 0 ? std::min(t.seasonOrSaturation, 4) : 0; }

// The five positions below the tested surface, with the moduli before the
// asphalt handling and the temperature it last used.
struct Positions {
  // Position 0 is the tested layer. The fifth position has no thickness because the stack is
  // unbounded below.
  double E[5] = {}, nu[5] = {}, h[4] = {}, unadjusted[5] = {};
  double lastAsphaltTemp = 0;
  // The search starts from this value. Unlike unadjusted[0], it is not replaced by an asphalt
  // modulus at the test temperature.
  double documentModulus = 0;  // the tested layer's stored modulus (psi)
};

// The layer moduli of one test with field factor, moisture and resistance
// factor, in layer order.
void LayerModuli(const LayrixDocData& d, DeflectionRun& run, const DeflectionTest& t, double E[5], double nu[5],
                 double unadjusted[5]) {
  // An LWD test carries a negative saturation code instead of a season, and TestSeason then gives
  // index 0.
  const int season = TestSeason(t);
  const int level = std::clamp(d.StrucMode, 0, 2);
  const bool lwd = t.seasonOrSaturation < 0;
  // Asphalt layers leave this flag as it was; each layer from aggregate base on in the type order
  // sets it anew.
  bool coarse = true;
  for (int k = 0; k < 5; ++k) {
    E[k] = unadjusted[k] = d.m_LevelProps[level][0][season][k];
    nu[k] = d.m_LevelProps[level][1][season][k];
    // A reference, so the correction stays in the run's record. Anything outside -99..999, limits
    // and NaN included, becomes 1.
    double& factor = run.record[k][kRecordFactor];
    if (!(factor > -99 && factor < kUnsetFactor)) factor = 1.0;
    if (lwd) {
      run.record[k][kRecordModulus] = E[k] * 0.001;
      const int type = d.nMat[k];
      double offset = 0;
      if (k == t.layer) {
        // The tested layer takes its offset from the code: -5 gives (-5 + 3) x 0.1 = -0.2. Layers
        // above it keep 0, as they are not part of the stack.
        offset = MoistureSensitive(type) ? (t.seasonOrSaturation + 3) * 0.1 : 0.0;
        // Stores the offset in the code's 10 % steps, because BackCalculate reads it from the
        // record and must use the same one as this first stack.
        if (t.backCalculate) run.record[k][kRecordSaturation] = offset * 100;
      } else if (k > t.layer) {
        // Layers below the tested one use their own stored percentage, so 10 becomes 0.1.
        offset = run.record[k][kRecordSaturation] * 0.01;
      }
      if (type >= LT::AggregateBase) coarse = CoarseType(type);
      E[k] = MoistureAdjustedModulus(E[k], offset, coarse);
    }
    // A layer being back-calculated searches for its own factor, so its
    // stack starts without the factor an earlier run left: with it, the
    // first pass already meets the measured deflection, the search stops at
    // the stored modulus with a ratio of 1.00, and every other run of the
    // same inputs gives another answer. Every later pass sets the layer to
    // the moisture-adjusted trial modulus times the resistance factor alone,
    // and the first pass now does the same. The layers below keep this run's
    // factors; a forward-simulated layer keeps its stored one.
    const bool searched = t.backCalculate && k == t.layer;
    E[k] *= (searched ? 1.0 : factor) * run.resistanceFactor;
  }
}

// The lifts of the top asphalt layer as one thickness in terms of its bottom
// lift, at the asphalt temperature T.
double LiftEquivalentThickness(const LayrixDocData& d, int layer, double T) {
  // nLifts holds the index of the last lift, so 0 means a single lift and 2 means three.
  const int last = std::clamp(d.nLifts[std::clamp(layer, 0, 2)], 0, 3);
  double c[16], e[4] = {}, nu[4] = {}, h[4] = {};
  MixEquationCoefficients(d, c);
  for (int i = 0; i <= last; ++i) {
    h[i] = d.HMALifts[i];
    MixModulusAndPoisson(T, d.m_MixRecord[i], c, e[i], nu[i]);
  }
  // A thickness without a number becomes 0, which BuildPositions then replaces with the fallback
  // thickness.
  return Finite(EquivalentThickness(last, h, e, nu, false));
}

// Without BELLS3 the entered asphalt temperature holds at every depth, and the depth argument has
// no effect.
double AsphaltTemperature(const DeflectionTest& t, double depth) {
  return t.airTemp > kNoBells3 ? Bells3Temperature(t.asphaltTemp, depth, t.airTemp, t.hour) : t.asphaltTemp;
}

// The layers from the tested one down, asphalt at its
// temperature, and the tested layer's thickness.
Positions BuildPositions(const LayrixDocData& d, DeflectionRun& run, const DeflectionTest& t) {
  double E[5], nu[5], unadjusted[5];
  LayerModuli(d, run, t, E, nu, unadjusted);
  Positions p;
  const int L = t.layer;
  p.documentModulus = unadjusted[L];
  // Positions beyond the last layer repeat its moduli with thickness 0. With HMALayers 3 and layer
  // 1 tested, the positions take layers 1, 2, 3, 3, 3.
  const int lastReal = std::clamp(d.HMALayers - L, 0, 4);
  for (int q = 0; q < 5; ++q) {
    const int k = q <= lastReal ? q + L : lastReal + L;
    p.E[q] = E[k], p.nu[q] = nu[k], p.unadjusted[q] = unadjusted[k];
    if (q < 4) p.h[q] = q <= lastReal && k < 4 ? d.H[k] : 0.0;
  }

  // At level 2 the stored moduli stand as LayerModuli left them, and lastAsphaltTemp stays 0.
  const bool mixLevel = d.StrucMode < 2;
  double equivalent = 0;
  bool haveEquivalent = false;
  // The lifts are merged at the temperature a third of the way into the whole layer. The result is
  // held back until the loop below has finished, since that loop needs the real thickness for its
  // depths.
  if (mixLevel && IsAsphaltType(TypeOf(d, L)) && L == 0 && d.nLifts[0] > 0) {
    const double T = AsphaltTemperature(t, p.h[0] / 3);
    p.lastAsphaltTemp = T;
    equivalent = LiftEquivalentThickness(d, L, T);
    haveEquivalent = true;
  }
  if (mixLevel) {
    double c[16];
    MixEquationCoefficients(d, c);
    double above = 0;
    for (int k = L; k <= std::min(d.m_LastAsphaltLayer, 3); ++k) {
      const int q = k - L;
      // The depth is a third into the layer, counted from the tested surface: layers of 3 and 6
      // in. give 3/3 = 1 in. and 6/3 + 3 = 5 in.
      const double T = AsphaltTemperature(t, (q < 4 ? p.h[q] : 0) / 3 + above);
      if (q < 4) above += p.h[q];
      p.lastAsphaltTemp = T;
      double e = 0, v = 0;
      MixModulusAndPoisson(T, d.m_MixRecord[AsphaltMixRecord(d, k)], c, e, v);
      // Old HMA uses the deflection-test modulus only at level 1 with modulus source 1; otherwise
      // its mix modulus is shifted.
      if (d.nMat[k] == LT::OldHma) {
        e = d.m_ModulusSource == 1 && d.StrucMode == 1 ? DeflectionTestModulus(d, T)
                                                       : ApplyModulusTempShift(true, e, 77.0);
      }
      // Both arrays take the modulus at temperature, so the reported results[0] is this value and
      // not the stored one.
      p.E[q] = p.unadjusted[q] = Finite(e);
      p.nu[q] = Finite(v);
    }
  }
  if (haveEquivalent) p.h[0] = equivalent;
  // The negated test also catches NaN. Layer 4 ends up here each time, because no thickness is
  // read for it.
  if (!(p.h[0] > 0)) p.h[0] = kFallbackThickness;
  return p;
}

// One simulation; false, with run.refusal set, when the engine refused it.
bool RunEngine(const Positions& p, const DeflectionTest& t, int points, const DeflectionEngine& engine,
               double* deflections, DeflectionRun& run) {
  DeflectionStack s;
  std::copy(p.E, p.E + 5, s.E);
  std::copy(p.h, p.h + 4, s.h);
  std::copy(p.nu, p.nu + 5, s.nu);
  s.radius = t.plateRadius;
  // Kips to psi over the plate area: 9 kips on a 6 in. radius give 9000 / 113.1, about 79.6 psi.
  // The radius must be above 0, which SimulateDeflectionTest checks first.
  s.pressure = 1000 * t.load / (t.plateRadius * t.plateRadius * kPi);
  s.points = points;
  // Points into the test's own vector, so the stack is valid only as long as the test is.
  s.offsets = t.offsets.data();
  std::fill(deflections, deflections + points, 0.0);
  const ElasticOutcome outcome = engine(s, deflections);
  if (outcome.Refused()) {
    std::fill(deflections, deflections + points, 0.0);
    // This text is how the table functions tell a refusal from a test that returned false for its
    // inputs.
    run.refusal = ElasticRefusalMessage(PeriodName(TestSeason(t)), outcome);
    return false;
  }
  for (int j = 0; j < points; ++j) deflections[j] = Finite(deflections[j]);
  return true;
}

// Writes the failure to the run and straight into the project. The arrays are padded first because
// the indices reach 39: layer 2 uses 29 for the factor and 31 for the modulus.
void MarkOutOfRange(LayrixDocData& d, DeflectionRun& run, int L, double* results) {
  run.modulusOutOfRange = true;
  run.record[L][kRecordFactor] = 1.0;
  run.record[L][kRecordModulus] = kModulusOutOfRange;
  EnsureDeflectionInputs(d);
  d.m_LWDValues[kRecords + 1 + 4 * L] = 1.0;
  d.m_LWDValues[kRecords + 3 + 4 * L] = kModulusOutOfRange;
  results[1] = kModulusOutOfRange;
}

// Back-calculation: the trial modulus moves by 100 psi per mil until the prediction
// meets the measured deflection. False when the engine refused a trial.
bool BackCalculate(LayrixDocData& d, DeflectionRun& run, const DeflectionTest& t, Positions& p, double* results,
                   const DeflectionEngine& engine) {
  const int L = t.layer;
  const double offset = run.record[L][kRecordSaturation] * 0.01;
  const double measured = run.record[L][kRecordDeflection];
  const bool coarse = CoarseType(TypeOf(d, L));
  double trial = p.documentModulus;
  double predicted = 0;
  bool positive = trial > 0;
  // The first pass runs the stack as BuildPositions made it; later passes change only the top
  // position's modulus.
  for (int pass = 0; positive && pass < kMaxBackCalculationPasses; ++pass) {
    if (!RunEngine(p, t, 1, engine, &predicted, run)) return false;
    const double diff = predicted - measured;
    // Too large a prediction means too soft a layer, so the trial rises: 12 mils against a
    // measured 10 adds 200 psi. This comes before the tolerance test, so the accepted trial
    // includes a last step of at most about 10 psi.
    trial += 100 * diff;
    // A trial at or below 0 ends the search and makes the ratio 0, which falls outside the
    // accepted range.
    positive = trial > 0;
    p.E[0] = MoistureAdjustedModulus(trial, offset, coarse) * run.resistanceFactor;
    if (std::fabs(diff) <= 0.1) break;
  }
  results[0] = p.unadjusted[0] * 0.001;
  results[2] = predicted;
  // The factor compares the trial with the modulus before moisture and resistance: 15000 over
  // 12000 psi gives 1.25. Using up the passes is no failure in itself; this ratio decides.
  const double ratio = positive && p.unadjusted[0] > 0 ? RoundTo(false, trial / p.unadjusted[0], 2) : 0.0;
  if (ratio >= kMinRatio && ratio <= kMaxRatio) {
    run.record[L][kRecordFactor] = ratio;
    run.record[L][kRecordModulus] = trial * 0.001;
    results[1] = MoistureAdjustedModulus(trial * 0.001, offset, coarse) * run.resistanceFactor;
  } else {
    MarkOutOfRange(d, run, L, results);
  }
  // An out-of-range modulus still counts as a completed test; only an engine refusal returns
  // false.
  return true;
}

// Only grows the array: entries already stored keep their values.
void SetArraySize(DoubleArray& a, int size, const double* defaults) {
  for (int i = a.GetSize(); i < size; ++i) a.SetAtGrow(i, defaults[i]);
}

}  // namespace

DeflectionEngine LayeredElasticDeflections() {
  return [](const DeflectionStack& s, double* deflections) {
    // The buffer is kept between calls to avoid allocating it each time, so it must be cleared
    // before every run.
    static thread_local std::vector<double> results(LayeredElasticEngine::kResultSize);
    const int points = std::clamp(s.points, 0, LayeredElasticEngine::kMaxPoints);
    const double option[3] = {1, 1, 1};
    const double zero = 0;
    int layer[LayeredElasticEngine::kMaxPoints];
    double x[LayeredElasticEngine::kMaxPoints] = {}, z[LayeredElasticEngine::kMaxPoints] = {};
    std::fill(layer, layer + points, 1);
    ElasticInput in;
    in.E = s.E, in.h = s.h, in.nu = s.nu, in.option = option;
    // The input holds addresses of locals and of the caller's stack, so it must not outlive this
    // call.
    in.loadCount = 1, in.pressure = &s.pressure, in.radius = &s.radius, in.loadX = &zero, in.loadY = &zero;
    in.pointCount = points, in.pointLayer = layer, in.pointX = x, in.pointY = s.offsets, in.pointZ = z;
    in.slotMode = 0;
    double critH[5], critV[5];
    std::fill(results.begin(), results.end(), 0.0);
    LayeredElasticEngine& engine = LayeredElasticEngine::Shared();
    const ElasticStatus status = engine.Run(in, results.data(), critH, critV);
    for (int j = 0; j < points; ++j)
      deflections[j] = -1000 * results[kDisplacementBlock * LayeredElasticEngine::kMaxPoints + j];
    // The failed item is asked for only after a failure; -1 means there is none.
    return ElasticOutcome{status, status == ElasticStatus::Ok ? -1 : engine.FailedItem()};
  };
}

// Truncation drops part steps toward 0: 15 % gives -2, the code for +10 %, and -19 % gives -4, the
// code for -10 %.
int SaturationCode(double offsetPercent) {
  return -3 - static_cast<int>(std::trunc(-0.1 * Finite(offsetPercent)));
}

// Must run before the fixed indices into these arrays are used. Calling it again changes nothing.
void EnsureDeflectionInputs(LayrixDocData& d) {
  LayrixDocData fresh;
  SetArraySize(d.m_LWDValues, 40, &fresh.m_LWDValues[0]);
  SetArraySize(d.m_ExtraValueList9, 4, &fresh.m_ExtraValueList9[0]);
  for (int i = d.m_LWDInts.GetSize(); i < 4; ++i) d.m_LWDInts.SetAtGrow(i, fresh.m_LWDInts[i]);
  d.m_LWDInts[kLwdLayer] = std::clamp(d.m_LWDInts[kLwdLayer], 0, std::clamp(d.HMALayers, 0, 4));
  d.m_LWDInts[kFwdLayer] = std::clamp(d.m_LWDInts[kFwdLayer], 0, std::clamp(d.HMALayers, 0, 4));
}

bool SimulateDeflectionTest(LayrixDocData& d, DeflectionRun& run, const DeflectionTest& test, double* results,
                            const DeflectionEngine& engine) {
  DeflectionTest t = test;
  t.layer = std::clamp(t.layer, 0, 4);
  t.seasonOrSaturation = std::clamp(t.seasonOrSaturation, -5, 4);
  // Never reads past the offsets given or beyond the engine's point limit.
  const int points = std::clamp(std::min(t.points, static_cast<int>(t.offsets.size())), 0,
                                static_cast<int>(LayeredElasticEngine::kMaxPoints));
  // Clears by the caller's own point count, which sets the size of the caller's buffer, not by the
  // reduced count.
  std::fill(results, results + std::max(test.points, 0) + 2, 0.0);
  // Returns without a refusal text, so a table keeps a row of zeros here and goes on.
  if (!(t.plateRadius > 0) || !std::isfinite(t.load)) return false;

  Positions p = BuildPositions(d, run, t);
  if (t.backCalculate) {
    if (BackCalculate(d, run, t, p, results, engine)) return true;
    std::fill(results, results + std::max(test.points, 0) + 2, 0.0);
    return false;
  }
  if (!RunEngine(p, t, points, engine, results + 2, run)) return false;
  results[0] = p.unadjusted[0] * 0.001;
  // The field modulus uses the offset in the layer record, not the test's saturation code.
  if (t.seasonOrSaturation < 0) {
    const int L = t.layer;
    results[1] = MoistureAdjustedModulus(results[0], run.record[L][kRecordSaturation] * 0.01,
                                         CoarseType(TypeOf(d, L))) *
                 run.record[L][kRecordFactor] * run.resistanceFactor;
  } else {
    results[1] = p.lastAsphaltTemp;
  }
  for (int j = 0; j < 2; ++j) results[j] = Finite(results[j]);
  return true;
}

namespace {

// Lows and highs of 50 and 80 give 65.
double PreviousDayMeanAir(const LayrixDocData& d, bool bells3) {
  return bells3 ? (d.m_ExtraValueList9[kLowAir] + d.m_ExtraValueList9[kHighAir]) * 0.5 : kNoBells3;
}

// Hour and temperature are stored in pairs, so layers 0..4 occupy entries 0..9, just below the FWD
// load at 10.
DeflectionTest LayerTest(const LayrixDocData& d, int layer, double airTemp) {
  DeflectionTest t;
  t.layer = layer;
  t.asphaltTemp = d.m_LWDValues[2 * layer + 1];
  t.hour = d.m_LWDValues[2 * layer];
  t.airTemp = airTemp;
  return t;
}

}  // namespace

FwdOutcome SimulateFwdRows(LayrixDocData& d, const DeflectionEngine& engine) {
  EnsureDeflectionInputs(d);
  DeflectionRun run;
  // The run's records start unset, so stored LWD factors have no influence on the FWD table.
  for (auto& r : run.record) std::fill(r, r + 4, kUnsetFactor);
  const double air = PreviousDayMeanAir(d, d.FWD_BELLS3);
  FwdOutcome out;
  const int last = std::clamp(d.HMALayers, 0, 4);
  for (int i = 0; i <= last; ++i) {
    DeflectionTest t = LayerTest(d, i, air);
    t.seasonOrSaturation = std::clamp(d.m_ExtraInt22, 0, 4);
    t.load = d.m_LWDValues[kFwdLoad];
    t.plateRadius = d.m_ExtraValueList9[kFwdPlate];
    t.offsets.assign(d.FWDOffset.begin(), d.FWDOffset.end());
    t.points = static_cast<int>(t.offsets.size());
    std::vector<double> row(t.points + 2, 0.0);
    SimulateDeflectionTest(d, run, t, row.data(), engine);
    // Rows already computed are dropped as well, so the caller gets either the full table or none.
    if (!run.refusal.empty()) return {{}, run.refusal};
    out.rows.push_back(std::move(row));
  }
  return out;
}

namespace {

LwdOutcome Refused(const DeflectionRun& run) {
  LwdOutcome out;
  out.refusal = run.refusal;
  return out;
}

}  // namespace

LwdOutcome SimulateLwdRows(LayrixDocData& d, const LwdOptions& options, const DeflectionEngine& engine) {
  EnsureDeflectionInputs(d);
  DeflectionRun run;
  run.resistanceFactor = options.resistanceFactor;
  for (int k = 0; k < 5; ++k)
    for (int v = 0; v < 4; ++v) run.record[k][v] = d.m_LWDValues[kRecords + 4 * k + v];
  const double air = PreviousDayMeanAir(d, options.bells3);
  const int last = std::clamp(d.HMALayers, 0, 4);
  LwdOutcome out;
  out.rows.assign(last + 1, std::vector<double>(8, 0.0));
  auto lwdTest = [&](int layer) {
    DeflectionTest t = LayerTest(d, layer, air);
    t.load = d.m_LWDValues[kLwdLoad];
    t.plateRadius = d.m_ExtraValueList9[kLwdPlate];
    return t;
  };
  // Bottom-up, because testing a layer uses the factors of the layers beneath it, and these must
  // be found first.
  for (int L = last; L >= 0; --L) {
    DeflectionTest t = lwdTest(L);
    t.backCalculate = run.record[L][kRecordDeflection] > 0;
    t.seasonOrSaturation = SaturationCode(run.record[L][kRecordSaturation]);
    // Room for the two moduli and the one deflection of a test with the default single point.
    double buffer[3];
    SimulateDeflectionTest(d, run, t, buffer, engine);
    if (!run.refusal.empty()) return Refused(run);
    out.rows[L][0] = buffer[0];
    out.rows[L][1] = buffer[1];
  }
  // The records as the back-calculations left them go into the project once
  // the whole run has gone through (the study works on the run's copies).
  double records[5][4];
  // The study calls LayerModuli, which rewrites the record moduli, so the records are saved before
  // it starts.
  std::copy(&run.record[0][0], &run.record[0][0] + 20, &records[0][0]);
  const int study = std::clamp(d.m_LWDInts[kLwdLayer], 0, last);
  for (int s = 0; s < 5; ++s) {
    DeflectionTest t = lwdTest(study);
    // Steps 0..4 become codes -5..-1, that is -20 to +20 %, and fill columns 2..6. The test does
    // not back-calculate, so it uses the factor just found.
    t.seasonOrSaturation = s - 5;
    double buffer[3];
    SimulateDeflectionTest(d, run, t, buffer, engine);
    if (!run.refusal.empty()) return Refused(run);
    out.rows[study][2 + s] = buffer[2];
  }
  for (int k = 0; k < 5; ++k)
    for (int v = 0; v < 4; ++v) {
      // A failed back-calculation already wrote its record into the project.
      d.m_LWDValues[kRecords + 4 * k + v] = records[k][v];
    }
  // Kept as an integer in thousandths: 0.5 is stored as 500.
  d.m_LWDInts[kLwdFactor] = static_cast<int>(std::trunc(Finite(options.resistanceFactor) * 1000));
  out.modulusOutOfRange = run.modulusOutOfRange;
  return out;
}
