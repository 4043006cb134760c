#pragma once
// Deflection regressions of the falling-weight deflectometer tools.
// Deflections in mils, thicknesses in inches.

// The asphalt modulus (ksi) from a deflection basin (D0, D12, D24, D36 at 0,
// 12, 24 and 36 in.) and the asphalt thickness x; form 1 (non-zero) for
// asphalt on soil, form 0 otherwise. A basin the regression cannot take (D0
// of 0 or below, x of 0, and for form 1 D0 not above D12 or D36 of 0) gives 0.
double BasinAreaRegression(double x, double d0, double d12, double d24, double d36, int form);

// The predicted spring (BB80) deflection from the simulated deflection a, the
// temperature b and the FWD value c.
double PredictBB80Deflection(int form, double a, double b, double c);

// The allowed spring deflection for an AADT class and a thickness x (rows of
// 3.01 in., the last from 6.02 in. on; a thickness below 0 is in the first).
double AllowedBB80Deflection(int aadt, double x);
