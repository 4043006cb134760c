#pragma once
// The R-value (granular equivalent) check of a flexible pavement: the
// granular equivalent (GE) the design chart requires for the design traffic
// and the subgrade's design R-value, against the GE of the layers, each its
// thickness times a material factor. The dialog edits a copy of its opener's
// values (structure/RValueDesignExchange.h) through these functions and shows
// what `RecalcRValueDesign` returns. All lengths are inches.

#include <string>

#include "structure/RValueDesignExchange.h"

// Everything the dialog shows after a change.
struct RValueDesignResult {
  // The adjusted path: research mode, "Use Adjusted R-Value" and a Select
  // Granular subbase, which then counts as part of the subgrade.
  bool adjusted = false;
  bool stdDevEnabled = true;  // the standard deviation edit takes input
  double stdDev = 0;          // in use (blank on the adjusted path)
  double adjustedRValue = 0;  // at most 70
  double shownRValue = 0;     // the average R-value, or the adjusted one
  std::string rValueLabel;    // "Average R-Value" / "Adjusted R-Value"
  double designRValue = 0;
  double requiredGE = 0;  // kRValueOutOfChart beyond the chart
  std::string requiredGEText;  // "27.9 in." or "out of range"
  double factor[4] = {};    // GE factor of each row in use
  double ge[4] = {};        // factor x thickness
  int decimals[4] = {};     // of each row's thickness: 2 for asphalt, else 1
  double totalGE = 0;
};

inline constexpr double kRValueOutOfChart = 99.0;
inline constexpr double kMostAdjustedRValue = 70.0;

// The subgrade's average R-value as the dialog holds it (one decimal).
double AverageRValue(const RValueDesignExchange& r);
void SetAverageRValue(RValueDesignExchange& r, double rValue);
// An average R-value typed by the designer: taken from 0 to 100, so that the
// default standard deviation (0.4 R) is never negative; outside that it is
// refused ("Average R-Value must be at least 0." / "... no greater than
// 100.") and the value before stays. Returns the message, empty when taken.
std::string EnterAverageRValue(RValueDesignExchange& r, double rValue);

// The default standard deviation: 0.4 R, one decimal.
double DefaultRValueStdDev(double averageRValue);

// The R-value of the subgrade with a Select Granular subbase `thickness` in.
// thick counted as part of it: R 10^(0.01095 t / 0.521), at most 70.
double AdjustedRValue(double averageRValue, double thickness);

// Recomputes everything the dialog shows from its values.
RValueDesignResult RecalcRValueDesign(const RValueDesignExchange& r);

// Standard deviation typed by the designer: one of 0 or below (or no number)
// is refused with kStdDevMessage and the default takes its place.
inline constexpr char kStdDevMessage[] = "Standard Deviation must be greater than 0.";
// Returns the message to show, empty when the value was taken.
std::string SetUserStdDev(RValueDesignExchange& r, double stdDev, bool isNumber = true);

// The design ESALs typed in millions (three decimals): the count is
// millions x 10^6 truncated toward zero. A count the project cannot hold
// (an int) is held at the largest count of whole thousands it can, and a
// negative one at 0; the message says so (empty when taken as typed).
std::string SetDesignEsals(RValueDesignExchange& r, double millions);
double EsalsInMillions(const RValueDesignExchange& r);

// The thickness check of one row, in this order: below 0 (set to 0), an
// aggregate base under 3 in. (kept: a leveling course), above 1000 (set to
// 1000). The message is empty when the value passed.
struct ThicknessCheck {
  double value = 0;
  std::string message;
};
ThicknessCheck ValidateThickness(bool aggregateCheck, double value);

// Whether the leveling-course check applies to row `row`: an Aggregate Base
// in row 1, or in row 2 unless row 1 is an Aggregate Base of 3 in. or more.
bool AggregateCheckApplies(const RValueDesignExchange& r, int row);

// Whether row `row`'s thickness is edited through its lifts or sub-layers
// (the HMA mix dialog for row 0, the aggregate sub-layers for rows 1-2).
bool EditsThroughLifts(const RValueDesignExchange& r, int row);

// A spin click (direction +1 or -1) on row `row`: the next multiple of the
// row's step (0.5 in. for asphalt, else 1 in.) between 1 in. (row 0) or 0 and
// 1000, then checked. The new thickness is stored; the message, if any, is
// returned.
std::string SpinRValueThickness(RValueDesignExchange& r, int row, int direction);

// A thickness typed into row `row`: checked, rounded to the row's decimals
// and stored. Returns the message, if any.
std::string EnterRValueThickness(RValueDesignExchange& r, int row, double value);

// Decimals of a row's thickness: 2 for asphalt (LayerType 0 or 1), else 1.
int RValueThicknessDecimals(int layerType);
