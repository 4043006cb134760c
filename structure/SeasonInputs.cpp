/*
 * Reads a season's values from either the user's entries or the location's arrays, giving 0 for an
 * unknown season or a missing location entry.
 */
#include "structure/SeasonInputs.h"

#include <algorithm>

namespace {

bool IsSeason(int s) { return s >= 0 && s < 5; }

template <class A>
double At(const A& a, int i) {
  return i >= 0 && i < a.GetSize() ? static_cast<double>(a[i]) : 0.0;
}

}  // namespace

int SeasonStartWeek(const LayrixDocData& d, int s) {
  if (!IsSeason(s)) return 0;
  const double week = d.UserClimateData ? d.m_SeasonWeek[s] : At(d.m_LocSeasonWeek, s);
  // The cast drops the fraction before the clamp.
  return std::clamp(static_cast<int>(week), 0, 51);
}

double SeasonAirTemp(const LayrixDocData& d, int s) {
  if (!IsSeason(s)) return 0;
  return d.UserClimateData ? d.userAirT[s] : At(d.m_LocAirT, s);
}
