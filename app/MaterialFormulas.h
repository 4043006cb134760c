#pragma once
// Small material formulas several windows share: the R-value design chart,
// a keyed list of values held in one text, a linear step, the moisture
// adjustment of a modulus and a semi-logarithmic table look-up.

#include <string>

// The required granular equivalent (in.) from the R-value design chart for a
// traffic t in millions of ESALs and an R-value, rounded to 2 decimals; 99.0
// (unrounded) marks a traffic beyond the chart for that R-value. R-values at
// or below about 3.6 lie beyond the chart for any traffic; a traffic of 0 or
// below has no logarithm and counts as the smallest traffic.
double RValueGranularEquivalent(double trafficMillions, double rValue, bool trafficOnly);

// Replaces (or appends) the value of `key` in a text of fixed-width records:
// each record is the key in keyWidth digits followed by the value in
// valueWidth characters (5 significant digits, fewer when the field is too
// narrow, right-aligned). Returns the record count. A key or value that cannot
// be written in its field, or widths below 1, leave the text as it was.
int UpsertKeyedValue(int key, int keyWidth, int valueWidth, std::string& text, double value);

// a + (b - a) / n * i in single precision; a when n is 0.
double InterpolateStep(float a, float b, int n, int i);

// The modulus adjusted for a change dS of the degree of saturation from
// optimum (coarse: the factors of aggregate layers, else those of soils).
double MoistureAdjustedModulus(double modulus, double dS, bool coarse);

// Looks v up in a table of n points whose keys decrease from the first entry
// to the last, x on a logarithmic scale and y linear. Forward, v is an x and
// the result its y; with inverse, v is a y and the result its x. Below the
// last key the table ends at the point (x 0.001, y 0). A v above the first key
// gives the first entry's partner; an empty table gives 0; a forward v of 0 or
// below (no logarithm) gives the lowest point's y.
double SemiLogInterpolate(int n, double v, const double xs[], const double ys[], bool inverse);
