#include "engine/LayeredElastic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/BesselFunctions.h"

using namespace elastic;

namespace {

// The node weights of the two quadratures (Weddle per panel of six intervals,
// the last one counting the shared end twice; Simpson per pair).
constexpr double kWeddleWeights[6] = {5.0, 1.0, 6.0, 1.0, 5.0, 2.0};
constexpr double kSimpsonWeights[2] = {4.0, 2.0};

// The m = 0 node's weight 3 h0 / 10, and its surface form 3 h0 / 40, with the
// rounding of the products the stored designs were computed with.
constexpr double kNodeWeight = 0.30000000000000004;
constexpr double kSurfaceNodeWeight = 0.07500000000000001;

constexpr double kMeasureTolerance = 1e-4;
constexpr double kBondedEndThreshold = 1e-6;

// The work a run may take before it counts as not converging, in
// point-load pairs times steps, a step's own solve and Bessel work counting
// as kStepOverhead pairs: about a third of a second on one core whatever the
// number of points and loads (a step with 50 points and 20 loads costs some
// 10 us).
// Ordinary structures end within a few thousand steps; a 0.06-in. first layer
// under a 6-in. load with 50 points and 20 loads spread over 60 in. takes
// about 24,000 steps, well within it.
constexpr double kMaxWork = 3e7;
constexpr double kStepOverhead = 32;

// Points may sit on a layer boundary up to rounding of the depth sums.
constexpr double kDepthTolerance = 1e-9;

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

LayeredElasticEngine::LayeredElasticEngine() {
  // Keys that match no input: a NaN pressure.
  HalfSpaceEntry empty{};
  empty.key.p = std::numeric_limits<double>::quiet_NaN();
  halfSpace_.assign(kHalfSpaceSlots, empty);
}

LayeredElasticEngine& LayeredElasticEngine::Shared() {
  static thread_local LayeredElasticEngine engine;
  return engine;
}

ElasticStatus LayeredElasticEngine::Check(const ElasticInput& in) {
  failedItem_ = -1;
  if (in.loadCount < 1 || in.loadCount > kMaxLoads) return ElasticStatus::BadLoadCount;
  if (in.pointCount < 1 || in.pointCount > kMaxPoints) return ElasticStatus::BadPointCount;
  if (!in.E || !in.h || !in.nu || !in.option || !in.pressure || !in.radius || !in.loadX ||
      !in.loadY || !in.pointLayer || !in.pointX || !in.pointY || !in.pointZ) {
    return ElasticStatus::MissingArray;
  }
  if (!(in.h[0] > 0.0)) return ElasticStatus::BadThickness;
  for (int i = 0; i < 4; ++i) {
    if (!Finite(in.h[i]) || in.h[i] < 0.0) return ElasticStatus::BadThickness;
  }
  for (int i = 0; i < 5; ++i) {
    if (!Finite(in.E[i]) || !(in.E[i] > 0.0)) return ElasticStatus::BadModulus;
  }
  for (int i = 0; i < 5; ++i) {
    if (!(in.nu[i] > -1.0 && in.nu[i] < 1.0)) return ElasticStatus::BadPoissonRatio;
  }
  for (int i = 0; i < 3; ++i) {
    if (!Finite(in.option[i])) return ElasticStatus::BadInterfaceFactor;
  }
  for (int j = 0; j < in.loadCount; ++j) {
    failedItem_ = j;
    if (!Finite(in.pressure[j]) || !Finite(in.radius[j]) || !(in.radius[j] > 0.0) ||
        !Finite(in.loadX[j]) || !Finite(in.loadY[j])) {
      return ElasticStatus::BadLoad;
    }
  }
  failedItem_ = -1;
  for (int i = 0; i < in.pointCount; ++i) {
    failedItem_ = i;
    if (in.pointLayer[i] < 1 || in.pointLayer[i] > 5) return ElasticStatus::BadPointLayer;
    if (!Finite(in.pointX[i]) || !Finite(in.pointY[i]) || !Finite(in.pointZ[i]) ||
        in.pointZ[i] < 0.0) {
      return ElasticStatus::BadPoint;
    }
  }
  failedItem_ = -1;
  if (in.slotMode != 0 && in.slotMode != 1) return ElasticStatus::BadSlotMode;

  // A point below the surface must lie in its layer: the layer's exponentials
  // grow without bound outside it. Layer 5 computes nothing below the surface.
  stack_.Set(in.E, in.h, in.nu);
  const double tolerance = kDepthTolerance * std::max(1.0, stack_.depth[4]);
  for (int i = 0; i < in.pointCount; ++i) {
    const int layer = in.pointLayer[i];
    const double z = in.pointZ[i] / in.h[0];
    if (z == 0.0 || layer == 5) continue;
    if (z < stack_.depth[layer - 1] - tolerance || z > stack_.depth[layer] + tolerance) {
      failedItem_ = i;
      return ElasticStatus::PointOutsideLayer;
    }
  }
  return ElasticStatus::Ok;
}

void LayeredElasticEngine::Normalise(const ElasticInput& in) {
  h1_ = in.h[0];
  general_ = in.option[0] != 0.0 && in.option[1] != 0.0;
  for (int i = 0; i < 3; ++i) stack_.factor[i] = general_ ? in.option[i] : 1.0;
  kernel_.Prepare(stack_);

  loads_ = in.loadCount;
  points_ = in.pointCount;
  for (int j = 0; j < loads_; ++j) {
    pressure_[j] = in.pressure[j];
    radius_[j] = in.radius[j] / h1_;
    loadX_[j] = in.loadX[j] / h1_;
    loadY_[j] = in.loadY[j] / h1_;
  }
  for (int i = 0; i < points_; ++i) {
    pointLayer_[i] = in.pointLayer[i];
    const double x = in.pointX[i] / h1_;
    const double y = in.pointY[i] / h1_;
    pointZ_[i] = in.pointZ[i] / h1_;
    for (int j = 0; j < loads_; ++j) pair_[i][j] = MakePairGeometry(x - loadX_[j], y - loadY_[j]);
  }
  FindSharedWork();
}

void LayeredElasticEngine::FindSharedWork() {
  // Distinct Bessel arguments: sorted, without repeats.
  int count = 0;
  for (int i = 0; i < points_; ++i) {
    for (int j = 0; j < loads_; ++j) argument_[count++] = pair_[i][j].r;
  }
  for (int j = 0; j < loads_; ++j) argument_[count++] = radius_[j];
  std::sort(argument_, argument_ + count);
  arguments_ = static_cast<int>(std::unique(argument_, argument_ + count) - argument_);
  auto indexOf = [&](double value) {
    return static_cast<short>(std::lower_bound(argument_, argument_ + arguments_, value) -
                              argument_);
  };
  for (int i = 0; i < points_; ++i) {
    for (int j = 0; j < loads_; ++j) {
      pairArgument_[i][j] = indexOf(pair_[i][j].r);
    }
  }
  for (int j = 0; j < loads_; ++j) radiusArgument_[j] = indexOf(radius_[j]);
  for (int i = 0; i < points_; ++i) {
    for (int j = 0; j < loads_; ++j) {
      const PairGeometry& g = pair_[i][j];
      PairStep& step = pairStep_[i][j];
      step.cosSin = Lanes2{g.cosAngle, g.sinAngle};
      step.sinCos = Lanes2{g.sinAngle, g.cosAngle};
      step.cos2Lanes = Lanes2{g.cos2Angle, -g.cos2Angle};
      step.sin2 = g.sin2Angle;
      step.argument = pairArgument_[i][j];
      step.onAxis = g.r == 0.0;
    }
  }

  // Depth groups: surface points share one group whatever their layer.
  groups_ = 0;
  for (int i = 0; i < points_; ++i) {
    DepthGroup key;
    const int layer = pointLayer_[i];
    key.z = pointZ_[i];
    if (key.z == 0.0) {
      key.kind = PointKind::Surface;
    } else if (layer == 1) {
      key.kind = PointKind::Layer1;
    } else if (layer <= 4) {
      key.kind = PointKind::Interior;
    }
    key.layer = key.kind == PointKind::Surface ? 1 : layer;
    if (key.kind == PointKind::None) key.z = 0.0;
    int g = 0;
    while (g < groups_ && !(group_[g].kind == key.kind && group_[g].layer == key.layer &&
                            group_[g].z == key.z)) {
      ++g;
    }
    if (g == groups_) {
      const double D1 = stack_.depth[1];
      switch (key.kind) {
        case PointKind::Surface:
          key.first = MakeGroupExp(D1);
          break;
        case PointKind::Layer1:
          key.first = MakeGroupExp(D1 - key.z);
          key.second = MakeGroupExp(key.z + D1);
          break;
        case PointKind::Interior:
          key.first = MakeGroupExp(stack_.depth[layer] - key.z);
          key.second = MakeGroupExp(key.z - stack_.depth[layer - 1]);
          break;
        case PointKind::None:
          break;
      }
      if (key.kind != PointKind::None) key.k = MakeGroupConstants(key.layer);
      group_[groups_++] = key;
    }
    pointGroup_[i] = g;
  }
  surfacePoints_ = buriedPoints_ = 0;
  for (int i = 0; i < points_; ++i) {
    const PointKind kind = group_[pointGroup_[i]].kind;
    if (kind == PointKind::Surface) surfacePoint_[surfacePoints_++] = i;
    else if (kind != PointKind::None) buriedPoint_[buriedPoints_++] = i;
  }
}

LayeredElasticEngine::GroupExp LayeredElasticEngine::MakeGroupExp(double t) const {
  GroupExp e;
  e.t = t;
  if (t == 0.0) {
    e.source = kOne;  // DecayExp(m * 0) is exp(-0) = 1
    return e;
  }
  // m * t_i and m * (2 t_i) round the same exact product as the solve's
  // m t_i and (2 m) t_i.
  for (int i = 0; i < 4; ++i) {
    if (t == stack_.thickness[i]) e.source = i;
    else if (t == 2.0 * stack_.thickness[i]) e.source = 4 + i;
    if (e.source != kComputed) break;
  }
  return e;
}

inline double LayeredElasticEngine::StepExp(const GroupExp& e, double m) const {
  if (e.source == kComputed) return DecayExp(m * e.t);
  if (e.source == kOne) return 1.0;
  return e.source < 4 ? kernel_.Decay(e.source) : kernel_.DecaySquared(e.source - 4);
}

void LayeredElasticEngine::ChooseFirstStep() {
  rmax_ = 0.0;
  for (int i = 0; i < points_; ++i) {
    for (int j = 0; j < loads_; ++j) rmax_ = std::max(rmax_, pair_[i][j].r);
  }
  amax_ = 0.0;
  for (int j = 0; j < loads_; ++j) amax_ = std::max(amax_, radius_[j]);
  cap_ = rmax_ < 2.5 ? 0.2 : 0.5 / rmax_;

  if (!general_) {
    firstStep_ = 0.1;
    threshold_ = 0.01;
    return;
  }

  const double E1 = stack_.E[0], E5 = stack_.E[4];
  const double nu1 = stack_.nu[0], nu5 = stack_.nu[4];
  const double stiffnessTerm = 1.0 - ((1.0 - nu5 * nu5) / (1.0 - nu1 * nu1)) * E1 / E5;
  const double radiusTerm = 1.0 + 0.5 * std::log10(1.0 / amax_);
  bool e5Smallest = true;
  for (int i = 0; i < 4; ++i) e5Smallest = e5Smallest && E5 <= stack_.E[i];

  // The step is 0.1 times a stiffness factor times a radius factor. A first
  // layer much thinner than the load radius makes the radius factor tiny
  // (a/h1 = 99.9 gives a step of 2e-6 and some 40,000 steps) or, from
  // amax = 100 h1 on, zero or negative, and the integration crawls or never
  // advances. The factor 1/amax is a floor: it is still fine enough for the
  // short transform scales of such a stack, and it only takes over where the
  // radius factor falls below it, from amax of about 95.3 h1 on (for amax
  // below 1 h1 the radius factor is above 1 and rules), so every other
  // structure keeps its step bit for bit.
  auto stepFor = [&](double stiffnessFactor) {
    const double h = 0.1 * stiffnessFactor * radiusTerm;
    const double floor = 0.1 * stiffnessFactor / amax_;
    return amax_ > 1.0 && !(h >= floor) ? floor : h;
  };
  double h0, threshold;
  if (e5Smallest) {
    h0 = stepFor(std::sqrt(E5 / E1));
    threshold = std::fabs((1.0 - nu1) * stiffnessTerm);
    if (cap_ <= h0) {
      h0 = cap_;
      threshold = 0.0;
    }
  } else {
    // Walk m up in steps of 0.02 while the convergence measure keeps falling.
    const double t0 = 2.0 * (1.0 - nu1) * stiffnessTerm;
    double lowest = t0;
    for (int k = 1; k <= 100000; ++k) {
      const double m = 0.02 * k;
      kernel_.Solve(m, coef_);
      const double measure = kernel_.ConvergenceMeasure(m, coef_);
      if (!(measure < lowest)) break;
      lowest = measure;
    }
    h0 = stepFor(std::sqrt(1.0 / std::max(std::fabs(lowest), std::fabs(t0))));
    threshold = std::fabs(lowest) / 2.0;
    if (cap_ < h0) {
      h0 = cap_;
      threshold = 0.0;
    }
  }
  if (!(h0 > 0.0)) {  // not a number: no step formula applies
    h0 = cap_;
    threshold = 0.0;
  }
  firstStep_ = h0;
  threshold_ = threshold;
}

void LayeredElasticEngine::AddZeroNode() {
  const double nu1 = stack_.nu[0], nu5 = stack_.nu[4];
  // K_L = R_L R_(L+1) ... R_4 (index L - 1), multiplied from the left.
  double K[4];
  for (int L = 0; L < 4; ++L) {
    double product = stack_.ratio[L];
    for (int i = L + 1; i < 4; ++i) product *= stack_.ratio[i];
    K[L] = product;
  }
  const double layer1Term = 1.0 - ((1.0 - nu5) / (1.0 - nu1)) * K[0];
  const double h0 = firstStep_;
  for (int i = 0; i < points_; ++i) {
    const int layer = pointLayer_[i];
    const bool surface = pointZ_[i] == 0.0;
    zeroNode_[i] = 0.0;
    if (!surface && layer == 5) continue;
    double& w = integral_[i][kDeflZ];
    for (int j = 0; j < loads_; ++j) {
      const double a2 = radius_[j] * radius_[j];
      const double p = pressure_[j];
      if (surface) {
        w += a2 * layer1Term * h0 * p * kSurfaceNodeWeight;
      } else if (layer == 1) {
        w += a2 * layer1Term * (1.0 - nu1) * h0 * p * kNodeWeight;
      } else {
        const double nuL = stack_.nu[layer - 1];
        w -= (1.0 + nuL) * (1.0 - nu5) * a2 * h0 * K[layer - 1] * p * kNodeWeight /
             stack_.E[layer - 1];
      }
    }
    zeroNode_[i] = w;  // the integral starts from 0
  }
}

void LayeredElasticEngine::ComputeBessel(double m) {
  // The arguments are sorted: zeros (points on a load's axis) first, then
  // those of the power series, taken two at a time (their series run side by
  // side), then those of the asymptotic form.
  int k = 0;
  for (; k < arguments_ && argument_[k] == 0.0; ++k) {
    j0_[k] = 1.0;
    j1_[k] = 0.0;
    j1OverX_[k] = 0.0;  // used off the axis only
  }
  for (; k + 1 < arguments_ && m * argument_[k + 1] <= kBesselSeriesLimit; k += 2) {
    const double xa = m * argument_[k], xb = m * argument_[k + 1];
    BesselPair Ja, Jb;
    BesselJ0J1Pair(xa, xb, Ja, Jb);
    j0_[k] = Ja.j0;
    j1_[k] = Ja.j1;
    j0_[k + 1] = Jb.j0;
    j1_[k + 1] = Jb.j1;
    // J1(x) / x; 2 J1 / x is twice it exactly.
    j1OverX_[k] = Ja.j1 / xa;
    j1OverX_[k + 1] = Jb.j1 / xb;
  }
  for (; k < arguments_; ++k) {
    const double x = m * argument_[k];
    const BesselPair J = BesselJ0J1(x);
    j0_[k] = J.j0;
    j1_[k] = J.j1;
    j1OverX_[k] = x > 0.0 ? J.j1 / x : 0.0;
  }
  for (int j = 0; j < loads_; ++j) {
    loadTerm_[j] = pressure_[j] * radius_[j] * j1_[radiusArgument_[j]];
  }
}

// The brackets of the integrands at m: per unit F J0 or F J1, the vertical
// displacement (w, scaled by wScale), the half-sum of the horizontal normal
// stresses (s), the half-difference and radial displacement (x, with t for
// surface points), the vertical shear (v) and sigma z (zz).
void LayeredElasticEngine::ComputeGroupBrackets(double m) {
  const LayerCoefficients& c = coef_;
  for (int g = 0; g < groups_; ++g) {
    DepthGroup& b = group_[g];
    const double z = b.z;
    const double mz = m * z;
    const GroupConstants& k = b.k;
    switch (b.kind) {
      case PointKind::Surface: {
        // The layered solution less the layer-1 half-space.
        const double e = StepExp(b.first, m);
        const double P = c.P(), Q = c.Q();
        const double pq = k.twoNu * Q + P;
        b.w = (P - k.oneLessTwoNu * Q) * e / m;
        b.s = k.surfaceS * pq * e;
        b.t = k.surfaceT * pq * e;
        b.x = pq * e / m;
        break;
      }
      case PointKind::Layer1: {
        const double e1 = StepExp(b.first, m);
        const double e2 = StepExp(b.second, m);
        const double P = c.P(), Q = c.Q();
        b.w = (k.threeLessFourNu + 2.0 * mz) * P * e2 + P * e1 - (k.twoLessFourNu - mz) * Q * e1 -
              (k.oneLessFourNu * mz + 2.0 - k.eightNuOneLessNu) * Q * e2;
        b.s = P * e1 + (mz + k.fourNu + 1.0) * Q * e1 + (k.fourNuPlusThree - 2.0 * mz) * P * e2 -
              (k.layer1S - k.oneLessFourNu * mz) * Q * e2;
        b.x = P * e1 + (mz + 1.0) * Q * e1 + (k.threeLessFourNu - 2.0 * mz) * P * e2 -
              (k.layer1X - k.oneLessFourNu * mz) * Q * e2;
        b.v = (k.twoNu + mz) * Q * e1 + P * e1 - (1.0 - 2.0 * mz) * P * e2 -
              (k.twoNu + mz - k.fourNu * mz) * Q * e2;
        b.zz = (k.oneLessTwoNu + mz - k.fourNu * mz) * Q * e2 + P * e1 -
               (k.oneLessTwoNu - mz) * Q * e1 - (2.0 * mz + 1.0) * P * e2;
        b.wScale = 1.0 / m;
        b.uScale = b.wScale;
        break;
      }
      case PointKind::Interior: {
        const int L = b.layer - 1;
        const double ea = StepExp(b.first, m);
        const double eb = StepExp(b.second, m);
        const double A = c.A[L] * ea, B = c.B[L] * eb, C = c.C[L] * ea, D = c.D[L] * eb;
        b.w = A - B - (k.twoLessFourNu - mz) * C - (k.twoLessFourNu + mz) * D;
        b.s = B + A + (mz + k.fourNu + 1.0) * C - (k.fourNuPlusOne - mz) * D;
        b.x = B + A + (mz + 1.0) * C - (1.0 - mz) * D;
        b.v = (k.twoNu + mz) * C + (k.twoNu - mz) * D + A - B;
        b.zz = (k.oneLessTwoNu + mz) * D + B + A - (k.oneLessTwoNu - mz) * C;
        // -(1 + nu) / (E m) is exactly the negated quotient.
        b.wScale = k.onePlusNu / (k.E * m);
        b.uScale = -b.wScale;
        break;
      }
      case PointKind::None:
        break;
    }
  }
}

// The terms of the brackets that depend on the layer's material only, each
// rounded as the bracket formulas round them.
LayeredElasticEngine::GroupConstants LayeredElasticEngine::MakeGroupConstants(int layer) const {
  GroupConstants k;
  const double nu = stack_.nu[layer - 1];
  k.E = stack_.E[layer - 1];
  k.twoNu = 2.0 * nu;
  k.fourNu = 4.0 * nu;
  k.oneLessTwoNu = 1.0 - 2.0 * nu;
  k.oneLessFourNu = 1.0 - 4.0 * nu;
  k.twoLessFourNu = 2.0 - 4.0 * nu;
  k.threeLessFourNu = 3.0 - 4.0 * nu;
  k.fourNuPlusOne = 4.0 * nu + 1.0;
  k.fourNuPlusThree = 4.0 * nu + 3.0;
  k.eightNuOneLessNu = 8.0 * nu * (1.0 - nu);
  k.layer1S = 1.0 - 4.0 * nu * (2.0 * nu + 1.0);
  k.layer1X = 1.0 - 8.0 * nu * (1.0 - nu);
  k.onePlusNu = 1.0 + nu;
  k.surfaceS = -2.0 * (1.0 + nu);
  k.surfaceT = -2.0 * (1.0 - nu);
  return k;
}

void LayeredElasticEngine::AddStepIntegrands(double m, double weight, bool keep) {
  ComputeGroupBrackets(m);
  // Points of layer 5 below the surface have no integrand; their integrals
  // stay 0.
  for (int n = 0; n < surfacePoints_; ++n) SumSurfaceIntegrand(surfacePoint_[n], weight, keep);
  for (int n = 0; n < buriedPoints_; ++n) SumBuriedIntegrand(buriedPoint_[n], weight, keep);
}

namespace {

inline Lanes2 LoadLanes(const double* p) {
  Lanes2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void StoreLanes(double* p, Lanes2 v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

// Adds weight times the integrand of point i to its integral (and keeps the
// integrand at the end of a panel, where it is needed again). The pairs
// (deflection x, y), (sigma x, y) and (tau yz, xz) lie next to each other.
inline void LayeredElasticEngine::AddPointIntegrand(int i, double dz, Lanes2 dxy, Lanes2 sxy,
                                                    double sz, Lanes2 tyzxz, double txy,
                                                    double weight, bool keep) {
  static_assert(kDeflY == kDeflX + 1 && kSigmaY == kSigmaX + 1 && kTauXZ == kTauYZ + 1);
  if (keep) {
    double* u = integrand_[i];
    u[kDeflZ] = dz;
    StoreLanes(u + kDeflX, dxy);
    StoreLanes(u + kSigmaX, sxy);
    u[kSigmaZ] = sz;
    StoreLanes(u + kTauYZ, tyzxz);
    u[kTauXY] = txy;
  }
  double* v = integral_[i];
  v[kDeflZ] += weight * dz;
  StoreLanes(v + kDeflX, LoadLanes(v + kDeflX) + weight * dxy);
  StoreLanes(v + kSigmaX, LoadLanes(v + kSigmaX) + weight * sxy);
  v[kSigmaZ] += weight * sz;
  StoreLanes(v + kTauYZ, LoadLanes(v + kTauYZ) + weight * tyzxz);
  v[kTauXY] += weight * txy;
}

// The integrand of a surface point, summed in the order of the loads (x and
// y values side by side in the lanes of a vector: each lane is rounded as
// its own sum, with S - T cos 2a taken as S + T (-cos 2a), the same number).
inline void LayeredElasticEngine::SumSurfaceIntegrand(int i, double weight, bool keep) {
  const DepthGroup& b = group_[pointGroup_[i]];
  const double bw = b.w, bs = b.s, bt = b.t, bx = b.x;
  double dz = 0, txy = 0;
  Lanes2 dxy = {0, 0}, sxy = {0, 0};
  for (int j = 0; j < loads_; ++j) {
    const PairStep& g = pairStep_[i][j];
    const double F = loadTerm_[j];
    const int k = g.argument;
    const double J0 = j0_[k];
    dz += bw * F * J0;
    const double S = bs * F * J0;
    const Lanes2 S2 = {S, S};
    if (g.onAxis) {
      sxy += S2;
      continue;
    }
    const double T = bt * (J0 - 2.0 * j1OverX_[k]) * F;
    const double U = bx * F * j1_[k];
    sxy += S2 + T * g.cos2Lanes;
    txy += T * g.sin2;
    dxy += U * g.cosSin;
  }
  AddPointIntegrand(i, dz, dxy, sxy, 0.0, Lanes2{0, 0}, txy, weight, keep);
}

// The same for a point below the surface in layers 1 to 4.
inline void LayeredElasticEngine::SumBuriedIntegrand(int i, double weight, bool keep) {
  const DepthGroup& b = group_[pointGroup_[i]];
  const double bw = b.w, bs = b.s, bx = b.x, bv = b.v, bzz = b.zz;
  const double wScale = b.wScale, uScale = b.uScale;
  double dz = 0, sz = 0, txy = 0;
  Lanes2 dxy = {0, 0}, sxy = {0, 0}, tyzxz = {0, 0};
  for (int j = 0; j < loads_; ++j) {
    const PairStep& g = pairStep_[i][j];
    const double F = loadTerm_[j];
    const int k = g.argument;
    const double J0 = j0_[k];
    dz += wScale * F * J0 * bw;
    sz += F * J0 * bzz;
    const double S = -0.5 * F * J0 * bs;
    const Lanes2 S2 = {S, S};
    if (g.onAxis) {
      sxy += S2;
      continue;
    }
    const double J1 = j1_[k];
    const double T = (j1OverX_[k] - J0 / 2.0) * F * bx;
    const double U = uScale * F * J1 * bx;
    const double V = -F * J1 * bv;
    sxy += S2 + T * g.cos2Lanes;
    txy += T * g.sin2;
    dxy += U * g.cosSin;
    tyzxz += V * g.sinCos;
  }
  AddPointIntegrand(i, dz, dxy, sxy, sz, tyzxz, txy, weight, keep);
}

bool LayeredElasticEngine::Integrate() {
  double m = 0.0;
  double h = firstStep_;
  double threshold = threshold_;
  int position = 0;
  const int cycle = general_ ? 6 : 2;
  stats_ = ElasticRunStats{};
  const long maxSteps = static_cast<long>(kMaxWork / (points_ * loads_ + kStepOverhead));
  for (long step = 0; step < maxSteps; ++step) {
    m += h;
    stats_.steps = step + 1;
    stats_.lastM = m;
    kernel_.Solve(m, coef_);
    double measure = 0.0;
    bool flag;
    if (general_) {
      measure = kernel_.ConvergenceMeasure(m, coef_);
      stats_.lastMeasure = measure;
      flag = std::fabs(measure) > threshold;
    } else {
      measure = coef_.LargestMagnitude();
      flag = measure > threshold;
    }
    ComputeBessel(m);
    const double weight =
        general_ ? kWeddleWeights[position] * (3.0 * h / 10.0) : kSimpsonWeights[position] * (h / 3.0);
    position = (position + 1) % cycle;
    AddStepIntegrands(m, weight, position == 0);
    if (position != 0) continue;

    // End of a panel (general) or of a pair of intervals (bonded).
    double extra = 0.0;
    if (general_) {
      if (!flag) {
        const double previous = h;
        h *= 2.0;
        threshold *= 0.5;
        if (cap_ <= h) {
          h = cap_;
          threshold = 0.0;
        }
        extra = (h - previous) * 3.0 / 10.0;
      }
    } else if (!flag) {
      extra = h / 3.0;
      threshold *= 0.1;
      h *= 2.0;
    }
    if (!flag) ++stats_.doublings;
    if (extra != 0.0) {
      for (int i = 0; i < points_; ++i) {
        for (int k = 0; k < kPointValues; ++k) integral_[i][k] += extra * integrand_[i][k];
      }
    }
    if (general_ ? std::fabs(measure) <= kMeasureTolerance : threshold <= kBondedEndThreshold) {
      return true;
    }
    // A convergence value that is not a number never settles.
    if (!std::isfinite(m) || !std::isfinite(measure)) {
      return false;
    }
  }
  return false;
}

// The half-space integrals of a load at (r, z); points that see a load of
// the same pressure and radius at the same distance and depth (a point
// midway between twin tyres, say, or the same point in the next call) share
// them. The key is compared bit for bit, so a shared value is the one the
// integrals give for that input.
const HalfSpaceIntegrals& LayeredElasticEngine::HalfSpaceFor(int load, double r, double z) {
  const HalfSpaceKey key{pressure_[load], radius_[load], r, z};
  std::uint64_t bits[4];
  std::memcpy(bits, &key, sizeof bits);
  std::uint64_t h = 0;
  for (std::uint64_t b : bits) {
    // Each word's bits spread over the whole hash (a 64-bit finaliser).
    h ^= b + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
  }
  HalfSpaceEntry& e = halfSpace_[h & (kHalfSpaceSlots - 1)];
  if (std::memcmp(&e.key, &key, sizeof key) != 0) {
    e.key = key;
    e.value = BuriedHalfSpaceIntegrals(key.p, key.a, r, z);
  }
  return e.value;
}

void LayeredElasticEngine::AddClosedForms() {
  const double nu = stack_.nu[0], E = stack_.E[0];
  for (int i = 0; i < points_; ++i) {
    double* v = integral_[i];
    const double z = pointZ_[i];
    if (z == 0.0) {
      const double factor = 4.0 * (1.0 - nu * nu) / E;
      v[kDeflZ] *= factor;
      v[kDeflX] *= -factor;
      v[kDeflY] *= -factor;
      v[kSigmaZ] = v[kTauYZ] = v[kTauXZ] = 0.0;
      for (int j = 0; j < loads_; ++j) {
        AddSurfaceHalfSpace(v, pair_[i][j], pressure_[j], radius_[j], nu, E);
      }
    } else if (pointLayer_[i] == 1) {
      const double factor = (1.0 + nu) / E;
      v[kDeflZ] *= factor;
      v[kDeflX] *= -factor;
      v[kDeflY] *= -factor;
      for (int j = 0; j < loads_; ++j) {
        AddBuriedHalfSpace(v, pair_[i][j], HalfSpaceFor(j, pair_[i][j].r, z), z, nu, E);
      }
    }
  }
}

void LayeredElasticEngine::WriteResults(const ElasticInput& in, double* results, double* critH,
                                        double* critV) {
  auto at = [&](ElasticResultBlock block, int point) -> double& {
    return results[ElasticResultIndex(block, point)];
  };
  int seen[5] = {};  // points of layers 1 to 4 met so far
  for (int i = 0; i < points_; ++i) {
    const double* v = integral_[i];
    const double sx = v[kSigmaX], sy = v[kSigmaY], sz = v[kSigmaZ];
    at(ElasticResultBlock::SigmaX, i) = sx;
    at(ElasticResultBlock::SigmaY, i) = sy;
    at(ElasticResultBlock::SigmaZ, i) = sz;
    at(ElasticResultBlock::TauYZ, i) = v[kTauYZ];
    at(ElasticResultBlock::TauXZ, i) = v[kTauXZ];
    at(ElasticResultBlock::TauXY, i) = v[kTauXY];
    at(ElasticResultBlock::DeflX, i) = v[kDeflX];
    at(ElasticResultBlock::DeflY, i) = v[kDeflY];
    at(ElasticResultBlock::DeflZ, i) = v[kDeflZ];

    const int layer = pointLayer_[i];
    const double E = stack_.E[layer - 1], nu = stack_.nu[layer - 1];
    const PrincipalStresses3 p =
        PrincipalFromComponents(sx, sy, sz, v[kTauYZ], v[kTauXZ], v[kTauXY]);
    at(ElasticResultBlock::Sigma1, i) = p.s1;
    at(ElasticResultBlock::Sigma2, i) = p.s2;
    at(ElasticResultBlock::Sigma3, i) = p.s3;
    at(ElasticResultBlock::Epsilon1, i) = (p.s1 - (p.s2 + p.s3) * nu) / E;
    at(ElasticResultBlock::Epsilon2, i) = (p.s2 - (p.s1 + p.s3) * nu) / E;
    at(ElasticResultBlock::Epsilon3, i) = (p.s3 - (p.s1 + p.s2) * nu) / E;

    const double ex = (sx - nu * (sy + sz)) / E;
    const double ey = (sy - nu * (sx + sz)) / E;
    const double ez = (sz - nu * (sx + sy)) / E;
    at(ElasticResultBlock::EpsilonX, i) = ex;
    at(ElasticResultBlock::EpsilonY, i) = ey;
    at(ElasticResultBlock::EpsilonZ, i) = ez;
    at(ElasticResultBlock::StepScalar, i) = firstStep_;

    if (layer > 4) continue;
    ++seen[layer];
    int slot = layer;
    if (in.slotMode == 0) {
      const int n1 = seen[1], n2 = seen[2], n3 = seen[3], n4 = seen[4];
      switch (layer) {
        case 1: slot = 1; break;
        case 2: slot = n1 > 0 ? 2 : 1; break;
        case 3: slot = (n1 > 0 && n2 > 0) ? 3 : 2; break;
        default:
          slot = (n1 > 0 && n2 > 0 && n3 > 0) ? 4 : 3;
          if ((n3 > 0 && n4 > n3) || (n2 > 0 && n4 > n2)) ++slot;
          break;
      }
      // The compacted rule can name a fifth slot; the arrays hold four.
      slot = std::min(slot, 4);
    }
    critH[slot - 1] = std::min(critH[slot - 1], std::min(ex, ey));
    critV[slot - 1] = std::max(critV[slot - 1], ez);
  }
}

void LayeredElasticEngine::ClearOutputs(const ElasticInput& in, double* results, double* critH,
                                        double* critV) const {
  if (critH) std::fill(critH, critH + 4, 0.0);
  if (critV) std::fill(critV, critV + 4, 0.0);
  if (!results) return;
  const int points = std::clamp(in.pointCount, 0, kMaxPoints);
  for (int b = 0; b < kElasticResultBlocks; ++b) {
    std::fill(results + kMaxPoints * b, results + kMaxPoints * b + points, 0.0);
  }
}

ElasticStatus LayeredElasticEngine::Run(const ElasticInput& in, double* results,
                                        double* critHorizontal, double* critVertical) {
  status_ = (!results || !critHorizontal || !critVertical) ? ElasticStatus::MissingArray
                                                            : Check(in);
  if (status_ != ElasticStatus::Ok) {
    ClearOutputs(in, results, critHorizontal, critVertical);
    return status_;
  }
  std::fill(critHorizontal, critHorizontal + 4, 0.0);
  std::fill(critVertical, critVertical + 4, 0.0);

  Normalise(in);
  ChooseFirstStep();
  for (int i = 0; i < points_; ++i) {
    for (int k = 0; k < kPointValues; ++k) integral_[i][k] = integrand_[i][k] = 0.0;
  }
  AddZeroNode();
  if (!Integrate()) {
    status_ = ElasticStatus::NotConverged;
    ClearOutputs(in, results, critHorizontal, critVertical);
    return status_;
  }
  AddClosedForms();
  for (int i = 0; i < points_; ++i) {
    integral_[i][kDeflZ] *= h1_;
    integral_[i][kDeflX] *= h1_;
    integral_[i][kDeflY] *= h1_;
  }
  WriteResults(in, results, critHorizontal, critVertical);
  return status_;
}

void LayeredElasticAnalysis(double& E1, double& E2, double& E3, double& E4, double& E5,
                            double& h1, double& h2, double& h3, double& h4, double& nu1,
                            double& nu2, double& nu3, double& nu4, double& nu5, double& option1,
                            double& option2, double& option3, int& loadCount, double* pressure,
                            double* radius, double* loadX, double* loadY, int& pointCount,
                            int* pointLayer, double* pointX, double* pointY, double* pointZ,
                            double* results, double* critHorizontal, double* critVertical,
                            int slotMode) {
  const double E[5] = {E1, E2, E3, E4, E5};
  const double h[4] = {h1, h2, h3, h4};
  const double nu[5] = {nu1, nu2, nu3, nu4, nu5};
  const double option[3] = {option1, option2, option3};
  ElasticInput in;
  in.E = E;
  in.h = h;
  in.nu = nu;
  in.option = option;
  in.loadCount = loadCount;
  in.pressure = pressure;
  in.radius = radius;
  in.loadX = loadX;
  in.loadY = loadY;
  in.pointCount = pointCount;
  in.pointLayer = pointLayer;
  in.pointX = pointX;
  in.pointY = pointY;
  in.pointZ = pointZ;
  in.slotMode = slotMode;
  LayeredElasticEngine::Shared().Run(in, results, critHorizontal, critVertical);
}
