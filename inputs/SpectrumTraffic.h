#pragma once
// The load-spectrum traffic module as a whole: what the load-spectrum view
// derives on every refresh of the project, and "Finished Traffic", which
// checks the spectrum and stores what the analysis reads.

#include <string>

#include "app/LayrixDocData.h"
#include "inputs/DefaultTraffic.h"
#include "inputs/LoadSpectrum.h"
#include "inputs/SpectrumEntry.h"

// The traffic design level in force, with what goes with it: TRTABLE mode
// works at the Basic level; a level above Advanced is Intermediate, below
// Basic is Basic; below Advanced neither seasonal spectra nor WIM data are
// used; at Intermediate and Advanced the traffic type is Rural Highway;
// without seasonal spectra the All Seasons row is the one shown; at the
// Basic level outside TRTABLE mode the default mix is in the Druvo types.
void NormaliseTrafficLevel(LayrixDocData& d);

// What the view asks of a refresh.
struct SpectrumRefreshRequest {
  bool rebuildDefaultSpectrum = false;  // an input of the default spectrum changed, or the first refresh
  bool advancedPageReady = false;       // the Advanced page exists: the overlap rule applies
  bool showConvertedWim = false;        // "Calculate Traffic" is on
  double structuralNumber = 0;          // for the ESALs
};

// What the view shows after a refresh.
struct SpectrumRefresh {
  SpectrumGrowth growth;
  SpectrumTally tally;
  VehiclePercents vehiclePct{};  // m_VehiclePct
  double autosPct = 100;         // "Autos, Light Trucks"
  SpectrumFlags flags;
  WimConversion shownWim;        // the converted WIM counts, when asked
  OverlapResult overlap;         // with the Advanced page
  int esals = 0;                 // when flags.canCalcEsal
};

// The view's refresh of the project: the level (NormaliseTrafficLevel), the
// tallies (stored) with the first-year axles, the default spectrum at the
// Basic and Intermediate levels when asked (the tallies then taken again
// from it, so that the refresh leaves what a second one would), the season
// totals, the overlap rule on every season's spectrum and the all-year one
// (the tallies and totals then taken again) and the ESALs. It writes only
// values that follow from other inputs, except where the overlap rule zeroes
// counts: then `overlap` says so and the caller marks the project modified
// and shows its message.
SpectrumRefresh RefreshLoadSpectrum(LayrixDocData& d, const SpectrumRefreshRequest& request);

// ---- A finished traffic kept in step with its spectrum

enum class FinishedSpectrumStep {
  NotFinished,  // no finished load-spectrum traffic: nothing to keep
  InStep,       // what the runs read is what "Finished Traffic" would store now
  Cleared,      // no design load list can be built: the traffic is unfinished again
};

// After a refresh of a finished load-spectrum traffic: what "Finished
// Traffic" stores for the runs once its checks pass (the design load list
// built from the spectrum as it stands, the total axles m_EsalCount, the
// first-year axles and, in the ESAL load mode, the spectrum's ESALs) is
// stored again where it would differ, without the finish's conversion of the
// WIM counts or its rebuild of the default spectrum. When no list can be
// built from what the runs read (no type checked in the all-year flags, or
// in seasonal mode in the All Seasons row; no axles; WIM counts whose
// conversion has no duration or is not the spectrum stored), no list is
// written and the traffic's completion is cleared.
FinishedSpectrumStep KeepFinishedSpectrumInStep(LayrixDocData& d, double structuralNumber);

// A writer of the spectrum's inputs outside the traffic view (the first-year
// traffic, the growth, the design life, the traffic type) on a finished
// load-spectrum traffic: the view's refresh, with the default spectrum built
// again at the Basic and Intermediate levels when `inputsChanged`, then
// KeepFinishedSpectrumInStep. Nothing for a traffic not finished.
FinishedSpectrumStep RefreshFinishedSpectrum(LayrixDocData& d, bool inputsChanged, double structuralNumber);

// ---- "Finished Traffic"

enum class FinishTrafficOutcome {
  Finished,       // the traffic module is complete
  NoWimDuration,  // WIM counts without a duration: kNoWimDurationMessage
  NoAxleTypes,    // no axle type checked: offer the ESAL input (No Axles dialog)
  NoAxles,        // no axles: offer the ESAL input (No Axles dialog)
};

inline constexpr char kNoAxleTypesMessage[] = "At least one axle type must be checked.";
inline constexpr char kNoAxlesMessage[] = "Total axles must be greater than 0.";

struct FinishTrafficResult {
  FinishTrafficOutcome outcome = FinishTrafficOutcome::Finished;
  std::string message;    // the dialog's text when not finished
  OverlapResult overlap;  // counts the overlap rule zeroed on the way
};

// In order: the WIM counts into spectra when WIM data are used; the tallies,
// growth and (Basic, Intermediate) the default spectrum, and the view's
// refresh; then
//  - no axle type among Dual Tire .. Single Tridem checked where the Advanced
//    page shows the flags: NoAxleTypes;
//  - else the design load list is built; no axles in it: NoAxles;
//  - else the total axles (m_EsalCount) and first-year axles are stored, the
//    traffic module is complete, and in the ESAL load mode the spectrum's
//    ESALs become the project's ESALs (lifetime entered).
// A check that stops clears the module's completion: the design load list
// may no longer match the spectrum. Whatever the answer of the No Axles
// dialog, the module is not complete ("Switch to ESAL input" sets the traffic
// kind to ESAL; "Return to Load Spectrum" goes back to the spectrum).
FinishTrafficResult FinishLoadSpectrumTraffic(LayrixDocData& d, double structuralNumber);
