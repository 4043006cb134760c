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
// quick-estimate run reads, at one value in every set.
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

}  // namespace

std::unique_ptr<RunInputSet> RunInputsOfProject(const LayrixDocData& doc) {
  const LoadedCopy loaded = LoadOutputWorkOnACopy(doc);
  auto set = std::make_unique<OutputRunInputs>(ModelChoice{loaded.view->m_nFatSel, loaded.view->m_nRutSel});
  RunInputValues& v = set->values;
  v.work = std::move(*loaded.work);
  LeaveOutWhatOnlyShowsFilesOrSimulates(v.work);
  v.fatigueCov = loaded.view->m_dFatigueCOV;
  v.rutCov = loaded.view->m_dRutCOV;
  return set;
}
