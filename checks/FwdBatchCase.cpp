/*
 * Simulates the surface deflections of a batch case and writes them as text rows. The project's
 * data is gathered once into the inputs, and the batch hook numbers a copy of them for the case it
 * runs. A run places one circular load and the sensor points, then walks the seasons or weeks,
 * putting thicknesses and moduli into the shared working members before the engine call and
 * reading the displacements from them after it. Weeks of one season reuse its set-up, so periods
 * must be visited in order.
 */
#include "checks/FwdBatchCase.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/DamageSetUp.h"
#include "engine/LayeredElastic.h"
#include "engine/OutputWork.h"

namespace {

constexpr double kPi = 3.141592654;
constexpr int kEarlySpring = 2, kLateSpring = 3;

// The periods of a case: the five seasons, the 52 weeks, or the one week
// picked on the Basic page.
std::vector<int> Periods(const OutputWork& w, int pickedSeason) {
  std::vector<int> periods;
  if (w.m_nSeasonMode == 1 && pickedSeason >= 0 && pickedSeason < 5) {
    const int s = pickedSeason;
    // The picked season is run as one calendar week, its first week plus the offset, wrapped at
    // the year's end: 50 + 4 gives week 2.
    periods.push_back((w.m_nSeasonFirstWeek[s] + w.m_nSeasonWeekOffset[s]) % 52);
    return periods;
  }
  const int n = w.m_nSeasonMode == 1 ? OutputWork::kWeeks : OutputWork::kSeasons;
  for (int i = 0; i < n; ++i) periods.push_back(i);
  return periods;
}

void SetLoadAndSensors(OutputWork& w, const FwdCaseInputs& in) {
  const double r = in.plateRadius;
  w.m_nEngLoads = 1;
  w.m_engLoadX = w.m_engLoadY = {0.0};
  w.m_engRadius = {r};
  // Kips become pounds over the plate's area: 9 kips on a 6 in. radius give 9000 / 113.1, about
  // 79.6 psi. A zero radius gives zero pressure instead of a division by zero.
  w.m_engPressure = {r > 0 ? in.loadKips * 1000.0 / (r * r * kPi) : 0.0};
  const int n = std::min(static_cast<int>(in.offsets.size()), LayeredElasticEngine::kMaxPoints);
  w.m_nEngPoints = n;
  w.m_engPointX.assign(in.offsets.begin(), in.offsets.begin() + n);
  w.m_engPointY.assign(n, 0.0);
  w.m_engPointZ.assign(n, 0.0);
  w.m_engPointLayer.assign(n, 1);
}

}  // namespace

char FwdSeparator(int exportFormat) { return exportFormat == 3 ? ',' : '\t'; }

std::string FwdBatchRow(int caseNumber, const double h[4], const double moduli[5], const double poisson[5],
                        const double* disp, int sensors, bool si, char c) {
  // Factors to inches or millimetres, ksi or MPa, and mils or micrometres.
  const double length = InchToMm(si, 1.0), modulus = PsiToKPa(si, 1.0) * 0.001, deflection = length * 1000.0;
  std::string row = CrtFormat("%d%c", caseNumber, c);
  for (int k = 0; k < 4; ++k) row += CrtFormat("%.*f%c", LengthDecimals(si), h[k] * length, c);
  for (int k = 0; k < 5; ++k) row += CrtFormat("%.4g%c", moduli[k] * modulus, c);
  for (int k = 0; k < 5; ++k) row += CrtFormat("%.2f%c", poisson[k], c);
  for (int k = 0; k < sensors; ++k) {
    // The sign is reversed, and a value smaller than 0.001 either way becomes 0. A displacement of
    // 0.01234 in. is written as -12.3, or as -313 in SI.
    double v = -(deflection * disp[k]);
    if (std::trunc(1000.0 * v) == 0) v = 0;
    row += CrtFormat("%.4g%c", RoundTo(false, v, si ? 0 : 1), c);
  }
  return row + "\n";
}

