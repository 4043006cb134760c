#include "engine/ElasticKernel.h"

#include <algorithm>
#include <cmath>
#include <utility>

// How the 16 interface conditions are solved.
//
// Split each layer's coefficients into the upgoing pair u = (A, C), carried by
// ea (1 at the layer's bottom), and the downgoing pair d = (B, D), carried by
// eb (1 at its top). At interface i (depth D_i, layer i above, i + 1 below,
// e_i = exp(-m t_i)) the brackets (Z, V, W, U) of the two layers are
//   above:  Ma_u u_i + e_i Ma_d d_i        below:  e_(i+1) Mb_u u_(i+1) + Mb_d d_(i+1)
// with 4-by-2 matrices of 1, nu and m D_i (rows Z, V, W, U):
//   M_u = [1, -(1 - 2nu - mD)]   M_d = [ 1,   1 - 2nu + mD ]
//         [1,   2nu + mD     ]         [-1,   2nu - mD     ]
//         [1, -(2 - 4nu - mD)]         [-1, -(2 - 4nu + mD)]
//         [1,   1 + mD       ]         [ 1, -(1 - mD)      ]
// and the conditions Na (above) = Nb (below), Na = diag(1, 1, 1, f),
// Nb = [Z; V; R W; f R U - (1 - f) R V]. With f = 1 these are continuity of
// Z, V, W = R W', U = R U'; with f < 1 the horizontal condition becomes
// f (U - R U') = -(1 - f) R V, a shear spring between the layers that leaves
// the interface free of shear at f = 0.
//
// Solving from the bottom up: layer 5 has no upgoing part, and for every layer
// below interface i its upgoing pair is a linear map of its downgoing pair,
// u_(i+1) = e_(i+1) T_(i+1) d_(i+1) (T_5 = 0). The rows of the layer below then
// read K d_(i+1) with K = e_(i+1)^2 Mb_u T_(i+1) + Mb_d, and the interface gives
//   [Na Ma_u | -Nb K] [u_i; d_(i+1)] = -e_i Na Ma_d d_i,
// a 4-by-4 system whose two unit right-hand sides yield u_i = e_i T_i d_i and
// d_(i+1) = e_i S_i d_i. No step multiplies by a growing exponential.
//
// At the top, layer 1's traction-free correction fixes its downgoing pair:
// sigma z and shear of the P, Q field vanish at z = 0 when
//   B1 = e1 ((1 - 4nu) P + 4nu (1 - 2nu) Q),   D1 = e1 ((1 - 4nu) Q - 2 P)
// (e1 = exp(-m D1)), to which the half-space part (2nu, 1) is added:
//   d_1 = h + e1 M u_1,  h = (2nu, 1),  M = [1 - 4nu, 4nu (1 - 2nu); -2, 1 - 4nu].
// With u_1 = e1 T_1 d_1 this is the 2-by-2 system
//   (I - e1^2 T_1 M) u_1 = e1 T_1 h
// for P and Q; then d_(i+1) = e_i S_i d_i and u_(i+1) = e_(i+1) T_(i+1) d_(i+1)
// run down the stack to layer 5.

