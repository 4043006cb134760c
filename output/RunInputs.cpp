#include "output/RunInputs.h"

#include <algorithm>

#include "engine/OutputWork.h"
#include "output/OutputLoad.h"
#include "results/OutputViewData.h"

namespace {

struct RunInputValues {
  OutputWork work;
  double fatigueCov = 0, rutCov = 0;
  friend bool operator==(const RunInputValues&, const RunInputValues&) = default;
};

class OutputRunInputs final : public RunInputSet {
 public:
  using RunInputSet::RunInputSet;
  RunInputValues values;
  bool Same(const RunInputSet& other) const override {
    const auto* set = dynamic_cast<const OutputRunInputs*>(&other);
    return set && set->values == values;
  }
};

// The members the load copies that no damage, life, Monte Carlo or
// quick-estimate run reads, at one value in every set; and those a run reads
// only under a condition, left out where this design's runs do not meet it
// (LeaveOutWhatThisDesignDoesNotRead).
void LeaveOutWhatOnlyShowsFilesOrSimulates(OutputWork& w) {
  static const OutputWork kNone;
  w.m_bSIUnits = kNone.m_bSIUnits;
  w.m_bShowDamage = kNone.m_bShowDamage;
  w.m_nResultView = kNone.m_nResultView;
  w.m_bSaveOutput = kNone.m_bSaveOutput;
  w.m_bSaveAllCycles = kNone.m_bSaveAllCycles;
  w.m_strRunTitle = kNone.m_strRunTitle;
  w.m_nMCCycles = kNone.m_nMCCycles;
  // The selected-axle simulation: its axle, the week it shows of each
  // season (a damage run only marks that week's strains as the ones shown),
  // its load point, response rows and depth option.
  w.m_nTrafficItem = kNone.m_nTrafficItem;
  std::copy(std::begin(kNone.m_nSeasonWeekOffset), std::end(kNone.m_nSeasonWeekOffset), w.m_nSeasonWeekOffset);
  w.m_nSelPointBlock = kNone.m_nSelPointBlock;
  std::copy(std::begin(kNone.m_nSelLocationCode), std::end(kNone.m_nSelLocationCode), w.m_nSelLocationCode);
  std::copy(std::begin(kNone.m_nSelLocationDigit), std::end(kNone.m_nSelLocationDigit), w.m_nSelLocationDigit);
  w.m_bOutputZPct = kNone.m_bOutputZPct;
  std::copy(std::begin(kNone.m_nZPct), std::end(kNone.m_nZPct), w.m_nZPct);
  // The overlay's serviceability at the age the Basic page shows.
  w.m_nPredictionYear = kNone.m_nPredictionYear;
  // The models shown: the set's model choice, beside the inputs (every run
  // computes the results of every model).
  w.m_nFatigueModelShown = kNone.m_nFatigueModelShown;
  w.m_nRutModelShown = kNone.m_nRutModelShown;
}

// Members a run reads only under a condition, with the condition (the
// members the load works out from them, such as the seasons' moduli from
// the mixes, are in the set and compared on their own):
//  - the FWD line of old asphalt, m_dOldHmaFwdCoef and m_bOldHmaNoReduction:
//    at the Intermediate level (m_nStrucLevel 1) with moduli from deflection
//    tests (m_nModulusSource 1), for an old-asphalt layer;
//  - the daily ESAL m_dDailyEsal: on an overlay (m_bOverlay), by its
//    serviceability;
//  - the mix records m_dMixInputs, by the weekly moduli below the Advanced
//    level (the load reads them into the seasons' moduli and the rut-depth
//    model's inputs): with one asphalt layer in lifts (m_nLastAsphaltLayer
//    below 1) the record of its last lift (m_nLayer0Lifts) for every lift,
//    otherwise each HMA or old-HMA layer's own;
//  - m_bOverlayMill and m_dNewHmaThickness: on an overlay, by its
//    serviceability;
//  - m_dMixCoef, m_dAirTempMean, m_dAirTempAmplitude, m_dTempDepth,
//    m_nLastAsphaltLayer, m_nLayer0Lifts and m_nModulusSource: by the weekly
//    moduli (m_nSeasonMode 1) below the Advanced level; m_nStrucLevel by
//    them alone;
//  - m_nWeekSeason: in weekly runs; m_bSeasonUsed and m_dSeasonYears: in
//    seasonal runs (m_nSeasonMode 0);
//  - m_dThawDepth: with the thaw split (m_bThawSplit) when an Early Spring
//    step is set up;
//  - m_bInterpolateLoads, SpecEstHas3Loads, m_SpecEstWheelLoad,
//    m_SpecEstRadius, m_nAxleLoad, m_nSpectrumFirst and m_nSpectrumEnd: under
//    a load spectrum (m_bLoadSpectrum), the estimation loads only with the
//    interpolation and for types with four loaded levels or more;
//  - the tire pressures and axle spacings of entries 0-7: under a load
//    spectrum, for its types; of entry 9, and m_nEsalAxle: under ESAL
//    traffic on a custom axle or truck;
//  - the rutting functions m_RutK, m_RutF, m_dRutStrainLimit and
//    m_nRutFactorSel: with rutting evaluated (m_bRutEvaluation);
//  - the rut-depth model's inputs (m_dAnalysisTemp, m_dGoverningE,
//    m_dEquivThickness, m_dKimKV, m_dKimRutDepth, m_KimRutCoefs,
//    m_dStructureH): when the asphalt lies above the rutting layer;
//    m_dKimESG also on an overlay;
//  - the growth (m_dGrowthRate, m_dTrafficBase, m_bCompoundGrowth): for the
//    lives, whichever of life or damage is shown;
//  - m_dConfidence: without mean values (m_bUseMeanValues 0).
// Of these, the FWD line, the daily ESAL and the mix records are left out
// where the condition does not hold: a dialog's OK writes them whole (the
// FWD data dialog's temperature slope, the lift editor's records of lifts no
// run reads), and a structure with another structural number gives a
// finished spectrum other ESALs. The records of the lifts below the last
// stay, as the spring deflection check the output shows reads them. The
// other members stay in every set: comparing a member no run of the design
// reads costs at most a Monte Carlo run that would have stood.
void LeaveOutWhatThisDesignDoesNotRead(OutputWork& w) {
  static const OutputWork kNone;
  constexpr int kIntermediate = 1, kDeflectionTests = 1, kHma = 0, kOldHma = 1;
  if (w.m_nStrucLevel != kIntermediate || w.m_nModulusSource != kDeflectionTests) {
    std::copy(std::begin(kNone.m_dOldHmaFwdCoef), std::end(kNone.m_dOldHmaFwdCoef), w.m_dOldHmaFwdCoef);
    w.m_bOldHmaNoReduction = kNone.m_bOldHmaNoReduction;
  }
  if (!w.m_bOverlay) w.m_dDailyEsal = kNone.m_dDailyEsal;
  for (int record = 0; record < 4; ++record) {
    const bool read = w.m_nLastAsphaltLayer < 1
                          ? record <= w.m_nLayer0Lifts
                          : w.m_nLayerType[record] == kHma || w.m_nLayerType[record] == kOldHma;
    if (!read) std::copy(std::begin(kNone.m_dMixInputs[record]), std::end(kNone.m_dMixInputs[record]),
                         w.m_dMixInputs[record]);
  }
}

}  // namespace

std::unique_ptr<RunInputSet> RunInputsOfProject(const LayrixDocData& doc) {
  const LoadedCopy loaded = LoadOutputWorkOnACopy(doc);
  auto set = std::make_unique<OutputRunInputs>(ModelChoice{loaded.view->m_nFatSel, loaded.view->m_nRutSel});
  RunInputValues& v = set->values;
  v.work = std::move(*loaded.work);
  LeaveOutWhatOnlyShowsFilesOrSimulates(v.work);
  LeaveOutWhatThisDesignDoesNotRead(v.work);
  v.fatigueCov = loaded.view->m_dFatigueCOV;
  v.rutCov = loaded.view->m_dRutCOV;
  return set;
}
