#include "engine/Batch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "base/Units.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kEngineeredSoil = 4;
constexpr int kUndisturbedSoil = 5;

double& Member(OutputWork& w, int i) {
  if (i < 4) return w.m_dMeanH[i];
  if (i < 8) return w.m_dHCOV[i - 4];
  if (i < 13) return w.m_dSeasonE[0][i - 8];
  return w.m_dECOV[0][i - 13];
}

const char* VariableName(int i) {
  static const char* names[4] = {"thickness", "thickness COV", "modulus", "modulus COV"};
  return names[i < 4 ? 0 : i < 8 ? 1 : i < 13 ? 2 : 3];
}

int VariableLayer(int i) { return i < 4 ? i + 1 : i < 8 ? i - 3 : i < 13 ? i - 7 : i - 12; }

// Values of variable i in the current case, given the values set for the
// variables before it: a single value where a rule fixes it, else the range.
struct Span {
  double begin, end, incr;
};

Span SpanOf(const OutputWork& w, const BatchSettings& b, const double (&current)[18], int i) {
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  const BatchRange& r = b.range[i];
  if (i >= 1 && i <= 3 && b.frostFree[i - 1]) {
    double above = 0;
    for (int k = 0; k < i; ++k) above += w.m_dMeanH[k];
    const double h = std::max(0.0, b.frostFreeDepth - above);
    return {h, h, 0};
  }
  if (i >= 8) {
    const int k = i < 13 ? i - 8 : i - 13;
    // A layer below the last one takes the values of the layer above it.
    if (k > n) {
      const double v = i < 13 ? w.m_dSeasonE[0][k - 1] : w.m_dECOV[0][k - 1];
      return {v, v, 0};
    }
    if (i < 13 && k >= 2 && !r.vary && w.m_nLayerType[k - 1] == kEngineeredSoil &&
        w.m_nLayerType[k] == kUndisturbedSoil) {
      const double v = RoundTo(true, 0.5 * w.m_dSeasonE[0][k - 1], 4);
      return {v, v, 0};
    }
  }
  if (!r.vary) return {current[i], current[i], 0};
  return {r.begin, r.end, r.incr};
}

bool PassesFilters(const OutputWork& w, const BatchSettings& b) {
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  if (b.modulusDecreasesWithDepth)
    for (int k = 0; k < n; ++k)
      if (w.m_dSeasonE[0][k] < w.m_dSeasonE[0][k + 1]) return false;
  if (b.covIncreasesWithDepth) {
    for (int k = 1; k < n; ++k)
      if (w.m_dHCOV[k] < w.m_dHCOV[k - 1]) return false;
    for (int k = 1; k <= n; ++k)
      if (w.m_dECOV[0][k] < w.m_dECOV[0][k - 1]) return false;
  }
  return true;
}

// Nested loops over the variables, outermost first; body returns false to
// stop. Each range visits Begin, Begin + Incr., ... and End exactly once.
template <class Body>
bool WalkFrom(OutputWork& w, const BatchSettings& b, const double (&current)[18], int i, Body& body) {
  if (i == BatchSettings::kVariables) return body();
  const Span s = SpanOf(w, b, current, i);
  double& m = Member(w, i);
  for (double v = s.begin; v <= s.end;) {
    m = v;
    if (!WalkFrom(w, b, current, i + 1, body)) return false;
    if (v == s.end) break;
    v = v + s.incr > s.end ? s.end : v + s.incr;
  }
  return true;
}

template <class Body>
bool WalkCases(OutputWork& w, const BatchSettings& b, Body body) {
  double current[18];
  for (int i = 0; i < 18; ++i) current[i] = Member(w, i);
  return WalkFrom(w, b, current, 0, body);
}

// Upper bound of the number of cases (before the filters), saturating.
double CaseBound(const BatchSettings& b) {
  double bound = 1;
  for (const BatchRange& r : b.range)
    if (r.vary && r.end > r.begin) bound *= std::floor((r.end - r.begin) / r.incr) + 2;
  return bound;
}

}  // namespace

