#include "engine/SelectedAxle.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/Damage.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasStress.h"
#include "engine/LayeredElastic.h"

namespace {

constexpr int kPowers[5] = {1, 3, 9, 27, 81};

bool Unbound(int type) { return type >= 2 && type <= 5; }

// The week a weekly run simulates for a season: its first week plus the
// chosen offset.
int RepresentativeWeek(const OutputWork& w, int season) {
  return ((w.m_nSeasonFirstWeek[season] + w.m_nSeasonWeekOffset[season]) % 52 + 52) % 52;
}

constexpr int kDualTridem = 2, kSingleTridem = 6;

}  // namespace

PlanPoint LoadPositionPoint(const OutputWork& w, int axleEntry, int kind) {
  // The wheel and axle spacings the loads take: the ESAL axle's under ESAL
  // traffic (whose list holds the custom axle's type or the truck's), else
  // the entry's own. The inner axle is that of the entry's wheels, so the
  // truck is loaded under its one wheel whatever custom axle came before it.
  const int entry = std::clamp(axleEntry, 0, OutputWork::kAxleEntries - 1);
  const bool esal = !w.m_AxleList.empty() && w.m_AxleList[0] < 8;
  const int scale = esal ? OutputWork::kEsalEntry : entry;
  const double innerAxleY = entry == kDualTridem || entry == kSingleTridem ? 1.0 : 0.0;
  static constexpr double kAcross[6] = {0, 0.5, 0, 0.5, 0, 0.5};
  static constexpr double kAlong[6] = {0, 0, 0.5, 0.5, 1, 1};
  const int k = kind >= 0 && kind < 6 ? kind : 0;
  return {kAcross[k] * w.m_dAxleScaleX[scale], (innerAxleY + kAlong[k]) * w.m_dAxleScaleY[scale]};
}

int SelectedAxleRunner::Base3Digit(int code, int p) {
  if (code < 0 || p < 0 || p > 4) return 0;
  return (code / kPowers[p]) % 3;
}

SelectedAxleRunner::SelectedAxleRunner(OutputWork& work, SelectedAxleOptions options, DamageServices services)
    : w_(work), o_(options), s_(Resolved(services)) {}

bool SelectedAxleRunner::RunStep(int season, int week) {
  ++engineCalls_;
  RunElasticStep(*s_.engine, w_, 1);
  refused_ = NoteEngineRefusal(w_, season, week);
  return !refused_;
}

void SelectedAxleRunner::Run(const SelectedAxleResult* shown) {
  r_ = SelectedAxleResult{};
  refused_ = false;
  w_.m_strRunRefused.clear();
  if (o_.writeAxleDetails) w_.m_bShowProgress = 1;
  // A run that stops after one season (a week changed on the output page)
  // leaves the other seasons' columns as they were shown.
  const bool weekly = w_.m_nSeasonMode != 0;
  const bool oneSeason = !w_.m_bShowProgress && (w_.m_bOneSeason || (weekly && w_.m_nCriticalSeason >= 0));
  if (oneSeason && shown)
    for (int s = 0; s < 5; ++s) std::copy(std::begin(shown->text[s]), std::end(shown->text[s]), r_.text[s]);
  const int savedSelected = w_.m_bSelectedAxleRun;
  w_.m_bSelectedAxleRun = 1;
  const int items = static_cast<int>(w_.m_AxleList.size());
  const int item = std::clamp(w_.m_nTrafficItem, 0, std::max(0, items - 1));
  const int entry = items == 0 ? OutputWork::kEsalEntry : w_.m_AxleList[item];
  ComputeWeeklyModuli(w_);

  if (!weekly) {
    for (int s = 0; s < 5 && !refused_; ++s) {
      if (!(w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0)) continue;
      Simulate(s, s, -1, entry);
      if (oneSeason) break;
    }
  } else if (w_.m_bShowProgress) {
    for (int wk = 0; wk < 52 && !refused_; ++wk) Simulate(wk, std::clamp(w_.m_nWeekSeason[wk], 0, 4), wk, entry);
  } else {
    // One representative week per season: the season's first week plus its
    // chosen offset; only the changed season's when one is named.
    const int first = w_.m_nCriticalSeason >= 0 ? std::min(w_.m_nCriticalSeason, 4) : 0;
    for (int s = first; s < 5 && !refused_; ++s) {
      const int wk = RepresentativeWeek(w_, s);
      Simulate(wk, s, wk, entry);
      if (oneSeason) break;
    }
  }
  w_.m_nCriticalSeason = -1;
  w_.m_bSelectedAxleRun = savedSelected;
  if (refused_) {
    // No response of a refused simulation is shown.
    r_ = SelectedAxleResult{};
    w_.m_bShowProgress = 0;
    return;
  }
  if (s_.observer) s_.observer->UpdateControls(w_);
  if (o_.writeAxleDetails) {
    w_.m_bShowProgress = 0;
    // The standard-axle pass writes the strains and allowed repetitions the
    // details report reads. On a load spectrum it adds no damage, but run
    // plainly its end would turn the totals into damage and the season sums
    // into shares a second time, when they already are the design's damage
    // and shares: each export would change the design's damage and life.
    // So on a load spectrum the pass runs with m_bAxleResultsDone set, which
    // skips that conversion and leaves it formatting the design's own
    // totals. Under ESAL traffic the pass computes the damage afresh and
    // runs plainly.
    if (w_.m_bLoadSpectrum) w_.m_bAxleResultsDone = 1;
    DamageRunner(w_, s_).CalculateDamage();
    // Cleared also after a refused pass, which ends before clearing it: a
    // later run must add its damage.
    w_.m_bAxleResultsDone = 0;
  }
  w_.m_bShowProgress = 0;
  if (s_.observer) s_.observer->UpdateControls(w_);
}

