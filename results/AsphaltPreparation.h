#pragma once
// The asphalt part of the structure prepared for the analysis: the total
// asphalt thicknesses, the depths at which the asphalt temperatures are taken,
// the equivalent thickness of the asphalt at each season and week, and the
// reset of the view's weekly per-axle tables.
//
// Layer types: 0 HMA, 1 old HMA, 11 Other. Thicknesses in inches.

#include "structure/WeeklyModuli.h"

struct LayrixDocData;

// Thicknesses of the top layers, the selector choosing the design (0) or the
// mean (1) thicknesses, and the lift mode (1 or 2 also marks the "Other"
// layer that the sums leave out).
struct AsphaltSumInputs {
  double meanH[4] = {};
  double designH[4] = {};
  int layerType[5] = {};
  int meanSelector = 0;
  int liftMode = 0;
};

struct AsphaltSums {
  double hma = 0;  // new asphalt layers at the top
  double all = 0;  // every asphalt layer at the top: old HMA and "Other" included
};

// Both sums start with the top layer's mean thickness; layers 1 and 2 add
// theirs: HMA (or Other, unless the lift mode marks it) to both, old HMA to
// the total only.
AsphaltSums SumAsphaltThickness(const AsphaltSumInputs& in);
// The same over the project: its HMA and asphalt thicknesses
// (m_TotalHMAThickness, m_TotalAsphaltThickness) from its layers.
void SumAsphaltThicknessInDoc(LayrixDocData& doc);

// The temperature depth of each of the four asphalt layers or lifts: with a
// running sum S of the thicknesses above, fraction x thickness + S, unless the
// depth is a constant of the designer's. With one depth for all asphalt, every
// layer takes the top layer's choice: its constant depth, or the total asphalt
// thickness x its fraction.
struct TempDepths {
  double thickness[4] = {};  // m_HMATempThick: the layer's (or lift's) thickness
  int userDepth[4] = {};     // m_UserTempDepth: zT is the designer's constant
  double fraction[4] = {};   // m_TempDepthFraction
  double zT[4] = {};
};
void UpdateTempDepths(TempDepths& t, bool sameDepthAll, double totalAsphalt);

// The document's form: thicknesses by the selector (the design thicknesses of
// the asphalt layers, or the lifts of one asphalt layer), the typed depths
// those whose m_UserTempDepth is set; writes zT, and with one depth for all
// the typed-depth flags and the fractions.
void UpdateDocumentTempDepths(LayrixDocData& doc, int meanSelector);

// The equivalent thickness of the asphalt lifts in each season and week (the
// project's m_HMAEquivThickSeason and m_HMAEquivThickWeek, 5 and 52 values):
// seasons at their pavement temperatures, weeks on the annual air-temperature
// sine from the Fall start week.
void ComputePeriodEquivalentThickness(LayrixDocData& doc);

// The view's weekly per-axle tables (7 axle groups x 52 weeks; one value and
// three values per entry), set to 0.
struct WeeklyAxleTables {
  double strain[52][7] = {};
  double allowed[52][7] = {};
  double response[52][7][3] = {};
  double damage[52][7][3] = {};
};
void ClearWeeklyTables(WeeklyAxleTables& t);
