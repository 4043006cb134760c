#include "engine/FormulasStress.h"

#include <algorithm>
#include <cmath>
#include <functional>

void PrincipalStresses(int clamp, double sx, double sy, double sz, double txy, double txz,
                       double tyz, double& largest, double& middle, double& smallest) {
  sx = std::max(sx, 0.0);
  sy = std::max(sy, 0.0);
  sz = std::max(sz, 0.0);
  for (double* t : {&txy, &txz, &tyz}) {
    if (std::fabs(*t) < 0.001) *t = 0.0;
  }

  double roots[3] = {sx, sy, sz};
  // The normal stresses are the principal ones only when no shear is left:
  // the shears together must reach 0.01. Their magnitudes are summed, so
  // shears of the same sign count as the signed sum does, while shears of
  // opposite sign (5 and -5) cannot cancel and hide the shear.
  const bool sheared = std::fabs(txy) + std::fabs(txz) + std::fabs(tyz) >= 0.01;
  if (sheared) {
    const double a = -(sx + sy + sz);
    const double b = sx * sy + sy * sz + sz * sx - txy * txy - txz * txz - tyz * tyz;
    const double i3 = sx * sy * sz + 2.0 * txy * txz * tyz - sx * tyz * tyz - sy * txz * txz -
                      sz * txy * txy;
    const double q = (a * a - 3.0 * b) / 9.0;
    const double r = (2.0 * a * a * a - 9.0 * a * b - 27.0 * i3) / 54.0;
    if (q <= 0.0) {
      // Q is a sum of squares over 9, so it is 0 only for a triple root;
      // rounding can leave it 0 or a hair below, where Q^1.5 and sqrt(Q)
      // have no value: the three roots are equal.
      roots[0] = roots[1] = roots[2] = -a / 3.0;
    } else {
      // Rounding can push the cosine a hair past +-1, where acos has no value.
      const double cosine = std::clamp(r / std::pow(q, 1.5), -1.0, 1.0);
      const double theta = std::acos(cosine);
      const double scale = -2.0 * std::sqrt(q);
      roots[0] = scale * std::cos(theta / 3.0) - a / 3.0;
      roots[1] = scale * std::cos((theta + 6.283185308) / 3.0) - a / 3.0;
      roots[2] = scale * std::cos((theta - 6.283185308) / 3.0) - a / 3.0;
    }
  }
  std::sort(roots, roots + 3, std::greater<>());
  largest = roots[0];
  middle = roots[1];
  smallest = roots[2];
  if (clamp != 0) {
    largest = std::max(largest, 0.0);
    middle = std::max(middle, 0.0);
    smallest = std::max(smallest, 0.0);
  }
}

void OverburdenStresses(const double h[4], const double unitWeight[4], const double k0[3], int layer,
                        int position, double& depth, double& horizontalX, double& horizontalY,
                        double& vertical, bool percentMode) {
  const int caseIndex = percentMode ? 3 * layer - 2 : 3 * layer + position - 3;
  if (caseIndex < 0 || caseIndex > 8) return;
  const int l = caseIndex / 3 + 1;  // structure layer l + 1, counted from 0 in the arrays
  const double f = percentMode ? position * 0.01 : (caseIndex % 3) * 0.5;

  double d = 0.0;
  double v = 0.0;
  for (int i = 0; i < l; ++i) {
    d += h[i];
    v += unitWeight[i] * h[i];
  }
  depth = d + f * h[l];
  vertical = v + f * unitWeight[l] * h[l];
  horizontalX = horizontalY = k0[l - 1] * vertical;
}

double EquivalentThickness(int n, const double h[4], const double moduli[], const double poisson[],
                           bool topDown) {
  n = std::clamp(n, 0, 3);
  if (n == 0) return h[0];
  constexpr double kThird = 0.33333333;
  const int base = topDown ? 0 : n;
  double total = h[base];
  const double baseStiffness = 1.0 - poisson[base] * poisson[base];
  for (int i = 0; i <= n; ++i) {
    if (i == base) continue;
    const double ratio =
        baseStiffness * moduli[i] / (moduli[base] * (1.0 - poisson[i] * poisson[i]));
    total += h[i] * std::pow(ratio, kThird);
  }
  return total;
}