void SelectedAxleRunner::Simulate(int step, int season, int week, int entry) {
  const int s = season;
  SetSeasonStructure(w_, s);
  SetEvaluationPoints(w_, entry);
  SetLoadRadius(w_, std::clamp(w_.m_nTrafficItem, 0, std::max(0, static_cast<int>(w_.m_dLoadRadius.size()) - 1)));
  if (w_.m_nResultView >= 4) {
    SimulateBaseCompression(step, s, week, entry);
    return;
  }
  const int rows = std::clamp(w_.m_nEngPoints, 0, 4);
  r_.rows = rows;
  // One point per row, in the row's layer, at the top, middle or bottom (or
  // at the chosen percentage of the layer's thickness).
  const PlanPoint plan = LoadPositionPoint(w_, entry, w_.m_nSelPointBlock);
  double top = 0;
  for (int k = 0; k < rows; ++k) {
    const double h = k < 4 ? w_.m_engH[k] : 0;
    const double f = w_.m_bOutputZPct ? w_.m_nZPct[k] * 0.01
                                      : 0.5 * Base3Digit(w_.m_nSelLocationCode[k], w_.m_nSelLocationDigit[k]);
    w_.m_engPointX[k] = plan.x;
    w_.m_engPointY[k] = plan.y;
    w_.m_engPointZ[k] = top + f * h;
    w_.m_engPointLayer[k] = k + 1;
    r_.depth[k] = w_.m_engPointZ[k];
    top += h;
  }
  if (rows > 0) {
    r_.x = w_.m_engPointX[0];
    r_.y = w_.m_engPointY[0];
  }
  SetSeasonModuli(w_, s);
  ApplyThawSplit(w_, s);
  if (week >= 0) SetWeekAsphaltModuli(w_, week);

  if (!RunStep(s, week)) return;
  r_.simulated[step] = true;

  const bool si = w_.m_bSIUnits != 0;
  auto at = [&](ElasticResultBlock b, int i) { return w_.m_engResults[ElasticResultIndex(b, i)]; };
  std::string* text = ShownTexts(season, week);
  for (int k = 0; k < rows; ++k) {
    const int layer = std::clamp(w_.m_engPointLayer[k] - 1, 0, 4);
    const int type = w_.m_nLayerType[layer];
    double ob[3] = {};
    if (w_.m_bOverburden && k > 0 && type > 1) {
      double depth = 0;
      const int pos = w_.m_bOutputZPct ? w_.m_nZPct[k]
                                        : Base3Digit(w_.m_nSelLocationCode[k], w_.m_nSelLocationDigit[k]);
      OverburdenStresses(w_.m_dDesignH, o_.unitWeight, o_.k0, k, pos, depth, ob[0], ob[1], ob[2],
                         w_.m_bOutputZPct != 0);
    }
    double q[13];
    q[0] = at(ElasticResultBlock::SigmaX, k) + ob[0];
    q[1] = at(ElasticResultBlock::SigmaY, k) + ob[1];
    q[2] = at(ElasticResultBlock::SigmaZ, k) + ob[2];
    q[6] = at(ElasticResultBlock::TauXY, k);
    q[7] = at(ElasticResultBlock::TauXZ, k);
    q[8] = at(ElasticResultBlock::TauYZ, k);
    PrincipalStresses(0, q[0], q[1], q[2], q[6], q[7], q[8], q[3], q[4], q[5]);
    for (int i = 0; i < 9; ++i) q[i] = PsiToKPa(si, q[i]);
    q[9] = at(ElasticResultBlock::EpsilonX, k) * 1e6;
    q[10] = at(ElasticResultBlock::EpsilonY, k) * 1e6;
    q[11] = at(ElasticResultBlock::EpsilonZ, k) * 1e6;
    q[12] = -1000 * InchToMm(si, at(ElasticResultBlock::DeflZ, k));

    // The text of the row's chosen quantity, from the unclamped value.
    const int kind = std::clamp(w_.m_nSelLocationDigit[k], 0, 4);
    const int comp = Base3Digit(o_.directionCode[k], kind);
    double shown;
    switch (kind) {
      case 0: shown = q[comp]; break;
      case 1: shown = q[6 + comp]; break;
      case 2: shown = q[9 + comp]; break;
      case 3: {
        const ElasticResultBlock b[3] = {ElasticResultBlock::DeflX, ElasticResultBlock::DeflY,
                                         ElasticResultBlock::DeflZ};
        shown = -1000 * InchToMm(si, at(b[comp], k));
        break;
      }
      default: shown = q[3 + comp]; break;
    }
    const bool unboundOb = w_.m_bOverburden && Unbound(type);
    if (text)
      text[k] = (kind == 0 && unboundOb && shown < 0) ? std::string("0")
                                                      : DoubleToText(true, shown, 4, std::fabs(shown) < 1, false);

    if (unboundOb)
      for (int i = 0; i < 6; ++i) q[i] = std::max(q[i], 0.0);
    for (int i = 0; i < 13; ++i) {
      if (std::fabs(q[i]) < 0.001) q[i] = 0;
      r_.response[i][step][k] = q[i];
    }
  }
}

