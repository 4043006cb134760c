#pragma once
// The spring deflection check's model over the project: layer 1's trial
// thickness, the structural numbers, and the surface deflection of one
// layered-elastic run with the season's design moduli (asphalt moduli from
// their mixes at the surface temperature below the Advanced level).

#include "checks/SpringDeflection.h"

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
