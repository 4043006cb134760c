#pragma once

#include <cmath>

// The layer coefficients of the layered elastic engine at one value of the
// transform variable m.
//
// Every layer L carries the transformed field of a unit surface load in four
// coefficients A, B, C, D on the functions
//   ea = exp(-m (D_L - z)),  z ea,  eb = exp(-m (z - D_(L-1))),  z eb,
// both exponentials at most 1 inside the layer. Per unit F J0 (vertical
// displacement, sigma z) or F J1 (radial displacement, vertical shear) the
// layer's fields are these brackets (engine signs: compression positive, a
// downward or outward movement negative):
//   W = A ea - B eb - (2 - 4nu - mz) C ea - (2 - 4nu + mz) D eb
//       (vertical displacement = (1 + nu) F J0 W / (E m))
//   Z = A ea + B eb - (1 - 2nu - mz) C ea + (1 - 2nu + mz) D eb   (sigma z)
//   V = A ea - B eb + (2nu + mz) C ea + (2nu - mz) D eb
//       (vertical shear = -F J1 V)
//   U = A ea + B eb + (1 + mz) C ea - (1 - mz) D eb
//       (radial displacement = -(1 + nu) F J1 U / (E m))
// Layer 5 keeps only B and D. Layer 1 is the half-space of its own material
// (B = 2nu1, D = 1 on exp(-m z)) plus a traction-free correction written with
// P = A1 and Q = C1; its B1 and D1 follow from P and Q (see ElasticKernel.cpp).
// The interfaces make Z, V, W and U continuous (W and U up to the ratio
// R_i = (1 + nu_(i+1)) E_i / ((1 + nu_i) E_(i+1))), which gives 16 equations
// for P, Q, A..D of layers 2 to 4 and B, D of layer 5.

namespace elastic {

// exp(-mt), taken as exactly 0 once the argument reaches 20 in magnitude.
inline double DecayExp(double mt) {
  return (mt >= 20.0 || mt <= -20.0) ? 0.0 : std::exp(-mt);
}

// The layer stack in units of the first thickness.
struct LayerStack {
  double E[5] = {};
  double nu[5] = {};
  double depth[5] = {};      // interface depths D0 = 0, D1 = 1, ..., D4
  double thickness[4] = {};  // D_i - D_(i-1) for layers 1 to 4
  double ratio[4] = {};      // R_1 .. R_4
  double factor[3] = {1.0, 1.0, 1.0};  // interface factors f_1 .. f_3

  // Fills depths, thicknesses and ratios from raw thicknesses (h[0] > 0).
  void Set(const double E5[5], const double h4[4], const double nu5[5]);
};

// Coefficients of layers 1 to 5 (index 0 to 4). Layer 1's B and D include
// its half-space part; layer 5's A and C are 0.
struct LayerCoefficients {
  double A[5] = {};
  double B[5] = {};
  double C[5] = {};
  double D[5] = {};

  double P() const { return A[0]; }
  double Q() const { return C[0]; }
  // The largest magnitude among P, Q and A..D of layers 2 to 4.
  double LargestMagnitude() const;
};

// The four brackets of one layer at depth z (see above).
struct FieldBrackets {
  double w = 0, z = 0, v = 0, u = 0;
};
// Full field of layer `layer` (1 to 5) at depth z.
FieldBrackets LayerBrackets(const LayerStack& stack, const LayerCoefficients& c, int layer,
                            double m, double z);

// The vertical-displacement bracket of layer 1 without its half-space part
// (the P and Q terms only) at depth z.
double Layer1CorrectionDeflection(const LayerStack& stack, const LayerCoefficients& c, double m,
                                  double z);

// Solves the 16 interface conditions at m > 0. Holds the interface factors;
// with all factors 1 it is the fully bonded system.
class ElasticKernel {
 public:
  // Takes the stack (which must stay unchanged while the kernel uses it).
  void Prepare(const LayerStack& stack);
  void Solve(double m, LayerCoefficients& out);

  // The general variant's convergence measure: of the layer-1 correction
  // bracket at its bottom and the layer-2 bracket at its top (both vertical
  // displacement, at D1), the one larger in magnitude, with its sign.
  double ConvergenceMeasure(double m, const LayerCoefficients& c) const;

  // exp(-m t_i) and exp(-2 m t_i) (layer i + 1's thickness t_i) of the last
  // solve, for callers that need the same exponentials.
  double Decay(int i) const { return decay_[i]; }
  double DecaySquared(int i) const { return decaySquared_[i]; }

 private:
  const LayerStack* stack_ = nullptr;
  // Per layer: 1 - 2nu, 2nu and 2 - 4nu, the material terms of its rows.
  double rowTerms_[5][3] = {};
  // Per interface i (0 to 3): the upgoing coefficients of the layer above it
  // and the downgoing ones of the layer below it as linear maps of the
  // downgoing ones of the layer above (per unit of exp(-m t_i)).
  double up_[4][2][2] = {};
  double down_[4][2][2] = {};
  // exp(-m t_i) and exp(-2 m t_i) of the last solve.
  double decay_[4] = {};
  double decaySquared_[4] = {};
};

}  // namespace elastic