namespace elastic {

void LayerStack::Set(const double E5[5], const double h4[4], const double nu5[5]) {
  for (int i = 0; i < 5; ++i) {
    E[i] = E5[i];
    nu[i] = nu5[i];
  }
  const double h1 = h4[0];
  depth[0] = 0.0;
  depth[1] = 1.0;
  depth[2] = (h4[0] + h4[1]) / h1;
  depth[3] = (h4[0] + h4[1] + h4[2]) / h1;
  depth[4] = (h4[0] + h4[1] + h4[2] + h4[3]) / h1;
  for (int i = 0; i < 4; ++i) {
    thickness[i] = depth[i + 1] - depth[i];
    ratio[i] = ((1.0 + nu[i + 1]) * E[i]) / ((1.0 + nu[i]) * E[i + 1]);
  }
}

double LayerCoefficients::LargestMagnitude() const {
  double largest = std::max(std::fabs(A[0]), std::fabs(C[0]));
  for (int layer = 1; layer < 4; ++layer) {
    largest = std::max({largest, std::fabs(A[layer]), std::fabs(B[layer]), std::fabs(C[layer]),
                        std::fabs(D[layer])});
  }
  return largest;
}

FieldBrackets LayerBrackets(const LayerStack& s, const LayerCoefficients& c, int layer, double m,
                            double z) {
  const int i = layer - 1;
  const double nu = s.nu[i];
  const double mz = m * z;
  const double ea = layer == 5 ? 0.0 : DecayExp(m * (s.depth[i + 1] - z));
  const double eb = DecayExp(m * (z - s.depth[i]));
  const double a = c.A[i] * ea, b = c.B[i] * eb, cc = c.C[i] * ea, d = c.D[i] * eb;
  FieldBrackets f;
  f.w = a - b - (2.0 - 4.0 * nu - mz) * cc - (2.0 - 4.0 * nu + mz) * d;
  f.z = a + b - (1.0 - 2.0 * nu - mz) * cc + (1.0 - 2.0 * nu + mz) * d;
  f.v = a - b + (2.0 * nu + mz) * cc + (2.0 * nu - mz) * d;
  f.u = a + b + (1.0 + mz) * cc - (1.0 - mz) * d;
  return f;
}

double Layer1CorrectionDeflection(const LayerStack& s, const LayerCoefficients& c, double m,
                                  double z) {
  const double nu = s.nu[0];
  const double mz = m * z;
  const double e1 = DecayExp(m * (s.depth[1] - z));
  const double e2 = DecayExp(m * (z + s.depth[1]));
  const double P = c.P(), Q = c.Q();
  return (3.0 - 4.0 * nu + 2.0 * mz) * P * e2 + P * e1 - (2.0 - 4.0 * nu - mz) * Q * e1 -
         ((1.0 - 4.0 * nu) * mz + 2.0 - 8.0 * nu * (1.0 - nu)) * Q * e2;
}

namespace {

using Rows4x2 = double[4][2];

// Rows Z, V, W, U of the upgoing (A, C) and downgoing (B, D) functions at an
// interface, for a layer of Poisson's ratio nu (its terms 1 - 2nu, 2nu and
// 2 - 4nu in k); mD = m times the depth.
void UpgoingRows(const double k[3], double mD, Rows4x2& r) {
  r[0][0] = 1.0; r[0][1] = -(k[0] - mD);
  r[1][0] = 1.0; r[1][1] = k[1] + mD;
  r[2][0] = 1.0; r[2][1] = -(k[2] - mD);
  r[3][0] = 1.0; r[3][1] = 1.0 + mD;
}

void DowngoingRows(const double k[3], double mD, Rows4x2& r) {
  r[0][0] = 1.0;  r[0][1] = k[0] + mD;
  r[1][0] = -1.0; r[1][1] = k[1] - mD;
  r[2][0] = -1.0; r[2][1] = -(k[2] + mD);
  r[3][0] = 1.0;  r[3][1] = -(1.0 - mD);
}

// Solves G X = B for a 4-by-4 G and two right-hand sides by Gaussian
// elimination with partial pivoting (the first row of largest magnitude is
// exchanged into place); X is returned in x. Every loop runs a fixed number
// of times and every index is a constant once unrolled, so the matrix can
// stay in registers.
template <int kFirstColumn>
inline void Solve4x2(double g[4][4], double b[4][2], double x[4][2]) {
#pragma GCC unroll 4
  for (int col = kFirstColumn; col < 4; ++col) {
    int pivot = col;
#pragma GCC unroll 4
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(g[row][col]) > std::fabs(g[pivot][col])) pivot = row;
    }
#pragma GCC unroll 4
    for (int row = col + 1; row < 4; ++row) {
      if (pivot != row) continue;
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) std::swap(g[col][k], g[row][k]);
      std::swap(b[col][0], b[row][0]);
      std::swap(b[col][1], b[row][1]);
    }
#pragma GCC unroll 4
    for (int row = col + 1; row < 4; ++row) {
      const double factor = g[row][col] / g[col][col];
      if (factor == 0.0) continue;
#pragma GCC unroll 4
      for (int k = col + 1; k < 4; ++k) g[row][k] -= factor * g[col][k];
      b[row][0] -= factor * b[col][0];
      b[row][1] -= factor * b[col][1];
    }
  }
