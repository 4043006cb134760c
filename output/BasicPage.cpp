/*
 * Works out what the Basic output page shows and proposes, as plain functions that take their
 * inputs as arguments and keep no state. The week choice and the model row feed the control
 * inputs: ChooseSeasonWeek gives the flag that BasicControlsFor later reads as canStepUp, and
 * FatigueRowOf gives a row index of the kind BasicRowShown compares with. BasicControlsFor builds
 * on BasicRowShown, then lets standard mode take controls away again, so its steps depend on their
 * order.
 */
#include "output/BasicPage.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/SelectedAxle.h"
#include "inputs/SpectrumTypes.h"
#include "models/TransferModels.h"
#include "reports/ExportFiles.h"

namespace {

// The axle type's name with the blank the load follows.
std::string AxleName(int type) { return std::string(AxleTypeName(type)) + " "; }

}  // namespace

std::vector<std::string> AxleComboEntries(const AxleComboInputs& in) {
  const std::string unit = " " + LoadUnitLabel(in.si);
  std::vector<std::string> entries;
  // The custom weight is in lb, so the factor 0.001 brings it to kips or kN: 36000 lb reads as 36
  // kips.
  if (in.customAxle)
    entries.push_back(AxleName(in.customAxleType) +
                      DoubleToText(true, KipToKN(in.si, in.customAxleWeight) * 0.001, 3, true, false) + unit);
  else
    entries.push_back(in.si ? "ESAL 80 kN" : "ESAL 18 kips");
  // The shorter list sets the end, so lists of unequal length are not read past it. Counting
  // starts at 1 because entry 0 is already filled, which keeps each entry's position equal to its
  // index in the load list.
  const std::size_t n = std::min(in.axleTypes.size(), in.axleLevels.size());
  for (std::size_t i = 1; i < n; ++i)
    entries.push_back(AxleName(in.axleTypes[i]) +
                      DoubleToText(false, KipToKN(in.si, 2.0 * in.axleLevels[i]), 0, true, true) + unit);
  return entries;
}

SeasonWeekChoice ChooseSeasonWeek(int seasonLength, int week) {
  // The upper bound must not fall below 1, or std::clamp would get reversed bounds. With 13 weeks,
  // a typed 20 becomes 13 and cannot step up, while 0 becomes 1.
  const int last = std::max(seasonLength, 1);
  SeasonWeekChoice c;
  c.week = std::clamp(week, 1, last);
  c.canStepUp = c.week < last;
  return c;
}

std::string BasicTableCaption(int plotKind, const std::string& baseCompressionCaption, bool si) {
  switch (plotKind) {
    case BasicPlotKind::SeasonalDamage: return "Percent of Total Damage";
    case BasicPlotKind::MaximumStrain: return "Maximum Strain (microstrains)";
    case BasicPlotKind::AllowedRepetitions: return "Allowed Repetitions (millions)";
    case BasicPlotKind::Responses: return "Note:  Negative values indicate tension.";
    default: return baseCompressionCaption + ", " + DeflectionUnitLabel(si);
  }
}

int FatigueRowOf(const std::vector<int>& modelLayers, int fatSel) {
  if (modelLayers.empty()) return 0;
  return modelLayers[HeldModelIndex(fatSel, static_cast<int>(modelLayers.size()))];
}

bool BasicRowShown(const BasicControlInputs& in, int r) {
  // This test comes before the plot kind, so even the fatigue or rutting row is hidden below row
  // hmaRows. With hmaRows 2, rows 0 to 2 remain candidates.
  if (r > in.hmaRows) return false;
  const int kind = in.plotKind;
  return kind == BasicPlotKind::MaximumStrain || kind == BasicPlotKind::Responses ||
         kind == BasicPlotKind::BaseCompression || r == in.fatigueRow ||
         (kind == BasicPlotKind::AllowedRepetitions && r < in.fatigueRow) ||
         (r == in.rutRow && (!in.overlay || in.overlayRutCheck));
}

BasicControls BasicControlsFor(const BasicControlInputs& in) {
  BasicControls c;
  const int kind = in.plotKind;
  c.distress = in.research;
  c.axleComboEnabled = kind > 0 && in.axleAvailable;
  for (int r = 0; r < 4; ++r) {
    c.rowShown[r] = BasicRowShown(in, r);
    for (int s = 0; s < 5; ++s) c.cellShown[r][s] = c.rowShown[r] && in.seasonShown[s];
    // Row hmaRows itself can be shown but gets no depth edit, hence the stricter r < hmaRows.
    c.depthShown[r] = c.rowShown[r] && r < in.hmaRows && kind == BasicPlotKind::Responses && in.outputZPct;
  }
  c.responseControls = kind == BasicPlotKind::Responses || kind == BasicPlotKind::BaseCompression;
  c.weekControls = in.weeklyOutput && kind > 0;
  for (int s = 0; s < 5; ++s) {
    c.weekDown[s] = c.weekControls && in.week[s] >= 2;
    c.weekUp[s] = c.weekControls && in.canStepUp[s];
  }
  c.depthPercent = kind == BasicPlotKind::Responses;
  c.researchControls = in.research;
  c.weeklyOutput = in.research && !in.userClimate;
  // This must follow the loops above, since it overrides what they set. Only cells and depths are
  // cleared; rowShown keeps its value.
  if (!in.research) {
    c.depthPercent = false;
    for (int r = 0; r < 4; ++r) c.depthShown[r] = false;
    // Standard mode shows the fatigue row and the rutting rows only.
    for (int r = 0; r < 3; ++r) {
      if (r == in.fatigueRow || r >= in.rutRow) continue;
      for (int s = 0; s < 5; ++s) c.cellShown[r][s] = false;
    }
  }
  c.psr = in.overlay;
  c.springLoadLimit = in.overlay;
  c.rValueDesign = in.research && in.rValueAvailable;
  return c;
}

std::string BasicExportName(const std::string& projectPath, int outputChoice, int selectedAxle, int locationKind,
                            const std::string& extension) {
  switch (outputChoice) {
    case OutputChoice::DesignSummary: return DefaultExportName(projectPath, "Summary", extension);
    case OutputChoice::DamageDetails: return DefaultExportName(projectPath, "", extension);
    default:
      return DefaultExportName(
          projectPath, "_Ax" + std::to_string(selectedAxle) + "_Loc" + std::to_string(locationKind + 1), extension);
  }
}

BaseCompressionRows BaseCompressionRowsOf(int lastAsphaltLayer, int lastLayer, const double thickness[4]) {
  const int last = std::clamp(lastLayer, 0, 4);
  BaseCompressionRows rows;
  rows.base = std::clamp(lastAsphaltLayer + 1, 0, last);
  int layer = rows.base;
  double bottom = 0;
  // The last layer's thickness is never read, because the loop stops there. With thicknesses 4, 8
  // and 6, asphalt layer 0 and last layer 3, the base is row 1, the sum goes 8 then 14, and the 12
  // in. depth falls in row 2.
  while (layer < last && layer < 4) {
    bottom += thickness[layer];
    if (bottom >= kBaseCompressionStrainDepth) break;
    ++layer;
  }
  rows.depth12 = layer;
  // Layer 4 is possible here but the table has rows 0 to 3, so both results are capped after the
  // search, not before it.
  rows.base = std::min(rows.base, 3);
  rows.depth12 = std::min(rows.depth12, 3);
  return rows;
}
