#pragma once
// Deflection regressions of the falling-weight deflectometer tools.
// Deflections in mils, thicknesses in inches.

// The asphalt modulus (ksi) from a deflection basin (D0, D12, D24, D36 at 0,
// 12, 24 and 36 in.) and the asphalt thickness x; form 1 (non-zero) for
// asphalt on soil, form 0 otherwise. A basin the regression cannot take (D0
// of 0 or below, x of 0, and for form 1 D0 not above D12 or D36 of 0) gives 0.
double BasinAreaRegression(double x, double d0, double d12, double d24, double d36, int form);

// The predicted spring (BB80) deflection (mils) from the normalised or
// simulated deflection a (mils), the asphalt temperature b (F) and the
// asphalt thickness c (in.); form 1 (non-zero) for asphalt on soil. At b = 80 F
// the temperature term all but vanishes: the result is close to a + 3.8
// (form 1) or 1.05 a + 5.15 (form 0). A temperature below 0 F and a negative thickness
// count as 0 (the regression's powers have no value below 0); a deflection
// that leaves the last term without a value (a <= -3.8, form 0 a <= -4.9) and
// inputs for which the bracket is not positive give 0, no prediction.
double PredictBB80Deflection(int form, double a, double b, double c);

// The allowed spring deflection for an AADT class and a thickness x (rows of
// 3.01 in., the last from 6.02 in. on; a thickness below 0 is in the first).
double AllowedBB80Deflection(int aadt, double x);

// The old asphalt's design modulus (psi) at pavement temperature t (F) from
// the FWD tests' line: 1000 x 10^(slope t + meanLogModulus), less 2 % per
// percent of the modulus COV unless the mean modulus is used. The reduction
// is held at kFwdMostCovReduction, so that a COV above 45 % still leaves a
// modulus (a tenth of the mean) where mean - 2 SD would be below zero.
double FwdDesignModulus(double slope, double meanLogModulus, double cov, bool useMeanModulus, double t);
inline constexpr double kFwdMostCovReduction = 0.9;