#pragma GCC unroll 4
  for (int col = 3; col >= 0; --col) {
#pragma GCC unroll 2
    for (int j = 0; j < 2; ++j) {
      double value = b[col][j];
#pragma GCC unroll 4
      for (int k = col + 1; k < 4; ++k) value -= g[col][k] * x[k][j];
      x[col][j] = value / g[col][col];
    }
  }
}

}  // namespace

void ElasticKernel::Prepare(const LayerStack& stack) {
  stack_ = &stack;
  for (int i = 0; i < 5; ++i) {
    const double nu = stack.nu[i];
    rowTerms_[i][0] = 1.0 - 2.0 * nu;
    rowTerms_[i][1] = 2.0 * nu;
    rowTerms_[i][2] = 2.0 - 4.0 * nu;
  }
}

void ElasticKernel::Solve(double m, LayerCoefficients& out) {
  const LayerStack& s = *stack_;
  double* e = decay_;
  double* eSquared = decaySquared_;
  #pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    e[i] = DecayExp(m * s.thickness[i]);
    eSquared[i] = DecayExp(2.0 * m * s.thickness[i]);
  }

  // Bottom up: interface i lies below layer i (0-based) at depth D_(i+1).
  #pragma GCC unroll 4
  for (int i = 3; i >= 0; --i) {
    const double mD = m * s.depth[i + 1];
    const double R = s.ratio[i];
    const double f = i < 3 ? s.factor[i] : 1.0;
    Rows4x2 aboveUp, aboveDown, belowUp, belowDown;
    UpgoingRows(rowTerms_[i], mD, aboveUp);
    DowngoingRows(rowTerms_[i], mD, aboveDown);
    UpgoingRows(rowTerms_[i + 1], mD, belowUp);
    DowngoingRows(rowTerms_[i + 1], mD, belowDown);

    // K: the rows of the layer below per unit of its downgoing pair.
    Rows4x2 K;
    #pragma GCC unroll 4
    for (int r = 0; r < 4; ++r) {
      K[r][0] = belowDown[r][0];
      K[r][1] = belowDown[r][1];
    }
    if (i + 1 < 4) {
      const double (&T)[2][2] = up_[i + 1];
      const double e2 = eSquared[i + 1];
      #pragma GCC unroll 4
      for (int r = 0; r < 4; ++r) {
        #pragma GCC unroll 4
        for (int j = 0; j < 2; ++j) {
          K[r][j] += e2 * (belowUp[r][0] * T[0][j] + belowUp[r][1] * T[1][j]);
        }
      }
    }

    double g[4][4];
    double rhs[4][2];
    #pragma GCC unroll 4
    for (int j = 0; j < 2; ++j) {
      const double rowScale[4] = {1.0, 1.0, 1.0, f};
      #pragma GCC unroll 4
      for (int r = 0; r < 4; ++r) {
        g[r][j] = rowScale[r] * aboveUp[r][j];
        rhs[r][j] = -rowScale[r] * aboveDown[r][j];
      }
      g[0][2 + j] = -K[0][j];
      g[1][2 + j] = -K[1][j];
      g[2][2 + j] = -R * K[2][j];
      g[3][2 + j] = -(f * R * K[3][j] - (1.0 - f) * R * K[1][j]);
    }
    double x[4][2];
    if (std::fabs(f) > 1.0) {
      Solve4x2<0>(g, rhs, x);
    } else {
      // The first column is (1, 1, 1, f): row 0 is the pivot and the
      // multipliers are 1, 1 and f, as the general elimination finds them.
#pragma GCC unroll 4
      for (int k = 1; k < 4; ++k) {
        g[1][k] -= g[0][k];
        g[2][k] -= g[0][k];
      }
      rhs[1][0] -= rhs[0][0];
      rhs[1][1] -= rhs[0][1];
      rhs[2][0] -= rhs[0][0];
      rhs[2][1] -= rhs[0][1];
      if (f != 0.0) {
#pragma GCC unroll 4
        for (int k = 1; k < 4; ++k) g[3][k] -= f * g[0][k];
        rhs[3][0] -= f * rhs[0][0];
        rhs[3][1] -= f * rhs[0][1];
      }
      Solve4x2<1>(g, rhs, x);
    }
    #pragma GCC unroll 4
    for (int r = 0; r < 2; ++r) {
      #pragma GCC unroll 4
      for (int j = 0; j < 2; ++j) {
        up_[i][r][j] = x[r][j];
        down_[i][r][j] = x[2 + r][j];
      }
    }
  }

  // Top: P and Q from (I - e1^2 T_1 M) u_1 = e1 T_1 h.
  const double nu = s.nu[0];
  const double h[2] = {2.0 * nu, 1.0};
  const double M[2][2] = {{1.0 - 4.0 * nu, 4.0 * nu * (1.0 - 2.0 * nu)},
                          {-2.0, 1.0 - 4.0 * nu}};
  const double (&T1)[2][2] = up_[0];
  double TM[2][2];
  for (int r = 0; r < 2; ++r) {
    for (int j = 0; j < 2; ++j) TM[r][j] = T1[r][0] * M[0][j] + T1[r][1] * M[1][j];
  }
  const double a11 = 1.0 - eSquared[0] * TM[0][0], a12 = -eSquared[0] * TM[0][1];
  const double a21 = -eSquared[0] * TM[1][0], a22 = 1.0 - eSquared[0] * TM[1][1];
  const double b1 = e[0] * (T1[0][0] * h[0] + T1[0][1] * h[1]);
  const double b2 = e[0] * (T1[1][0] * h[0] + T1[1][1] * h[1]);
  const double det = a11 * a22 - a12 * a21;
  double u[2] = {(b1 * a22 - a12 * b2) / det, (a11 * b2 - a21 * b1) / det};
  double d[2] = {h[0] + e[0] * (M[0][0] * u[0] + M[0][1] * u[1]),
                 h[1] + e[0] * (M[1][0] * u[0] + M[1][1] * u[1])};

  for (int layer = 0;; ++layer) {
    out.A[layer] = u[0];
    out.C[layer] = u[1];
    out.B[layer] = d[0];
    out.D[layer] = d[1];
    if (layer == 4) break;
    const double (&S)[2][2] = down_[layer];
    const double next[2] = {e[layer] * (S[0][0] * d[0] + S[0][1] * d[1]),
                            e[layer] * (S[1][0] * d[0] + S[1][1] * d[1])};
    d[0] = next[0];
    d[1] = next[1];
    if (layer + 1 < 4) {
      const double (&T)[2][2] = up_[layer + 1];
      u[0] = e[layer + 1] * (T[0][0] * d[0] + T[0][1] * d[1]);
      u[1] = e[layer + 1] * (T[1][0] * d[0] + T[1][1] * d[1]);
    } else {
      u[0] = u[1] = 0.0;
    }
  }
}

