#pragma once
// Independent reference for the elastic half-space under a uniform circular
// load: the Boussinesq point-load solution summed over the loaded disk with
// composite Gauss-Legendre rules (below the surface), and Love's closed forms
// with complete elliptic integrals (on the surface). Nothing here shares code
// or formulation with the engine. Results use the engine's signs: stresses
// compression positive, displacements the negative of the movement.

#include <algorithm>
#include <cmath>
#include <vector>

namespace halfspace {

struct Response {
  double sx = 0, sy = 0, sz = 0, tyz = 0, txz = 0, txy = 0;
  double ux = 0, uy = 0, uz = 0;
};

struct GaussRule {
  std::vector<double> x, w;
  explicit GaussRule(int n) : x(n), w(n) {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < n; ++i) {
      double t = std::cos(pi * (i + 0.75) / (n + 0.5)), derivative = 1.0;
      for (int iteration = 0; iteration < 100; ++iteration) {
        double p1 = 1.0, p2 = 0.0;
        for (int j = 1; j <= n; ++j) {
          const double p3 = p2;
          p2 = p1;
          p1 = ((2.0 * j - 1.0) * t * p2 - (j - 1.0) * p3) / j;
        }
        derivative = n * (t * p1 - p2) / (t * t - 1.0);
        const double step = p1 / derivative;
        t -= step;
        if (std::fabs(step) < 1e-16) break;
      }
      x[i] = t;
      w[i] = 2.0 / ((1.0 - t * t) * derivative * derivative);
    }
  }
};

// Adds the response to a vertical point force F at the origin, for a field
// point (x, y, z > 0).
inline void AddPointForce(Response& o, double F, double x, double y, double z, double E,
                          double nu) {
  const double pi = std::acos(-1.0);
  const double r2 = x * x + y * y, r = std::sqrt(r2);
  const double R2 = r2 + z * z, R = std::sqrt(R2), R3 = R2 * R, R5 = R3 * R2;
  const double k = F / (2.0 * pi);
  // Tension positive, cylindrical components.
  const double srr = k * ((1.0 - 2.0 * nu) / (R * (R + z)) - 3.0 * r2 * z / R5);
  const double stt = k * (1.0 - 2.0 * nu) * (z / R3 - 1.0 / (R * (R + z)));
  const double szz = -3.0 * k * z * z * z / R5;
  const double trz = -3.0 * k * r * z * z / R5;
  const double ur = k * (1.0 + nu) / E * (r * z / R3 - (1.0 - 2.0 * nu) * r / (R * (R + z)));
  const double w = k * (1.0 + nu) / E * (z * z / R3 + 2.0 * (1.0 - nu) / R);
  const double c = r > 0 ? x / r : 1.0, s = r > 0 ? y / r : 0.0;
  o.sx -= srr * c * c + stt * s * s;
  o.sy -= srr * s * s + stt * c * c;
  o.txy -= (srr - stt) * s * c;
  o.sz -= szz;
  o.txz -= trz * c;
  o.tyz -= trz * s;
  o.ux -= ur * c;
  o.uy -= ur * s;
  o.uz -= w;
}

// Load of pressure p on the disk of radius a centred at the origin; field
// point (x, y) at depth z > 0.
inline Response BuriedDisk(double p, double a, double x, double y, double z, double E, double nu) {
  static const GaussRule rule(8);
  const double pi = std::acos(-1.0);
  const double r = std::hypot(x, y);
  std::vector<double> breaks;
  const int radialPanels = 40, angularPanels = 96;
  for (int i = 0; i <= radialPanels; ++i) breaks.push_back(a * i / radialPanels);
  if (r > 0 && r < a) {
    breaks.push_back(r);
    for (double d : {1e-3, 1e-2, 3e-2, 0.1}) {
      if (r - d * a > 0) breaks.push_back(r - d * a);
      if (r + d * a < a) breaks.push_back(r + d * a);
    }
  }
  std::sort(breaks.begin(), breaks.end());
  // Angles graded toward the source point nearest the field point.
  const double phi0 = std::atan2(y, x);
  Response o;
  for (size_t b = 0; b + 1 < breaks.size(); ++b) {
    const double r0 = breaks[b], r1 = breaks[b + 1];
    if (r1 - r0 < 1e-15) continue;
    for (size_t i = 0; i < rule.x.size(); ++i) {
      const double rho = 0.5 * (r0 + r1) + 0.5 * (r1 - r0) * rule.x[i];
      const double wr = 0.5 * (r1 - r0) * rule.w[i];
      for (int panel = 0; panel < angularPanels; ++panel) {
        const double t0 = double(panel) / angularPanels, t1 = double(panel + 1) / angularPanels;
        for (size_t j = 0; j < rule.x.size(); ++j) {
          const double t = 0.5 * (t0 + t1) + 0.5 * (t1 - t0) * rule.x[j];
          const double u = 2.0 * t - 1.0;
          const double phi = phi0 + pi * u * u * u;
          const double dphi = 6.0 * pi * u * u * 0.5 * (t1 - t0) * rule.w[j];
          AddPointForce(o, p * rho * wr * dphi, x - rho * std::cos(phi), y - rho * std::sin(phi),
                        z, E, nu);
        }
      }
    }
  }
  return o;
}

// Love's surface solution for the same load at (x, y, 0).
inline Response SurfaceDisk(double p, double a, double x, double y, double E, double nu) {
  const double pi = std::acos(-1.0);
  const double r = std::hypot(x, y);
  const double c = r > 0 ? x / r : 1.0, s = r > 0 ? y / r : 0.0;
  const double f = (1.0 - nu * nu) / E;
  double srr, stt, szz, ur, w;  // compression positive, ur toward the centre
  if (r == a) {
    // On the edge the stresses jump; take the mean of both sides.
    srr = ((1.0 + 2.0 * nu) - (1.0 - 2.0 * nu)) * p / 4.0;
    stt = ((1.0 + 2.0 * nu) + (1.0 - 2.0 * nu)) * p / 4.0;
    szz = p / 2.0;
    ur = (1.0 + nu) * (1.0 - 2.0 * nu) * p * a / (2.0 * E);
    w = 4.0 * f * p * a / pi;
  } else if (r < a) {
    srr = stt = (1.0 + 2.0 * nu) * p / 2.0;
    szz = p;
    ur = (1.0 + nu) * (1.0 - 2.0 * nu) * p * r / (2.0 * E);
    w = 4.0 * f * p * a / pi * std::comp_ellint_2(r / a);
  } else {
    const double k = a / r;
    srr = -(1.0 - 2.0 * nu) * p * k * k / 2.0;
    stt = -srr;
    szz = 0.0;
    ur = (1.0 + nu) * (1.0 - 2.0 * nu) * p * a * k / (2.0 * E);
    w = 4.0 * f * p * r / pi * (std::comp_ellint_2(k) - (1.0 - k * k) * std::comp_ellint_1(k));
  }
  Response o;
  o.sx = srr * c * c + stt * s * s;
  o.sy = srr * s * s + stt * c * c;
  o.txy = (srr - stt) * s * c;
  o.sz = szz;
  o.ux = ur * c;
  o.uy = ur * s;
  o.uz = -w;
  return o;
}

inline Response Disk(double p, double a, double x, double y, double z, double E, double nu) {
  return z == 0.0 ? SurfaceDisk(p, a, x, y, E, nu) : BuriedDisk(p, a, x, y, z, E, nu);
}

}  // namespace halfspace