std::optional<std::string> CheckBatchRanges(const BatchSettings& b) {
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const BatchRange& r = b.range[i];
    if (!r.vary) continue;
    const std::string what = CrtFormat("The batch range of the %s of layer %d", VariableName(i), VariableLayer(i));
    if (!std::isfinite(r.begin) || !std::isfinite(r.end) || !std::isfinite(r.incr))
      return what + " is not a number.";
    if (r.begin > r.end) return what + " ends below its beginning.";
    if (r.begin < r.end && !(r.incr > 0)) return what + " needs an increment greater than zero.";
  }
  if (CaseBound(b) > static_cast<double>(INT_MAX))
    return std::string("The batch has too many cases. Narrow the ranges or enlarge the increments.");
  return std::nullopt;
}

std::int64_t CountBatchCases(const OutputWork& work, const BatchSettings& b) {
  if (CheckBatchRanges(b)) return -1;
  OutputWork w = work;
  std::int64_t count = 0;
  WalkCases(w, b, [&] {
    if (PassesFilters(w, b)) ++count;
    return true;
  });
  return count;
}

BatchRunner::BatchRunner(OutputWork& work, BatchSettings settings, DamageServices services,
                         platform::CrtRandom* random, BatchDeflectionRun deflection)
    : w_(work), b_(std::move(settings)), s_(services), random_(random), deflection_(std::move(deflection)) {}

void BatchRunner::Message(const std::string& text) {
  if (s_.messages)
    s_.messages->Show({text, ""});
  else
    platform::MessageBox(text);
}

namespace {

// The members a batch changes for its runs, put back on every exit.
class BatchState {
 public:
  explicit BatchState(OutputWork& w)
      : w_(w), batch_(w.m_bBatchRun), cycle_(w.m_nBatchCycle), cycles_(w.m_nBatchCycles),
        mode_(w.m_nBatchMode), progress_(w.m_bShowProgress), rel_(w.m_bReliabilityRun),
        meanOnly_(w.m_bMeanOnlyRun), useMeans_(w.useMeans), fatigue_(w.m_FatigueModels),
        rut_(w.m_RutModels), fk_(w.m_FatigueK), fc_(w.m_FatigueC), ft_(w.m_FatigueThreshold),
        rk_(w.m_RutK), rf_(w.m_RutF), fl_(w.m_FatigueModelLayer) {}
  ~BatchState() {
    w_.m_bBatchRun = batch_;
    w_.m_nBatchCycle = cycle_;
    w_.m_nBatchCycles = cycles_;
    w_.m_nBatchMode = mode_;
    w_.m_bShowProgress = progress_;
    w_.m_bReliabilityRun = rel_;
    w_.m_bMeanOnlyRun = meanOnly_;
    w_.useMeans = useMeans_;
    w_.m_FatigueModels = fatigue_;
    w_.m_RutModels = rut_;
    w_.m_FatigueK = fk_;
    w_.m_FatigueC = fc_;
    w_.m_FatigueThreshold = ft_;
    w_.m_RutK = rk_;
    w_.m_RutF = rf_;
    w_.m_FatigueModelLayer = fl_;
    w_.m_bRunCancelled = w_.m_bAxleRunCancelled = 0;
    w_.m_bRecalculateEnabled = 1;
  }

 private:
  OutputWork& w_;
  int batch_, cycle_, cycles_, mode_, progress_, rel_, meanOnly_, useMeans_;
  std::vector<std::string> fatigue_, rut_;
  std::vector<double> fk_, fc_, ft_, rk_, rf_;
  std::vector<int> fl_;
};

}  // namespace

