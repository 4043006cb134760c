#pragma once
// The custom axles of an ESAL traffic and the spacings each of them uses, as
// every reader of the project sees them: the traffic view, the analysis and
// the version-7 export.

#include "app/LayrixDocData.h"

// The custom axles of the ESAL traffic view's picture (cells 1-6), `AxleSelection`.
enum EsalAxleChoice : int {
  kDualTire = 0,
  kDualTandem = 1,
  kDualTridem = 2,
  kSingleTire = 3,
  kSingleTandem = 4,
  kSingleTridem = 5,
  kEsalAxleChoices = 6
};
bool UsesWheelSpacing(int choice);  // dual tires
bool UsesAxleSpacing(int choice);   // tandems and tridems

// The wheel and axle spacing (inches) of a finished ESAL traffic's load as the
// analysis reads it: those of the standard axle (`xSpace`, `ySpace` [8]) or of
// the custom axle or truck ([9]), with 0 for a spacing the custom axle does
// not use. "Finished Traffic" writes those zeros into the project; an edit of
// a finished traffic does not (the spacings typed for another axle stay for
// when it is picked again), so the readers take them here.
struct EsalSpacings {
  double wheel = 0, axle = 0;
};
EsalSpacings EsalSpacingsRead(const LayrixDocData& d);
