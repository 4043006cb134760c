#pragma once
// The multilayer linear-elastic response engine: stresses, strains and
// displacements of a five-layer structure (four finite layers on a
// semi-infinite one) under uniform vertical circular surface loads, by
// Hankel-transform integration of closed-form layer solutions.
//
// Units are consistent (the callers use psi and inches). Normal stresses and
// strains are positive in compression; depth is positive downward; a downward
// movement gives a negative vertical displacement, a movement toward a load
// centre a positive horizontal one. Every quantity is the sum over the loads.

#include "engine/ElasticClosedForm.h"
#include "engine/ElasticStatus.h"
#include "engine/ElasticKernel.h"

#include <vector>

namespace elastic {
// Two doubles operated on lane by lane, each lane rounded as a double.
typedef double Lanes2 __attribute__((vector_size(16)));
}  // namespace elastic

// Blocks of the result array: block b of point i (0-based) is at 50 b + i.
enum class ElasticResultBlock {
  SigmaX,
  SigmaY,
  SigmaZ,
  TauYZ,
  TauXZ,
  TauXY,
  Sigma1,
  Sigma2,
  Sigma3,
  Epsilon1,
  Epsilon2,
  Epsilon3,
  DeflX,
  DeflY,
  DeflZ,
  EpsilonX,
  EpsilonY,
  EpsilonZ,
  StepScalar,  // first step of the transform integration, in units of 1/h1
};
inline constexpr int kElasticResultBlocks = 19;
inline constexpr int kElasticResultPoints = 50;

// Index of point `point` (0-based) in block `block` of the result array.
constexpr int ElasticResultIndex(ElasticResultBlock block, int point) {
  return kElasticResultPoints * static_cast<int>(block) + point;
}

// How the last run's transform integration went.
struct ElasticRunStats {
  long steps = 0;           // values of m at which the integrand was summed
  int doublings = 0;        // step changes at panel ends
  double lastM = 0;         // where the integration stopped (units of 1/h1)
  double lastMeasure = 0;   // the general variant's convergence measure there
};

// One call's input. Arrays are read only; the engine never writes them.
struct ElasticInput {
  const double* E = nullptr;       // [5] moduli of layers 1 to 5
  const double* h = nullptr;       // [4] thicknesses of layers 1 to 4
  const double* nu = nullptr;      // [5] Poisson's ratios
  const double* option = nullptr;  // [3] interface factors below layers 1 to 3
  int loadCount = 0;
  const double* pressure = nullptr;
  const double* radius = nullptr;
  const double* loadX = nullptr;
  const double* loadY = nullptr;
  int pointCount = 0;
  const int* pointLayer = nullptr;  // 1-based; 5 computes nothing below the surface
  const double* pointX = nullptr;
  const double* pointY = nullptr;
  const double* pointZ = nullptr;   // depth below the surface
  int slotMode = 1;                 // 1: a point of layer L updates slot L; 0: compacted
};

// The engine with its fixed working storage: no allocation per call. One
// engine runs one call at a time; separate engines are independent.
class LayeredElasticEngine {
 public:
  static constexpr int kMaxPoints = kElasticResultPoints;
  static constexpr int kMaxLoads = 20;
  static constexpr int kResultSize = kElasticResultBlocks * kMaxPoints;

  LayeredElasticEngine();
  LayeredElasticEngine(const LayeredElasticEngine&) = delete;
  LayeredElasticEngine& operator=(const LayeredElasticEngine&) = delete;

  // Checks the input, then fills results[950] for the given points and the
  // four critical horizontal and vertical strains. The critical strains are
  // cleared at entry. On bad input nothing is computed: the critical strains
  // and the result entries of the first (up to 50) points are 0 and the
  // status says why (FailedItem() names the load or point, else -1). The
  // engine says nothing else: every caller checks the status and stops its
  // run on a refusal (engine/ElasticStatus.h).
  ElasticStatus Run(const ElasticInput& input, double* results, double* critHorizontal,
                    double* critVertical);

  ElasticStatus LastStatus() const { return status_; }
  const ElasticRunStats& LastRunStats() const { return stats_; }
  int FailedItem() const { return failedItem_; }
  // What the m = 0 node added to point `point`'s vertical-displacement
  // integral in the last run (units of h1, before the material factors).
  double ZeroNodeTerm(int point) const { return zeroNode_[point]; }

  // The engine behind LayeredElasticAnalysis (one per thread).
  static LayeredElasticEngine& Shared();

 private:
  ElasticStatus Check(const ElasticInput& in);
  void Normalise(const ElasticInput& in);
  void ChooseFirstStep();
  void AddZeroNode();
  bool Integrate();
  void FindSharedWork();
  void ComputeBessel(double m);
  void ComputeGroupBrackets(double m);
  void AddStepIntegrands(double m, double weight, bool keep);
  void AddPointIntegrand(int point, double dz, elastic::Lanes2 dxy, elastic::Lanes2 sxy,
                         double sz, elastic::Lanes2 tyzxz, double txy, double weight, bool keep);
  void SumSurfaceIntegrand(int point, double weight, bool keep);
  void SumBuriedIntegrand(int point, double weight, bool keep);
  void AddClosedForms();
  const elastic::HalfSpaceIntegrals& HalfSpaceFor(int load, double r, double z);
  void WriteResults(const ElasticInput& in, double* results, double* critH, double* critV);
  void ClearOutputs(const ElasticInput& in, double* results, double* critH, double* critV) const;

  ElasticStatus status_ = ElasticStatus::Ok;
  int failedItem_ = -1;
  ElasticRunStats stats_;