double ElasticKernel::ConvergenceMeasure(double m, const LayerCoefficients& c) const {
  // Layer1CorrectionDeflection and LayerBrackets(2) at z = D1, with the
  // exponentials of the last solve: at D1 layer 1's e1 is exp(0) = 1 and its
  // e2 is exp(-2 m t1); layer 2's eb is 1 and its ea is exp(-m t2).
  const LayerStack& s = *stack_;
  const double mz = m * s.depth[1];
  const double e2 = decaySquared_[0];
  const double P = c.P(), Q = c.Q();
  double nu = s.nu[0];
  const double layer1 = (3.0 - 4.0 * nu + 2.0 * mz) * P * e2 + P * 1.0 -
                        (2.0 - 4.0 * nu - mz) * Q * 1.0 -
                        ((1.0 - 4.0 * nu) * mz + 2.0 - 8.0 * nu * (1.0 - nu)) * Q * e2;
  nu = s.nu[1];
  const double ea = decay_[1];
  const double a = c.A[1] * ea, b = c.B[1] * 1.0, cc = c.C[1] * ea, d = c.D[1] * 1.0;
  const double layer2 = a - b - (2.0 - 4.0 * nu - mz) * cc - (2.0 - 4.0 * nu + mz) * d;
  return std::fabs(layer1) >= std::fabs(layer2) ? layer1 : layer2;
}

}  // namespace elastic