FwdCaseResult SimulateFwdBatchCase(OutputWork& w, const FwdCaseInputs& in, const ElasticStepRun& run) {
  FwdCaseResult result;
  const double saved = w.m_dMeanH[0];
  const bool weekly = w.m_nSeasonMode == 1;
  const char sep = FwdSeparator(in.exportFormat);
  SetLoadAndSensors(w, in);
  SetSeasonStructure(w, 0);
  ComputeWeeklyModuli(w);
  int previous = -1;
  const bool lifts = in.layer1Lifts > 0;
  for (const int i : Periods(w, in.pickedSeason)) {
    const int s = weekly ? std::clamp(w.m_nWeekSeason[i], 0, 4) : i;
    const int p = weekly ? std::clamp(w.m_nWeekSeason[(i + 51) % 52], 0, 4) : (i + 4) % 5;
    if (!weekly && (!w.m_bSeasonUsed[s] || !(w.m_dSeasonYears[s] > 0))) continue;
    // Layer 1 in lifts takes its equivalent thickness of every period, and
    // the structure is set up again with it. The lifts' weekly list starts
    // at Fall's first week, while i counts calendar weeks; the old case
    // indexed the list by the calendar week and only at season changes.
    if (lifts) {
      // With Fall starting at week 40, calendar week 5 takes index 17 (5 - 40 + 52). A period
      // beyond the list leaves the thickness as it stands.
      const int period = weekly ? (i - w.m_nSeasonFirstWeek[0] + 52) % 52 : i;
      if (period >= 0 && period < static_cast<int>(in.periodLiftThickness.size()))
        w.m_dMeanH[0] = in.periodLiftThickness[period];
    }
    // The first period evaluated always sets its season up.
    if (s != p || previous < 0 || lifts) {
      // A picked week can lie inside its season, where s equals p; the test on previous still gets
      // it set up.
      SetSeasonStructure(w, s);
      SetSeasonModuli(w, s);
      if (w.m_bThawSplit && s == kEarlySpring) SplitLayersAtThawDepth(w);
      if (w.m_bThawSplit && s == kLateSpring) SetSeasonStructure(w, kLateSpring);
    }
    previous = s;
    if (weekly) SetWeekAsphaltModuli(w, i);
    // Copied before the engine runs, so after a refusal these are the refused period's moduli
    // although no rows remain.
    std::copy(w.m_engE, w.m_engE + 3, result.shownE);
    w.m_engOutcome = {};
    run(w);
    if (NoteEngineRefusal(w, s, weekly ? i : -1)) {
      // A refused period leaves the case without rows.
      result.rows.clear();
      // Leaves only the loop, so layer 1's thickness is still restored below when asked.
      break;
    }
    double disp[LayeredElasticEngine::kMaxPoints] = {};
    for (int k = 0; k < w.m_nEngPoints; ++k) disp[k] = w.m_engResults[ElasticResultIndex(ElasticResultBlock::DeflZ, k)];
    result.rows.push_back(
        FwdBatchRow(in.caseIndex + 1, w.m_dMeanH, w.m_dSeasonE[s], w.m_dSeasonNu[s], disp, w.m_nEngPoints, in.si, sep));
  }
  if (in.restoreThickness) w.m_dMeanH[0] = saved;
  return result;
}

FwdCaseInputs FwdCaseInputsOf(const LayrixDocData& doc, int exportFormat, bool weekly, int pickedSeason) {
  FwdCaseInputs in;
  for (int k = 0; k < doc.FWDOffset.GetSize() && k < 10; ++k) in.offsets.push_back(doc.FWDOffset[k]);
  in.loadKips = doc.m_LWDValues.GetSize() > 10 ? doc.m_LWDValues[10] : 0.0;         // the FWD load
  in.plateRadius = doc.m_ExtraValueList9.GetSize() > 2 ? doc.m_ExtraValueList9[2] : 0.0;  // the FWD plate
  in.layer1Lifts = doc.nLifts[0];
  const DoubleArray& periods = weekly ? doc.m_ExtraValueList3 : doc.m_ExtraValueList2;
  for (int i = 0; i < periods.GetSize(); ++i) in.periodLiftThickness.push_back(periods[i]);
  in.pickedSeason = weekly ? pickedSeason : -1;
  in.restoreThickness = true;
  in.si = doc.SIUnits != 0;
  in.exportFormat = exportFormat;
  return in;
}

BatchDeflectionRun FwdBatchRun(FwdCaseInputs inputs, ElasticStepRun run) {
  return [inputs = std::move(inputs), run = std::move(run)](OutputWork& w) {
    // The captured inputs stay unchanged; each call numbers its own copy from the batch's count.
    FwdCaseInputs in = inputs;
    in.caseIndex = w.m_nBatchCycle;
    return SimulateFwdBatchCase(w, in, run).rows;
  };
}
