/*
 * Turns a pavement structure into a five-layer elastic problem, reads three responses from the
 * engine and puts them into a regression for the allowed repetitions. The stack fixes the depths
 * and layers of the response points, so it must be built first. Each stage returns nothing when it
 * cannot go on.
 */
#include "models/RutDepthModel.h"

#include <cmath>

#include "base/Numbers.h"
#include "engine/LayeredElastic.h"

std::optional<KimLayerStack> BuildKimLayerStack(int k, int s, const double (&E)[5], const double (&h)[4],
                                                const double (&nu)[5], double eAC, double hAC) {
  // k is the deepest asphalt layer and s the subgrade, both counted from 0.
  if (k < 0 || k > 3 || s <= k || s > 4) return std::nullopt;
  KimLayerStack st;
  st.E[0] = eAC;
  st.h[0] = hAC;
  st.nu[0] = nu[k];
  for (int e = 1; e < 5; ++e) {
    const int layer = k + e;
    // With k = 2, engine layers 1 and 2 take structure layers 3 and 4, and engine layers 3 and 4
    // repeat layer 4.
    if (layer <= 4) {
      st.E[e] = E[layer];
      st.nu[e] = nu[layer];
    } else {
      // Below the structure's last layer: the engine layer above repeats.
      st.E[e] = st.E[e - 1];
      st.nu[e] = st.nu[e - 1];
    }
    if (e < 4) st.h[e] = layer <= 3 ? h[layer] : 0.0;
  }
  // With k = 1 and s = 4 this adds h[2] and h[3]. With s = k + 1 it stays 0, and both strain
  // points fall at the bottom of the asphalt.
  for (int j = k + 1; j < s && j <= 3; ++j) st.baseThickness += h[j];
  st.subgradeEngineLayer = s - k;
  return st;
}

std::optional<KimResponses> RunKimEngine(const KimLayerStack& stack, double hAC, const double (&option)[3],
                                         LayeredElasticEngine& engine) {
  const double pressure[1] = {kKimLoadPressure}, radius[1] = {kKimLoadRadius}, origin[1] = {0};
  // Layers count from 1 here, hence the + 1. Each strain point lies on an interface and is
  // assigned to the layer below it.
  const int layer[3] = {1, 2, stack.subgradeEngineLayer + 1};
  const double x[3] = {}, y[3] = {};
  const double z[3] = {0, hAC, hAC + stack.baseThickness};
  ElasticInput in;
  in.E = stack.E;
  in.h = stack.h;
  in.nu = stack.nu;
  in.option = option;
  in.loadCount = 1;
  in.pressure = pressure;
  in.radius = radius;
  in.loadX = origin;
  in.loadY = origin;
  in.pointCount = 3;
  in.pointLayer = layer;
  in.pointX = x;
  in.pointY = y;
  in.pointZ = z;
  double results[LayeredElasticEngine::kResultSize] = {};
  double critH[4], critV[4];
  if (engine.Run(in, results, critH, critV) != ElasticStatus::Ok) return std::nullopt;
  auto at = [&](ElasticResultBlock b, int point) { return results[ElasticResultIndex(b, point)]; };
  KimResponses r;
  // The sign is turned for the formula, and the strains below are scaled by 1000.
  r.surfaceDeflection = RoundTo(true, -at(ElasticResultBlock::DeflZ, 0), 4);
  r.strainBase = RoundTo(true, 1000 * at(ElasticResultBlock::EpsilonZ, 1), 4);
  r.strainSubgrade = RoundTo(true, 1000 * at(ElasticResultBlock::EpsilonZ, 2), 4);
  return r;
}

std::string KimRefusalMessage(int season, const LayeredElasticEngine& engine) {
  return ElasticRefusalMessage(PeriodName(season), {engine.LastStatus(), engine.FailedItem()});
}

std::optional<double> KimAllowedRepetitions(const KimInputs& in, const KimResponses& r) {
  if (in.coefs.size() < kKimCoefficients) return std::nullopt;
  const std::vector<double>& k = in.coefs;
  const double d = k[7] * in.hAC + k[8] * std::log(in.rutDepth) + k[9] * in.tAnnual + k[10] * std::log(in.kv);
  const double lnN = k[0] + k[1] * std::pow(r.strainBase, k[2]) + k[3] * std::pow(r.strainSubgrade, k[4]) +
                     k[5] * std::log(in.eAC / in.eSG) + k[6] * in.rutDepth / d;
  const double n = std::exp(lnN);
  // Catches NaN from a logarithm or power outside its domain, overflow to infinity and underflow
  // to 0.
  if (!std::isfinite(n) || !(n > 0)) return std::nullopt;
  return n;
}

std::string KimMillionsText(const std::optional<double>& repetitions) {
  if (!repetitions) return kKimOutOfRange;
  return DoubleToText(true, *repetitions * 1e-6, 4, true, false);
}