std::string BatchHeaderText(const OutputWork& w, const BatchSettings& b) {
  const char c = b.files.exportFormat == 3 ? ',' : '\t';
  const bool si = w.m_bSIUnits != 0;
  const char* length = si ? "mm" : "in.";
  const char* modulus = si ? "MPa" : "ksi";
  // The reliability rows of load-spectrum traffic carry no moduli, so
  // neither do the columns (nor the damage rows, which follow the same rule).
  const bool moduli = b.files.batchModulusColumns && !w.m_bLoadSpectrum;
  const int nf = static_cast<int>(w.m_FatigueModels.size());
  const int nr = static_cast<int>(w.m_RutModels.size());
  std::string t;
  switch (b.kind) {
    case 0: {
      t += "\n\n*** BATCH DATA ***\n";
      t += CrtFormat("Cycle%cLayer Thickness (%s)%c%c%c%c", c, length, c, c, c, c);
      if (moduli) t += CrtFormat("Modulus (%s)%c%c%c%c%c", modulus, c, c, c, c, c);
      t += "Damage\n";
      t += CrtFormat("No.%cH1%cH2%cH3%cH4", c, c, c, c);
      if (moduli) t += CrtFormat("%cE1%cE2%cE3%cE4%cE5%c", c, c, c, c, c, c);
      std::string damage;
      if (b.researchColumns) {
        for (int j = 1; j <= nf; ++j) damage += CrtFormat("%cDFat%d", c, j);
        for (int m = 1; m <= nr; ++m) damage += CrtFormat("%cDRut%d", c, m);
      } else {
        damage = CrtFormat("%cFatigue%cRutting", c, c);
      }
      t += damage;
      if (b.layer1Seek) t += CrtFormat("%cNewH1", c) + damage;
      t += "\n";
      break;
    }
    case 1:
      t += "\n\n\n*** BATCH DATA ***\n";
      t += CrtFormat("Cycle%cLayer Thickness (%s)%c%c%c%c", c, length, c, c, c, c);
      if (moduli) t += CrtFormat("Modulus (%s)%c%c%c%c%c", modulus, c, c, c, c, c);
      t += CrtFormat("Thickness COV (%%)%c%c%c%c", c, c, c, c);
      t += CrtFormat("Modulus COV(%%)%c%c%c%c%c", c, c, c, c, c);
      t += "Damage/Reliability\n";
      t += "No.";
      for (int k = 1; k <= 4; ++k) t += CrtFormat("%cH%d", c, k);
      if (moduli)
        for (int k = 1; k <= 5; ++k) t += CrtFormat("%cE%d", c, k);
      for (int k = 1; k <= 4; ++k) t += CrtFormat("%cHCOV%d", c, k);
      for (int k = 1; k <= 5; ++k) t += CrtFormat("%cECOV%d", c, k);
      for (int j = 1; j <= nf; ++j) t += CrtFormat("%cDFat%d%cRFat%d", c, j, c, j);
      for (int m = 1; m <= nr; ++m) t += CrtFormat("%cDRut%d%cRRut%d", c, m, c, m);
      t += "\n";
      break;
    case 2:
    case 3:
      t += b.kind == 2 ? "\n\n\nMaximum strain values for each layer are in separate files.\n"
                       : "\n\n\nStress, strain, and deflection details for each season are in separate files.\n";
      t += "Each file can be opened in Excel and assembled in one workbook using the Move or Copy Sheet command.";
      break;
    default:
      t += "\n";
      break;
  }
  return t;
}

std::string BatchDamageRow(const OutputWork& w, const BatchSettings& b) {
  const char c = b.files.exportFormat == 3 ? ',' : '\t';
  const bool si = w.m_bSIUnits != 0;
  std::string row = CrtFormat("%d", w.m_nBatchCycle + 1);
  for (int k = 0; k < 4; ++k) row += CrtFormat("%c%.*f", c, si ? 0 : 2, InchToMm(si, w.m_dMeanH[k]));
  if (b.files.batchModulusColumns && !w.m_bLoadSpectrum) {
    for (int k = 0; k < 5; ++k) row += CrtFormat("%c%.4g", c, PsiToKPa(si, w.m_dSeasonE[0][k]) * 0.001);
    row += c;  // the empty column after the moduli
  }
  auto at = [](const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; };
  if (b.researchColumns) {
    for (size_t j = 0; j < w.m_FatigueModels.size(); ++j) row += CrtFormat("%c%.2f", c, at(w.m_dFatigueDamageResult, j));
    for (size_t m = 0; m < w.m_RutModels.size(); ++m) row += CrtFormat("%c%.2f", c, at(w.m_dRutDamageResult, m));
  } else {
    row += CrtFormat("%c%.2f%c%.2f", c, at(w.m_dFatigueDamageResult, 0), c, at(w.m_dRutDamageResult, 0));
  }
  return row + "\n";
}

