/*
 * Load, Point and Uniform fill the case and return it, so calls can be chained; Input lends the
 * data to the engine as pointers and counts, and Run keeps the status and results here for At to
 * read.
 */
#pragma once
// A layered elastic call as plain data, for the engine tests and for the
// tests that check a run against an engine call of their own.

#include <array>
#include <vector>

#include "engine/LayeredElastic.h"

struct ElasticCase {
  std::array<double, 5> E{30000, 30000, 30000, 30000, 30000};
  std::array<double, 4> h{4, 6, 8, 10};
  std::array<double, 5> nu{0.35, 0.35, 0.35, 0.35, 0.35};
  std::array<double, 3> option{1, 1, 1};
  // Parallel arrays: entry i of each belongs to load i, and layer, x, y and z pair up the same way
  // for points. Input counts by pressure and layer alone, so add entries through Load and Point.
  std::vector<double> pressure, radius, loadX, loadY;
  std::vector<int> layer;
  std::vector<double> x, y, z;
  int slotMode = 1;

  // Results of the last Run.
  std::array<double, 950> results{};
  std::array<double, 4> critH{}, critV{};
  ElasticStatus status = ElasticStatus::Ok;

  ElasticCase& Load(double p, double a, double lx = 0, double ly = 0) {
    pressure.push_back(p);
    radius.push_back(a);
    loadX.push_back(lx);
    loadY.push_back(ly);
    return *this;
  }
  ElasticCase& Point(int pointLayer, double px, double py, double pz) {
    layer.push_back(pointLayer);
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
    return *this;
  }
  ElasticCase& Uniform(double modulus, double poisson) {
    E.fill(modulus);
    nu.fill(poisson);
    return *this;
  }

  // The pointers lead into this case's own storage: a later Load or Point can reallocate the
  // vectors, so take a new Input after either.
  ElasticInput Input() const {
    ElasticInput in;
    in.E = E.data();
    in.h = h.data();
    in.nu = nu.data();
    in.option = option.data();
    in.loadCount = static_cast<int>(pressure.size());
    in.pressure = pressure.data();
    in.radius = radius.data();
    in.loadX = loadX.data();
    in.loadY = loadY.data();
    in.pointCount = static_cast<int>(layer.size());
    in.pointLayer = layer.data();
    in.pointX = x.data();
    in.pointY = y.data();
    in.pointZ = z.data();
    in.slotMode = slotMode;
    return in;
  }

  ElasticStatus Run(LayeredElasticEngine& engine) {
    status = engine.Run(Input(), results.data(), critH.data(), critV.data());
    return status;
  }
  // One engine, made on the first call, serves every case that runs this way; pass an engine to
  // the other overload to keep a run separate.
  ElasticStatus Run() {
    static LayeredElasticEngine engine;
    return Run(engine);
  }

  double At(ElasticResultBlock block, int point) const {
    return results[ElasticResultIndex(block, point)];
  }
};
