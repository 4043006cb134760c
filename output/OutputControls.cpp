#include "output/OutputControls.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "engine/OutputWork.h"
#include "results/OutputSeasons.h"
#include "results/OutputViewData.h"

namespace {

constexpr int kSoilTypes = 4;      // layer types from 4 on are soils and beyond: no goal seek
constexpr int kLayerTwoLimit = 5;  // the goal seek over lifts needs a second layer below type 5

// Whether the goal seek is offered at all (with or without an overlay).
bool GoalSeekOffered(const GoalSeekInputs& in) {
  const bool sub2 = in.subLayers[0], sub3 = in.subLayers[1];
  return (!in.hmaLifts || (in.lastLayer >= 2 && in.layerType[1] < kLayerTwoLimit)) &&
         !(in.rutLayer == 2 && in.hmaLifts && sub2) && !(in.rutLayer == 3 && in.hmaLifts && sub2 && sub3) &&
         in.firstModels;
}

}  // namespace

GoalSeekControls GoalSeekControlsFor(const GoalSeekInputs& in) {
  GoalSeekControls g;
  g.chosen = std::clamp(in.chosen, 0, 3);
  // A load spectrum is sought only for an overlay; then everything is hidden.
  if (in.loadSpectrum && !in.overlay) return g;
  if (!GoalSeekOffered(in) || in.overlay) return g;
  const bool sub2 = in.subLayers[0], sub3 = in.subLayers[1];
  g.button = true;
  g.layerLabel = true;
  g.layer[0] = !in.hmaLifts;
  g.layer[1] = in.lastLayer >= 2 && in.layerType[1] < kSoilTypes && !sub2 && !in.geogrid;
  g.layer[2] = in.lastLayer > 2 && in.layerType[2] < kSoilTypes && !sub2 && !sub3;
  g.layer[3] = in.lastLayer == 4 && in.layerType[3] < kSoilTypes;
  // Over lifts the first layer's choice moves to the second layer; a hidden
  // radio that was chosen gives the choice back to the first layer.
  if (in.hmaLifts && g.chosen == 0) g.chosen = 1;
  if (!g.layer[g.chosen]) g.chosen = 0;
  if (in.hmaLifts && sub2 && sub3 && (in.lastLayer < 4 || in.layerType[3] > 3)) g.button = g.layerLabel = false;
  return g;
}

GoalSeekInputs GoalSeekInputsOf(const LayrixDocData& d, const OutputViewData& v) {
  GoalSeekInputs in;
  in.loadSpectrum = d.LoadSpectrum != 0;
  in.overlay = d.Overlay != 0;
  in.hmaLifts = d.nLifts[0] > 0;
  in.lastLayer = d.HMALayers;
  std::copy(d.nMat, d.nMat + 5, in.layerType);
  in.subLayers[0] = d.nLifts[1] > 0;
  in.subLayers[1] = d.nLifts[2] > 0;
  in.rutLayer = d.m_EvalLayer;
  in.firstModels = d.FatSel == 0 && d.RutSel == 0;
  in.geogrid = d.m_nGeogrid() != -1;
  in.chosen = v.m_nGoalSeekLayer;
  return in;
}

bool RoundOffered(bool si, double firstThickness) {
  if (si) return false;
  const double twice = 2 * firstThickness;
  return std::isfinite(twice) && twice != std::floor(twice);
}

std::string LayerBoxText(int layerType, int code) {
  const std::string type = LayerTypeName(true, layerType), material = MaterialName(true, layerType, code);
  if (material.empty()) return type;
  return type + (material.front() == ':' ? "" : " ") + material;
}

bool RuttingRowShown(const OutputViewData& v) {
  return !v.m_bOverlay || (v.m_bHasSoilLayer && v.m_bOverlayRutCheck);
}

OutputControlStates OutputControlsFor(const LayrixDocData& d, const OutputViewData& v, const OutputWork& w) {
  OutputControlStates c;
  const bool research = d.ResearchMode != 0;
  c.round = RoundOffered(d.SIUnits != 0, v.m_dThicknessShown[0]);
  // Results are due: the inputs changed since the last run, the results are
  // those of a first pass, or a run was cancelled.
  c.recalculate = v.req.m_bRecalcNeeded || v.req.m_bSecondPass || w.m_bRecalculateEnabled;
  c.resultCaption = v.m_nLifeOrDamage ? "Damage" : "Years";
  c.researchControls = research;
  c.interpolateStrains = research && d.LoadSpectrum;
  c.goalSeek = GoalSeekControlsFor(GoalSeekInputsOf(d, v));
  // Over old asphalt the user says whether it ruts; once said, the rutting
  // row of the result box shows it (and turns it off), not the check box.
  if (d.Overlay && !v.m_bOverlayRutCheck) {
    c.ruttingInOldHma = v.m_bHasSoilLayer != 0;
    c.ruttingModels = false;
  } else {
    c.ruttingInOldHma = false;
    c.ruttingModels = research && v.m_bHasSoilLayer;
  }
  c.confidence = research && !d.MeanHE();
  c.loadCaption = d.LoadSpectrum ? "Load Spectrum" : "Load Type";
  c.thicknessRow[0] = true;
  for (int k = 1; k < 4; ++k) c.thicknessRow[k] = d.HMALayers > k;
  c.picture = !research;
  return c;
}

void WriteBackOnLeaving(LayrixDocData& d, OutputViewData& v) {
  TakeAllowableStressThickness(d, v);
  SyncAllowableStressOptions(d, v);
}

void SyncAllowableStressOptions(LayrixDocData& d, OutputViewData& v) {
  if (v.m_bStressOptionsChanged) {
    d.CriticalStress1 = v.m_CriticalStress1;
    d.CriticalStress2 = v.m_CriticalStress2;
  } else {
    v.m_CriticalStress1 = d.CriticalStress1;
    v.m_CriticalStress2 = d.CriticalStress2;
  }
  v.m_bStressOptionsChanged = 0;
}
