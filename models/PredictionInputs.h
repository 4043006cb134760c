#pragma once
// What the distress predictions and the overlay serviceability read of the
// project: the structure's pavement category, the subgrade modulus entered
// for the structure design level and the design traffic per day.

#include "app/LayrixDocData.h"

// The pavement category of the condition-index table (models/ConditionIndex.h)
// from the layer types: the layer under the deepest HMA layer is old HMA for
// an overlay, whose category then follows from the layer under the deepest
// asphalt layer. Aggregate base or subbase gives the "on aggregate" category,
// engineered or undisturbed soil the "on soil" one; anything else (bedrock,
// rubblized concrete, a recycled layer, no layer) gives kNoPavementCategory.
int PavementCategoryOf(const LayrixDocData& d);

// The modulus in ksi entered (not the design modulus) for the subgrade layer
// m_SubgradeLayer in the first season at the structure design level; 0 when
// the level or the layer lies outside the project's tables.
double EnteredSubgradeModulusKsi(const LayrixDocData& d);

// The design ESALs per day: ESAL / 365 / m_DesignYears. A design period
// below one year (only a damaged project holds one) counts as one year, the
// shortest the traffic view accepts, so the traffic stays finite.
double DailyEsal(const LayrixDocData& d);