  // Layers in units of h1 and the coefficient solve.
  elastic::LayerStack stack_;
  elastic::ElasticKernel kernel_;
  elastic::LayerCoefficients coef_;
  double h1_ = 1.0;
  bool general_ = false;

  // Loads and points in units of h1.
  int loads_ = 0;
  int points_ = 0;
  double pressure_[kMaxLoads] = {};
  double radius_[kMaxLoads] = {};
  double loadX_[kMaxLoads] = {};
  double loadY_[kMaxLoads] = {};
  double loadTerm_[kMaxLoads] = {};  // F = p a J1(m a) at the current m
  int pointLayer_[kMaxPoints] = {};
  double pointZ_[kMaxPoints] = {};
  elastic::PairGeometry pair_[kMaxPoints][kMaxLoads];

  // The distinct Bessel arguments (point-load distances and load radii, in
  // units of h1): each J0, J1 is computed once per step and shared by every
  // pair and load with that argument.
  static constexpr int kMaxArguments = kMaxPoints * kMaxLoads + kMaxLoads;
  int arguments_ = 0;
  double argument_[kMaxArguments] = {};
  double j0_[kMaxArguments] = {};
  double j1_[kMaxArguments] = {};
  double j1OverX_[kMaxArguments] = {};
  short pairArgument_[kMaxPoints][kMaxLoads] = {};
  short radiusArgument_[kMaxLoads] = {};

  // What the step loop reads of a point-load pair.
  struct PairStep {
    elastic::Lanes2 cosSin = {1, 0};      // cos a, sin a
    elastic::Lanes2 sinCos = {0, 1};      // sin a, cos a
    elastic::Lanes2 cos2Lanes = {1, -1};  // cos 2a, -cos 2a
    double sin2 = 0;
    int argument = 0;           // index of its Bessel argument
    bool onAxis = true;         // r = 0
  };
  PairStep pairStep_[kMaxPoints][kMaxLoads];

  // Points of one kind at one depth share their integrand brackets, which
  // depend on the layer coefficients and the depth only.
  enum class PointKind { Surface, Layer1, Interior, None };
  // An exponential exp(-m t) of a group: taken from the solve when t is a
  // layer thickness or twice one (the same product m t), 1 when t is 0.
  struct GroupExp {
    double t = 0;
    int source = kComputed;
  };
  static constexpr int kComputed = -1, kOne = 8;
  double StepExp(const GroupExp& e, double m) const;
  GroupExp MakeGroupExp(double t) const;

  // Material terms of a group's brackets (see MakeGroupConstants).
  struct GroupConstants {
    double E = 0, twoNu = 0, fourNu = 0, oneLessTwoNu = 0, oneLessFourNu = 0, twoLessFourNu = 0,
           threeLessFourNu = 0, fourNuPlusOne = 0, fourNuPlusThree = 0, eightNuOneLessNu = 0,
           layer1S = 0, layer1X = 0, onePlusNu = 0, surfaceS = 0, surfaceT = 0;
  };
  GroupConstants MakeGroupConstants(int layer) const;

  struct DepthGroup {
    PointKind kind = PointKind::None;
    int layer = 0;
    double z = 0;
    GroupExp first, second;  // surface: e; layer 1: e1, e2; interior: ea, eb
    GroupConstants k;
    // Brackets at the current m (see AddStepIntegrands).
    double w = 0, s = 0, t = 0, x = 0, v = 0, zz = 0, wScale = 0, uScale = 0;
  };
  int groups_ = 0;
  DepthGroup group_[kMaxPoints];
  int pointGroup_[kMaxPoints] = {};
  // The points with an integrand: at the surface, and below it in layers 1 to 4.
  int surfacePoints_ = 0, buriedPoints_ = 0;
  int surfacePoint_[kMaxPoints] = {};
  int buriedPoint_[kMaxPoints] = {};

  // Half-space integrals of layer-1 points, kept from call to call: they
  // depend on the load's pressure and radius and the point's distance and
  // depth (in units of h1) only, not on the materials, so the calls of a
  // damage run (every week, every reference load) meet the same ones again.
  // A table of fixed size; an entry whose slot another key takes is
  // computed anew when it comes back.
  struct HalfSpaceKey {
    double p, a, r, z;
  };
  struct HalfSpaceEntry {
    HalfSpaceKey key;
    elastic::HalfSpaceIntegrals value;
  };
  static constexpr int kHalfSpaceSlots = 4096;  // a power of 2
  std::vector<HalfSpaceEntry> halfSpace_;

  // Quadrature state.
  double rmax_ = 0, amax_ = 0, cap_ = 0;
  double firstStep_ = 0, threshold_ = 0;
  double integrand_[kMaxPoints][elastic::kPointValues] = {};
  double integral_[kMaxPoints][elastic::kPointValues] = {};
  double zeroNode_[kMaxPoints] = {};
};

// The engine's single entry in the program's classic form: 31 arguments,
// scalars by reference (read only), arrays by pointer, slot mode by value.
// It runs LayeredElasticEngine::Shared(); bad input leaves zeros (see Run) and
// LayeredElasticEngine::Shared().LastStatus() tells why. The load and point
// arrays are never written.
void LayeredElasticAnalysis(double& E1, double& E2, double& E3, double& E4, double& E5,
                            double& h1, double& h2, double& h3, double& h4, double& nu1,
                            double& nu2, double& nu3, double& nu4, double& nu5, double& option1,
                            double& option2, double& option3, int& loadCount, double* pressure,
                            double* radius, double* loadX, double* loadY, int& pointCount,
                            int* pointLayer, double* pointX, double* pointY, double* pointZ,
                            double* results, double* critHorizontal, double* critVertical,
                            int slotMode);