bool BatchRunner::Run() {
  casesRun_ = 0;
  w_.m_bRunCancelled = w_.m_bAxleRunCancelled = 0;
  if (auto error = CheckBatchRanges(b_)) {
    Message(*error);
    return false;
  }
  if (w_.m_bFileError) return false;
  if (b_.saveToFile) {
    // The data file starts anew with its header; the drivers append the rows.
    std::FILE* f = b_.files.batchPath.empty() ? nullptr : std::fopen(b_.files.batchPath.c_str(), "wb");
    const std::string header = f ? ToWindowsTextFile(BatchHeaderText(w_, b_)) : std::string();
    const bool written = f && std::fwrite(header.data(), 1, header.size(), f) == header.size();
    if (f && std::fclose(f) != 0) f = nullptr;
    if (!f || !written) {
      w_.m_bFileError = 1;
      Message(kFileInUseMessage);
      return false;
    }
  } else {
    b_.files.batchPath.clear();
  }
  const std::int64_t cases = CountBatchCases(w_, b_);
  BatchState restore(w_);
  w_.m_bBatchRun = 1;
  w_.m_nBatchMode = b_.kind;
  w_.m_nBatchCycle = 0;
  w_.m_nBatchCycles = static_cast<int>(std::max<std::int64_t>(cases, 1));
  if (b_.kind == 1) w_.m_bMeanOnlyRun = 1;
  WalkCases(w_, b_, [&] {
    if (!PassesFilters(w_, b_)) return true;
    return RunCase();
  });
  return true;
}

bool BatchRunner::RunCase() {
  const int n = std::clamp(w_.m_nStrucLayers, 1, 4);
  // Layers below the structure have no thickness.
  double savedH[4], savedCov[4];
  for (int k = 0; k < 4; ++k) {
    savedH[k] = w_.m_dMeanH[k];
    savedCov[k] = w_.m_dHCOV[k];
    if (k >= n) w_.m_dMeanH[k] = w_.m_dHCOV[k] = 0;
  }
  bool keepGoing = true;
  if (b_.kind == 4) {
    if (deflection_) deflection_(w_);
  } else {
    DamageRunner damage(w_, s_);
    if (b_.kind == 1) w_.m_bReliabilityRun = 1;
    if (w_.m_bLoadSpectrum) {
      damage.CalculateAxleDamage();
    } else {
      w_.m_bShowProgress = 1;
      damage.CalculateDamage();
    }
    const bool cancelled = w_.m_bRunCancelled || w_.m_bAxleRunCancelled;
    if (b_.kind == 0 && !cancelled && !w_.m_bFileError && !b_.files.batchPath.empty()) {
      const std::string row = ToWindowsTextFile(BatchDamageRow(w_, b_));
      std::FILE* f = std::fopen(b_.files.batchPath.c_str(), "ab");
      const bool written = f && std::fwrite(row.data(), 1, row.size(), f) == row.size();
      if (f && std::fclose(f) != 0) f = nullptr;
      if (!f || !written) {
        w_.m_bFileError = 1;
        Message(kFileInUseMessage);
        keepGoing = false;
      }
    }
    if (b_.kind == 1 && !cancelled && !w_.m_bFileError) {
      bool inside = true;
      if (b_.damageLimits) {
        const double f = w_.m_dFatigueDamageResult.empty() ? 0 : w_.m_dFatigueDamageResult[0];
        const double r = w_.m_dRutDamageResult.empty() ? 0 : w_.m_dRutDamageResult[0];
        inside = (f >= b_.minDamage || r >= b_.minDamage) && f <= b_.maxDamage && r <= b_.maxDamage;
      }
      if (inside && !MonteCarloRunner(w_, s_, b_.files, random_).Run()) keepGoing = false;
    }
  }
  for (int k = n; k < 4; ++k) {
    w_.m_dMeanH[k] = savedH[k];
    w_.m_dHCOV[k] = savedCov[k];
  }
  ++w_.m_nBatchCycle;
  ++casesRun_;
  if (s_.view) s_.view->UpdateControls(w_);
  return keepGoing && !w_.m_bRunCancelled && !w_.m_bAxleRunCancelled && !w_.m_bFileError;
}
