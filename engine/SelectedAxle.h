#pragma once
// The selected-axle simulation: the complete layered elastic response of the
// design structure under the axle selected in the output view, at one chosen
// location per structural layer, for each season (or each season's
// representative week). Fills the response table: 13 quantities per step and
// row, and the text of each row's chosen quantity.
//
// Quantities: 0-2 normal stresses x, y, z (plus the overburden in unbound
// layers when asked), 3-5 principal stresses, 6-8 shear stresses xy, xz, yz
// (psi or kPa), 9-11 normal strains x, y, z (microstrain), 12 vertical
// deflection (mils or micrometres).
//
// A row's location and shown component are base-3 digit codes: digit p of a
// code is (code / 3^p) % 3, p being the row's kind (0 normal stress, 1 shear
// stress, 2 strain, 3 displacement, 4 principal stress).

#include <string>

#include "engine/OutputWork.h"
#include "engine/RunServices.h"

struct SelectedAxleOptions {
  int directionCode[4] = {};  // per row: the component of each kind
  double unitWeight[4] = {};  // psi per inch, layers 1-4 (overburden)
  double k0[3] = {};          // at-rest coefficients of layers 2-4
  int writeAxleDetails = 0;   // every step, then the damage run
};

// Base compression's strain point lies this far (in.) below the top of the
// layer under the asphalt.
inline constexpr double kBaseCompressionStrainDepth = 12.0;

struct SelectedAxleResult {
  static constexpr int kQuantities = 13;
  double response[kQuantities][52][4] = {};  // by step (season, or week in weekly runs) and row
  // The table's text of each row's chosen quantity, by season and row; in a
  // weekly run that of the season's representative week.
  std::string text[5][4];
  // Base compression (the result view of deflections): per step the
  // deflection at the top of the layer under the asphalt, the change of
  // deflection across it, the deflection below it and the vertical strain
  // 12 in. below its top.
  double baseCompression[52][4] = {};
  bool simulated[52] = {};
  int rows = 0;
  // Where the rows were evaluated (the last simulated step's): the depth of
  // each row's point below the surface and the plan position of the first
  // (inches); also: m_AxleLocZ, m_dAxleLocX, m_dAxleLocY.
  double depth[4] = {};
  double x = 0, y = 0;
};

// Where the simulation evaluates its rows in plan (in.) for the load position
// kind picked in the output page's plan view, under axle entry `axleEntry`.
// The kinds are the plan view's: 0 under a wheel of an inner axle, 1 between
// its duals, 2 between axles in line with a wheel, 3 between axles and
// between duals, 4 under a wheel of an outer axle of a tridem, 5 between its
// duals. How a kind becomes a point is this program's own rule: an offset
// from the first wheel of the inner axle, x across the axle and y along the
// vehicle, in the axle's wheel spacing xSpace and axle spacing ySpace:
//   kind 0 (0, 0)   1 (xSpace/2, 0)   2 (0, ySpace/2)   3 (xSpace/2, ySpace/2)
//   kind 4 (0, ySpace)   5 (xSpace/2, ySpace)
// The engine lays an axle group's wheels at x = 0 (and xSpace for duals) and
// y = 0, ySpace, 2 ySpace for its first, second and third axles; the inner
// axle is the middle one of a tridem (y = ySpace) and the first of any
// other group. So kind 1 lies half-way between the duals, kind 2 half-way
// to the next axle, and kinds 4 and 5 on the last axle of a tridem. A kind
// outside 0-5 is taken as 0.
struct PlanPoint {
  double x = 0, y = 0;
};
PlanPoint LoadPositionPoint(const OutputWork& w, int axleEntry, int kind);

class SelectedAxleRunner {
 public:
  SelectedAxleRunner(OutputWork& work, SelectedAxleOptions options = {}, DamageServices services = {});

  // Runs the simulation. `shown` is the table shown before: a run of one
  // season's changed week writes that season's texts and keeps the other
  // seasons' from it; any other run writes the whole table anew. A step the
  // engine refuses stops the simulation: m_strRunRefused says why, the
  // result is empty and the damage run of the details is not made.
  void Run(const SelectedAxleResult* shown = nullptr);
  const SelectedAxleResult& Result() const { return r_; }
  long EngineCalls() const { return engineCalls_; }

  // Digit p of a base-3 code.
  static int Base3Digit(int code, int p);

 private:
  void Simulate(int step, int season, int week, int entry);
  void SimulateBaseCompression(int step, int season, int week, int entry);
  // The table's column of a simulated step, emptied for its texts: the
  // season's, when the step is the season itself or its representative
  // week; null for the other weeks of an every-week run.
  std::string* ShownTexts(int season, int week);
  // The 1-based engine layer that holds a depth of the base-compression points.
  int EngineLayerHolding(double depth);

  // One engine call of a step; false when the engine refused it.
  bool RunStep(int season, int week);

  OutputWork& w_;
  SelectedAxleOptions o_;
  DamageServices s_;
  SelectedAxleResult r_;
  long engineCalls_ = 0;
  bool refused_ = false;
};