void SelectedAxleRunner::SimulateBaseCompression(int step, int season, int week, int entry) {
  // Three points at the picked load position: the top and the bottom of the
  // first layer under the asphalt, and 12 in. below that top.
  constexpr double kAboveInterface = 0.01;
  const int d = std::clamp(w_.m_nDeflLayer1, 0, 3);
  SetSeasonModuli(w_, season);
  ApplyThawSplit(w_, season);
  if (week >= 0) SetWeekAsphaltModuli(w_, week);

  double z0 = 0;
  for (int k = 0; k < d; ++k) z0 += w_.m_engH[k];
  const double z[3] = {z0, std::max(z0, z0 + w_.m_engH[d] - kAboveInterface), z0 + kBaseCompressionStrainDepth};
  const double savedOption[3] = {w_.m_engOption[0], w_.m_engOption[1], w_.m_engOption[2]};
  int layer[3];
  for (int k = 0; k < 3; ++k) layer[k] = EngineLayerHolding(z[k]);
  const PlanPoint plan = LoadPositionPoint(w_, entry, w_.m_nSelPointBlock);
  w_.m_nEngPoints = 3;
  w_.m_engPointX.assign(3, plan.x);
  w_.m_engPointY.assign(3, plan.y);
  w_.m_engPointZ.assign(z, z + 3);
  w_.m_engPointLayer.assign(layer, layer + 3);
  r_.rows = 3;
  for (int k = 0; k < 3; ++k) r_.depth[k] = z[k];
  r_.x = plan.x;
  r_.y = plan.y;

  const bool ran = RunStep(season, week);
  std::copy(savedOption, savedOption + 3, w_.m_engOption);
  if (!ran) return;
  r_.simulated[step] = true;

  // The deflection below the layer: at its bottom, or at the strain point
  // when that point lies in the same layer.
  const bool si = w_.m_bSIUnits != 0;
  auto deflection = [&](int k) {
    return -1000 * InchToMm(si, w_.m_engResults[ElasticResultIndex(ElasticResultBlock::DeflZ, k)]);
  };
  const int lower = w_.m_nDeflLayer1 == w_.m_nDeflLayer2 ? 2 : 1;
  const double top = deflection(0);
  const double below = deflection(lower);
  const double strain = w_.m_engResults[ElasticResultIndex(ElasticResultBlock::EpsilonZ, 2)] * 1e6;
  const double shown[4] = {top, top - below, below, strain};
  // The engine's semi-infinite bottom layer is evaluated at the surface
  // only: a point that falls there has no value.
  const bool computed[4] = {true, layer[lower] < 5, layer[lower] < 5, layer[2] < 5};
  std::string* text = ShownTexts(season, week);
  for (int r = 0; r < 4; ++r) {
    r_.baseCompression[step][r] = computed[r] ? shown[r] : 0;
    if (text) text[r] = computed[r] ? DoubleToText(true, shown[r], 4, std::fabs(shown[r]) < 1, false) : "";
  }
}

std::string* SelectedAxleRunner::ShownTexts(int season, int week) {
  if (week >= 0 && week != RepresentativeWeek(w_, season)) return nullptr;
  std::string* column = r_.text[season];
  std::fill(column, column + 4, std::string());
  return column;
}

int SelectedAxleRunner::EngineLayerHolding(double depth) {
  // The stack repeats the last structural layer in layers of no thickness
  // above the semi-infinite fifth. A point below the last layer with a
  // thickness is given room in the first of those copies: the material is
  // the same on both sides, so the response is that of the deep layer. The
  // copy's interface below is made fully bonded for the run.
  double bottom = 0;
  int lastThick = -1;
  for (int L = 0; L < 4; ++L) {
    if (w_.m_engH[L] <= 0) continue;
    lastThick = L;
    bottom += w_.m_engH[L];
    if (depth < bottom) return L + 1;
  }
  const int copy = lastThick + 1;
  if (copy > 3) return 5;
  constexpr double kRoomBelowPoint = 1.0;
  w_.m_engH[copy] = std::max(w_.m_engH[copy], depth - bottom + kRoomBelowPoint);
  const bool interfaceFactors = w_.m_engOption[0] != 0 && w_.m_engOption[1] != 0;
  if (interfaceFactors && copy < 3) w_.m_engOption[copy] = 1;
  return copy + 1;
}
