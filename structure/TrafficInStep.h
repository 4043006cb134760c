#pragma once
// A finished load-spectrum traffic kept in step by the project itself: the
// rule the program passes to every project document (CLayrixDoc,
// app/LayrixDoc.h), run after every change and every read, so that what the
// runs read follows the spectrum, the seasons and the structure whichever
// window wrote them, and whether or not the traffic view is shown.

#include <string>

#include "app/LayrixDocData.h"

inline constexpr char kSpectrumInStepLine[] =
    "Finished load spectrum: design traffic and design load list worked out again from the spectrum";
inline constexpr char kSpectrumUnfinishedLine[] =
    "Finished load spectrum: no design load list can be built from the spectrum; the traffic waits for "
    "\"Finished Traffic\" again";

// For a finished load-spectrum traffic: KeepFinishedSpectrumInStep
// (inputs/SpectrumTraffic.h) at the structural number the traffic view takes
// (TrafficStructuralNumber), worked out without writing the design
// thicknesses and layer numbers it passes through. Returns the line saying
// what it keeps (kSpectrumInStepLine, or kSpectrumUnfinishedLine when it
// cleared the completion), empty for any other traffic; it writes only where
// a value would differ.
std::string KeepFinishedTrafficInStep(LayrixDocData& d);
