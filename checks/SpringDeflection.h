#pragma once
// The spring deflection check of overlay designs: the surface deflection
// under a 9.0 load on a 6 in. radius in Early and Late Spring, turned into a
// predicted spring (BB80) deflection, against the deflection the traffic and
// the asphalt thickness allow, giving an allowed axle load in tons (at most
// 10). In a goal seek it tries first-layer thicknesses from 1.0 in. in 0.1 in.
// steps (at most 100) until the allowed load reaches 10 tons.

#include <string>
#include <vector>

// One surface-deflection simulation as the check asks for it.
struct SurfaceDeflectionRequest {
  int midDepth = 0;
  int season = 2;
  int firstLayer = 0;
  double load = 9.0;
  double radius = 6.0;
  double surfaceTemp = 80.0;
  double prevDayAirTemp = -100.0;  // no pavement-temperature correction
  double hour = 12.0;
  std::vector<double> offsets{0.0};
};

// What the check needs of the project and the engine.
class ISpringDeflectionModel {
 public:
  virtual ~ISpringDeflectionModel() = default;
  // Goal seek: layer 1's mean (and design) thickness becomes `inches`, and
  // the asphalt thickness sums follow.
  virtual void SetLayer1Thickness(double inches) = 0;
  // The sum of the layers' structural numbers.
  virtual double StructuralNumber() = 0;
  // The simulated deflection at the first point, mils (-1000 x the vertical
  // displacement).
  virtual double SurfaceDeflection(const SurfaceDeflectionRequest& request) = 0;
  // Why the last simulation has no deflection: the engine refused it
  // (ElasticRefusalMessage); empty when it ran.
  virtual std::string SimulationRefusal() const { return {}; }
  virtual double TotalAsphaltThickness() = 0;
};

struct SpringCheckInputs {
  double aadt = 0;
  bool aadtFromEsal = false;  // the AADT is estimated from the ESALs and the structural number
  double esalForAadt = 0;
  int trafficType = 0;
  int form = 0;               // 1 when a soil lies right under the last asphalt layer
  double fwdValue = 0;        // the regression's third argument (element 2 of the FWD values)
  bool goalSeek = false;
  bool si = false;
};

struct SpringCheckResult {
  double allowedLoad = 0;  // tons, at most 10; 0 when there is none
  bool noResult = false;   // the simulated deflection gave nothing to compare with
  double aadt = 0;         // the AADT used (estimated when asked for)
  double early = 0, late = 0, allowed = 0, ratio = 0;  // the last trial, ratio before the cap
  std::string text;        // the four-line summary
  int trials = 0;
  double thickness = 0;    // goal seek: layer 1's last trial thickness
  bool reached = false;    // goal seek: the allowed load reached 10 tons
  // The engine refused a simulation: the check stopped there with no result
  // (allowed load 0, no text); why.
  std::string refusal;
};

SpringCheckResult CheckSpringDeflection(const SpringCheckInputs& in, ISpringDeflectionModel& model);

// Said when a goal seek ends without reaching 10 tons (layer 1 is left at the
// last thickness tried).
std::string SpringGoalSeekNotMetText(const SpringCheckResult& r, bool si);

// ---- the model over the project
//
// The spring deflection check's model over the project: layer 1's trial
// thickness, the structural numbers, and the surface deflection of one
// layered-elastic run with the season's design moduli (asphalt moduli from
// their mixes at the surface temperature below the Advanced level).

struct LayrixDocData;
class LayeredElasticEngine;

class DocumentSpringModel : public ISpringDeflectionModel {
 public:
  // periodModelFixed: the asphalt moduli are taken as they stand (not from
  // the mixes) and lifts are not folded into one layer.
  DocumentSpringModel(LayrixDocData& doc, LayeredElasticEngine& engine, bool periodModelFixed = false)
      : d_(doc), engine_(engine), fixed_(periodModelFixed) {}

  void SetLayer1Thickness(double inches) override;
  double StructuralNumber() override;
  double SurfaceDeflection(const SurfaceDeflectionRequest& request) override;
  double TotalAsphaltThickness() override;
  std::string SimulationRefusal() const override { return refusal_; }

  // The raw vertical displacement (in., downward negative) of every point of
  // the last simulation.
  const double* Displacements() const { return displacement_; }

 private:
  LayrixDocData& d_;
  LayeredElasticEngine& engine_;
  bool fixed_;
  double displacement_[10] = {};
  std::string refusal_;
};

// The inputs of the check from the project: the AADT, its estimate from the
// ESALs, the form of the regression (a soil right under the last asphalt
// layer), and the regression's deflectometer value.
SpringCheckInputs SpringCheckInputsOf(const LayrixDocData& doc, bool goalSeek);

// The check as the output view's update runs it: the allowed load in tons (0
// without traffic); writes the AADT estimate, the structural numbers and, in
// a goal seek, layer 1's thickness into the project. A goal seek the engine
// refuses leaves the project as it was.
SpringCheckResult RunSpringDeflectionCheck(LayrixDocData& doc, bool goalSeek, LayeredElasticEngine& engine);
