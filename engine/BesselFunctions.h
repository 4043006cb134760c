#pragma once
// Special functions of the layered elastic engine. Stored designs were computed
// with exactly these forms (power series up to 16 with an absolute term
// tolerance of 1e-5, the leading asymptotic term above, pi = 3.141592), so they
// deliberately differ from the C++ library's Bessel functions.

namespace elastic {

// The engine's value of pi and the constants derived from it.
inline constexpr double kPi = 3.141592;
inline constexpr double kQuarterPi = 0.785398;
inline constexpr double kTwoOverPi = 0.6366199048125918;
inline constexpr double kOneOverPi = 0.3183099524062959;
inline constexpr double kTwoPiOverThree = 2.0943946666666666;
inline constexpr double kFourPiOverThree = 4.188789333333333;

// Arguments up to and including this value use the power series.
inline constexpr double kBesselSeriesLimit = 16.0;
// The series stop once a term is no larger than this in magnitude.
inline constexpr double kBesselTermTolerance = 1e-5;

// J0(x) and J1(x) for x >= 0 (x = 0 gives 1 and 0).
double BesselJ0(double x);
double BesselJ1(double x);

struct BesselPair {
  double j0;
  double j1;
};
// Both values at one argument; the same numbers as the two calls above.
BesselPair BesselJ0J1(double x);
// BesselJ0J1 at two arguments at once (the same numbers).
void BesselJ0J1Pair(double xa, double xb, BesselPair& a, BesselPair& b);

// F(alpha, gamma, x) = 2F1(alpha, 1/2; gamma; x) by its series, summed until a
// term is no larger than 1e-5 in magnitude. Used with (1/2, 2) and (-1/2, 1)
// for 0 <= x < 1.
double Hypergeometric(double alpha, double gamma, double x);

}  // namespace elastic
