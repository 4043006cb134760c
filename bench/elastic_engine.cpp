// Calls per second of the layered elastic engine (items_per_second) for the
// cases a design runs most: a five-layer pavement under a dual tyre with ten
// evaluation points in both solution variants, and a dual tandem of four
// tyres.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/LayeredElastic.h"

namespace {

struct BenchCase {
  double E[5] = {500000, 350000, 40000, 20000, 8000};  // two asphalt lifts, base, subbase, soil
  double h[4] = {4, 3, 8, 10};
  double nu[5] = {0.35, 0.35, 0.4, 0.4, 0.45};
  double option[3] = {1, 1, 1};
  std::vector<double> pressure, radius, loadX, loadY;
  std::vector<int> layer;
  std::vector<double> x, y, z;

  void Tyre(double cx, double cy) {
    pressure.push_back(120);
    radius.push_back(3.9);
    loadX.push_back(cx);
    loadY.push_back(cy);
  }
  void Point(int l, double px, double py, double pz) {
    layer.push_back(l);
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
  }
  // Surface, bottom of each lift, top of base, subbase and soil, under a
  // tyre, between the tyres and at the edge of a tyre.
  void DesignPoints() {
    Point(1, 0, 0, 0);
    Point(1, 0, 0, 4);
    Point(2, 0, 0, 7);
    Point(2, 6.75, 0, 7);
    Point(2, 3.9, 0, 7);
    Point(3, 0, 0, 7);
    Point(3, 6.75, 0, 7);
    Point(4, 0, 0, 15);
    Point(4, 6.75, 0, 15);
    Point(4, 0, 0, 25);
  }
  ElasticInput Input() const {
    ElasticInput in;
    in.E = E;
    in.h = h;
    in.nu = nu;
    in.option = option;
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
    return in;
  }
};

void RunCase(benchmark::State& state, const BenchCase& c) {
  LayeredElasticEngine engine;
  double results[950], critH[4], critV[4];
  const ElasticInput in = c.Input();
  for (auto _ : state) {
    engine.Run(in, results, critH, critV);
    benchmark::DoNotOptimize(results);
  }
  if (engine.LastStatus() != ElasticStatus::Ok) state.SkipWithError("engine refused the case");
  state.SetItemsProcessed(state.iterations());
  state.counters["steps"] = static_cast<double>(engine.LastRunStats().steps);
}

void BM_DualTyreGeneral(benchmark::State& state) {
  BenchCase c;
  c.Tyre(0, 0);
  c.Tyre(13.5, 0);
  c.DesignPoints();
  RunCase(state, c);
}

void BM_DualTyreBonded(benchmark::State& state) {
  BenchCase c;
  c.option[0] = 0;
  c.Tyre(0, 0);
  c.Tyre(13.5, 0);
  c.DesignPoints();
  RunCase(state, c);
}

void BM_DualTandemGeneral(benchmark::State& state) {
  BenchCase c;
  c.Tyre(0, 0);
  c.Tyre(13.5, 0);
  c.Tyre(0, 51);
  c.Tyre(13.5, 51);
  c.DesignPoints();
  c.Point(2, 6.75, 25.5, 7);
  c.Point(4, 6.75, 25.5, 15);
  RunCase(state, c);
}

BENCHMARK(BM_DualTyreGeneral);
BENCHMARK(BM_DualTyreBonded);
BENCHMARK(BM_DualTandemGeneral);

}  // namespace
