/*
 * Picks the stored spacing pair by load mode, then blanks in a copy whichever spacing the selected
 * custom axle has no use for, leaving the project untouched.
 */
#include "app/EsalAxle.h"

#include <algorithm>

bool UsesWheelSpacing(int choice) { return choice >= kDualTire && choice <= kDualTridem; }

bool UsesAxleSpacing(int choice) {
  return choice >= 0 && choice < kEsalAxleChoices && choice != kDualTire && choice != kSingleTire;
}

EsalSpacings EsalSpacingsRead(const LayrixDocData& d) {
  const int entry = d.m_EsalLoadMode == 0 ? 8 : 9;
  EsalSpacings s{d.xSpace[entry], d.ySpace[entry]};
  if (d.m_EsalLoadMode == 1 && d.m_TrafficDone && !d.LoadSpectrum) {
    // A selection past the end counts as the last axle: 9 becomes 5.
    const int choice = std::clamp(d.AxleSelection, 0, kEsalAxleChoices - 1);
    if (!UsesWheelSpacing(choice)) s.wheel = 0;
    if (!UsesAxleSpacing(choice)) s.axle = 0;
  }
  return s;
}
