#pragma once
// The season inputs in force: those the user entered (UserClimateData) or
// those the climate module computed for the location. Seasons 0..4 (Fall,
// Winter, Early Spring, Late Spring, Summer).

#include "app/LayrixDocData.h"
#include "inputs/LoadSpectrum.h"  // SeasonFraction: the season's share of the year, one routine for every module

// The first week of the season, held to 0..51.
int SeasonStartWeek(const LayrixDocData& d, int season);
// The season's mean air temperature, degrees F.
double SeasonAirTemp(const LayrixDocData& d, int season);
