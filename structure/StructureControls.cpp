/*
 * Derives the state of the controls afresh from the project and one details flag, keeping nothing
 * between calls. The toggle may change the project's thickness view and hands back the new flag,
 * so the controls have to be derived again after it.
 */
#include "structure/StructureControls.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "structure/StructureEdits.h"
#include "structure/ValueLimits.h"

StructureControls StructureControlsOf(const LayrixDocData& d, bool showDetails) {
  StructureControls c;
  const bool si = d.SIUnits != 0;
  const int view = d.m_ThicknessDisplay;
  const double shownTop = RoundTo(false, InchToMm(si, d.H[0]), LengthDecimals(si));
  c.round = RoundOffered(si, view, shownTop);
  c.typeBox[0] = true;
  for (int k = 0; k < 4; ++k) {
    const bool shown = k + 1 <= d.HMALayers;
    // Type box k + 1 belongs to the layer below thickness k: HMALayers = 2 shows boxes 0 to 2 and
    // thicknesses 0 and 1.
    c.typeBox[k + 1] = c.thicknessEdit[k] = shown;
    c.spin[k] = shown && view == ThicknessView::Thickness;
    c.thicknessEnabled[k] = shown && view != ThicknessView::Adjusted;
  }
  const bool research = d.ResearchMode != 0;
  const bool means = d.MeanHE() != 0;
  c.overburden = c.meanValues = research;
  c.viewDetails = !research;
  c.confidence = research && !means;
  const bool details = research || showDetails;
  c.thicknessGroup = details;
  c.adjustedThickness = details && !means;
  c.viewDetailsCaption = details ? "Hide Details" : "Show Details";
  c.millOverlay = d.Overlay != 0;
  return c;
}

bool ToggleStructureDetails(LayrixDocData& d, bool showDetails) {
  if (!showDetails) return true;
  if (d.m_ThicknessDisplay > 0) d.m_ThicknessDisplay = ThicknessView::Thickness;
  return false;
}
