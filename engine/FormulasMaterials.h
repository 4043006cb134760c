#pragma once
// Material formulas: the soil modulus from texture, the packed strength pairs
// of aggregate classes, and the stress-dependent modulus of aggregate base.

// The soil modulus (psi) from the packed clay and silt percentages (see
// SiltClay.h) and the modulus COV in percent. A clay or silt of 0 % has no
// value in the regression's power terms; such a soil is taken at 0.1 %, the
// smallest amount the packed value can hold.
double SoilModulusRegression(double packedClaySilt, double covPercent);

// The soil modulus (psi) from an R-value: (0.0018 R^3 - 0.19 R^2 + 7.02 R -
// 20) MPa in psi, plus 4061 psi; R-values above 60 count as 60.
double ModulusFromRValue(double rValue);

// Packs two value pairs into two doubles, or unpacks them (pack false):
// p holds a and b with 2 decimals, q holds c and d with 1 decimal; d must be
// below 100. A b below 10 is packed as it always was (p = b x 100 + a x
// 100000); a larger b (a Summer/Fall cohesion up to 30 psi) would carry into
// a, so such a pair is kept in an extended form that reads back whole (a
// from 0, b below 1000), told apart by its sign. The packed values are whole
// numbers, so every pair comes back exactly as rounded (0.29 stays 0.29);
// values packed by the older writer, a hair below the whole number, read
// back the same way.
void PackPairedValues(double& a, double& b, double& c, double& d, double& p, double& q, bool pack);

// The 21 default coefficients of the aggregate base modulus equation.
void DefaultAggregateModulusCoefficients(double c[21]);

// The 14 default aggregate source properties of an aggregate class 0..7; a
// class outside 0..7 leaves p unchanged.
void DefaultAggregateProperties(int aggregateClass, double p[14]);

// The coefficients k1, k2, k3 of the stress-dependent resilient modulus of an
// aggregate base from the coefficients c[21] and the source properties p[14]
// (each rounded to 4 significant digits). Returns false, with k all 0, when
// the properties leave the equation without a value: an optimum moisture
// (p3) or a percent passing the No. 40 sieve (p12) of 0, or a coefficient of
// uniformity (p7) of 1 or less than or equal to 0.
bool AggregateKValues(const double c[21], const double p[14], double k[3]);
