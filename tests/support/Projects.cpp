#include "support/Projects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fixture {

LayrixDocData AdvancedProject(std::initializer_list<Layer> layers, int asphaltLayers) {
  const std::vector<Layer> table(layers);
  const int count = static_cast<int>(table.size());
  LayrixDocData d;
  d.StrucMode = 2;
  d.HMALayers = count - 1;
  d.m_LastHMALayer = asphaltLayers - 1;
  d.m_EvalLayer = count - 2;
  d.m_RutEvaluation = 1;
  for (int l = 0; l < 5; ++l) {
    const Layer& layer = table[std::min(l, count - 1)];
    d.nMat[l] = layer.type;
    if (l < 4) d.H[l] = l < count - 1 ? layer.thickness : 0;
    for (int s = 0; s < 5; ++s) {
      d.m_LevelProps[2][0][s][l] = layer.modulus[s];
      d.m_LevelProps[2][1][s][l] = layer.poisson;
    }
  }
  return d;
}

void SetModulusCov(LayrixDocData& d, double percent) {
  for (int s = 0; s < 5; ++s)
    for (int l = 0; l < 5; ++l) d.m_LevelProps[2][3][s][l] = percent;
}

namespace {

// Column `layer` of kE: the layer's modulus season by season.
std::array<double, 5> SeasonModuli(int layer) {
  return {kE[0][layer], kE[1][layer], kE[2][layer], kE[3][layer], kE[4][layer]};
}

// `modulus` in every season, scaled by `factor` of each season.
std::array<double, 5> Scaled(double modulus, const std::array<double, 5>& factor) {
  std::array<double, 5> e;
  for (int s = 0; s < 5; ++s) e[s] = modulus * factor[s];
  return e;
}

}  // namespace

LayrixDocData FixtureProject() {
  LayrixDocData d = AdvancedProject({{kAsphalt, 4.5, SeasonModuli(0), kNu[0]},
                                     {kAggregateBase, 6, SeasonModuli(1), kNu[1]},
                                     {kEngineeredSoil, 12, SeasonModuli(2), kNu[2]},
                                     {kSoil, 0, SeasonModuli(3), kNu[3]}},
                                    1);
  SetModulusCov(d, 20);
  d.Va[0] = 8;
  d.m_MaterialValue10[0] = 11;  // binder volume: VFB = 11 / 19
  d.MeanHE() = 1;               // mean values
  d.m_TrafficValue1 = 5e6;      // design ESALs
  d.m_FirstYearESALsValue = 200000;
  d.m_EsalGrowthRate = 2;
  return d;
}

LayrixDocData OneAxleSpectrum(LayrixDocData doc) {
  doc.LoadSpectrum = 1;
  doc.Pressure[0] = 80;
  const double radius = std::sqrt(4500.0 / (80.0 * 3.141592654));
  for (int v : {8, 0}) doc.m_TrafficIntList1.Add(v);
  for (int v : {0, 9}) doc.m_TrafficIntList2.Add(v);
  for (double v : {0.0, 1.0}) doc.m_TrafficValueList1.Add(v);
  for (double v : {radius, radius}) doc.m_TrafficValueList2.Add(v);
  for (int v : {5, 5}) doc.m_SpectrumIntList1.Add(v);
  doc.m_TrafficValue1 = 5e6;
  doc.m_TrafficValue3 = 200000;
  doc.GrowthRatePct = 2;
  return doc;
}

LayrixDocData FiveLayerProject() {
  constexpr std::array<double, 5> asphalt = {1.0, 2.5, 1.0, 1.0, 0.6};
  constexpr std::array<double, 5> unbound = {1.0, 1.0, 0.6, 1.0, 1.0};
  LayrixDocData d = AdvancedProject({{kAsphalt, 4, Scaled(500000, asphalt), 0.35},
                                     {kAsphalt, 3, Scaled(350000, asphalt), 0.35},
                                     {kAggregateBase, 8, Scaled(40000, unbound), 0.4},
                                     {kAggregateSubbase, 10, Scaled(20000, unbound), 0.4},
                                     {kSoil, 0, Scaled(8000, unbound), 0.45}},
                                    2);
  d.m_MaterialValue10[0] = d.m_MaterialValue10[1] = 11;
  return d;
}

void AddSpectrum(LayrixDocData& d) {
  const int wheels[7] = {2, 4, 6, 1, 1, 2, 3};
  d.LoadSpectrum = 1;
  d.m_WeeklyHMA = 1;
  d.m_TrafficIntList1.Add(8);
  d.m_TrafficIntList2.Add(0);
  d.m_TrafficValueList1.Add(0);
  d.m_TrafficValueList2.Add(4);
  d.m_SpectrumIntList1.Add(5);
  for (int t = 0; t < 7; ++t)
    for (int level = 1; level <= 20; ++level) {
      d.m_TrafficIntList1.Add(t);
      d.m_TrafficIntList2.Add(level);
      d.m_TrafficValueList1.Add(1.0 / 140);
      d.m_TrafficValueList2.Add(std::sqrt(2000.0 * level / (2 * wheels[t]) / (100 * 3.141592654)));
      d.m_SpectrumIntList1.Add(5);
    }
  d.m_TrafficValue1 = 20e6;
  d.m_TrafficValue3 = 800000;
}

LayrixDocData FirstDesign() {
  LayrixDocData d;
  d.StrucMode = 0;
  d.HMALayers = 2;
  const int types[5] = {0, 2, 4, 4, 4};
  for (int j = 0; j < 5; ++j) d.nMat[j] = types[j];
  const double h[4] = {5, 8, 0, 0};
  for (int k = 0; k < 4; ++k) d.H[k] = h[k];
  d.HMALifts[0] = 5;
  d.m_LastHMALayer = 0;
  d.m_LastAsphaltLayer = 0;
  d.m_HasAsphaltLayer = 1;
  d.m_EvalLayer = 2;
  d.m_RutEvaluation = 1;
  d.LayerMaterialCodes[0][0] = 28;  // PG binder grade 28
  d.LayerMaterialCodes[1][2] = 2;   // Class 5
  d.LayerMaterialCodes[2][4] = 7;
  for (int s = 0; s < 5; ++s)
    for (int j = 1; j < 5; ++j) d.m_LevelProps[0][0][s][j] = j == 1 ? kBaseE[s] : kSoilE[s];
  d.Va[0] = 8;
  d.m_MaterialValue10[0] = 11;  // binder volume: VFB = 11 / 19
  d.MeanHE() = 1;
  d.LoadSpectrum = 0;
  d.m_EsalLoadMode = 0;  // the standard 18-kip axle
  d.m_LifetimeESALs = 1000000;
  d.m_EsalGrowthRate = 2;
  d.m_EsalDesignLife = 20;
  d.CompoundGrowth() = 0;
  d.UserClimateData = 1;
  const int seasons[5] = {1, 0, 0, 0, 1};
  const double shares[5] = {0.6, 0, 0, 0, 0.4};
  const double air[5] = {45, 14, 34, 53, 75};
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = seasons[s];
    d.userDur[s] = shares[s];
    d.userAirT[s] = air[s];
  }
  return d;
}

}  // namespace fixture
