#pragma once
// The rut-depth model: the equivalent single-axle loads a flexible pavement
// carries until its rut reaches the depth RD at failure,
//   ln N = k0 + k1 eps_base^k2 + k3 eps_SG^k4 + k5 ln(E_AC / E_SG) + k6 RD / D
//   D    = k7 H_AC + k8 ln(RD) + k9 T_annual + k10 ln(KV)
// with the vertical compressive strains (x 1000) at the top of the base and
// of the subgrade under one 9,000-lb load of radius 6 in. The logarithmic
// term of k8 is the logarithm of the rut depth at failure, as the model has
// always been evaluated; the equation drawn in its dialog says the same.
//
// One engine run gives the responses. Inputs in inches, psi, deg F and cSt.

#include <optional>
#include <string>
#include <vector>

class LayeredElasticEngine;

inline constexpr int kKimCoefficients = 11;
inline constexpr double kKimLoadRadius = 6.0;                                   // in.
inline constexpr double kKimLoadPressure = 9000 / (6.0 * 6.0 * 3.141592654);   // psi, about 79.6
inline constexpr double kKimDefaultRutDepth = 0.5;                              // in.

// The five-layer stack handed to the engine: the asphalt as one layer of
// modulus E_AC and thickness H_AC, then the layers below the deepest asphalt
// layer k down to the subgrade s (short structures repeat the last layer with
// no thickness), the base thickness between them and the subgrade's engine
// layer (0-based, s - k).
struct KimLayerStack {
  double E[5] = {}, h[4] = {}, nu[5] = {};
  double baseThickness = 0;
  int subgradeEngineLayer = 0;
};

// The stack from the structure's moduli, thicknesses (layers 0-3) and
// Poisson's ratios. Nothing without an asphalt layer (k outside 0..3) or with
// the subgrade not below it (s <= k, or s beyond layer 4).
std::optional<KimLayerStack> BuildKimLayerStack(int k, int s, const double (&E)[5], const double (&h)[4],
                                                const double (&nu)[5], double eAC, double hAC);

// SD (in.) and the two strains (x 1000), each rounded to 4 significant digits.
struct KimResponses {
  double surfaceDeflection = 0;
  double strainBase = 0;
  double strainSubgrade = 0;
};

// The engine run: one load at (0, 0), points at depth 0 (engine layer 1),
// H_AC (layer 2) and H_AC + base (the subgrade's layer). Nothing when the
// engine refuses the stack; KimRefusalMessage then says why, naming the
// season whose moduli the stack holds.
std::optional<KimResponses> RunKimEngine(const KimLayerStack& stack, double hAC, const double (&option)[3],
                                         LayeredElasticEngine& engine);
std::string KimRefusalMessage(int season, const LayeredElasticEngine& engine);

struct KimInputs {
  double rutDepth = kKimDefaultRutDepth;  // RD
  std::vector<double> coefs;              // k0 .. k10
  double hAC = 0, tAnnual = 0, eAC = 0, eSG = 0, kv = 0;
};

// N (repetitions), or nothing when the model gives no finite positive
// number (a logarithm of a value that is not positive, a negative strain under
// a fractional power, a D of 0, an overflow, or fewer than 11 coefficients).
std::optional<double> KimAllowedRepetitions(const KimInputs& in, const KimResponses& r);

// The dialog's text of N in millions: 4 significant digits, or "Out of range".
std::string KimMillionsText(const std::optional<double>& repetitions);
inline constexpr char kKimOutOfRange[] = "Out of range";
