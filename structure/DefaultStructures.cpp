#include "structure/DefaultStructures.h"

#include <algorithm>
#include <cmath>

#include "engine/FormulasTemperature.h"
#include "inputs/EsalTraffic.h"
#include "structure/LayerThickness.h"

namespace {

constexpr int kKeep = -1;  // a layer type or thickness the default leaves as it is

struct SubtypeDefault {
  int layer = kKeep;  // kKeep ends the list
  int slot = 0;       // LayerType slot of LayerMaterialCodes
  int code = 0;
};

struct StructureDefault {
  int hmaLayers;
  int types[5];               // LayerType of layers 0-4, or kKeep
  SubtypeDefault subtypes[4]; // written only into a slot that holds 59
  int soilClassFrom;          // this layer's undisturbed-soil class goes to every layer below it, or kKeep
  double ifZero[4];           // thicknesses written only over 0 (0: none)
  double always[4];           // thicknesses always written (kKeep: none)
  int liftsOfLayer0;          // nLifts[0], or kKeep
};

// LayerType: 0 HMA, 1 old HMA, 2 aggregate base, 3 aggregate subbase,
// 4 engineered soil, 5 undisturbed soil. Codes: base class 2 = Class 5,
// subbase class 2 = Select Granular, soil class 7 = Clay Loam.
constexpr StructureDefault kDefaults[5] = {
    {3, {0, 2, 4, 5, 5}, {{1, 2, 2}, {2, 4, 7}, {3, 5, 7}}, 3, {0, 0, 12, 0}, {kKeep, kKeep, kKeep, kKeep}, kKeep},
    {4, {0, 2, 3, 4, 5}, {{1, 2, 2}, {2, 3, 2}, {3, 4, 7}, {4, 5, 7}}, kKeep, {0, 0, 18, 12},
     {kKeep, kKeep, kKeep, kKeep}, kKeep},
    {3, {0, 2, 4, 5, kKeep}, {{1, 2, 2}, {2, 4, 7}, {3, 5, 7}}, 3, {0, 0, 0, 0}, {kKeep, kKeep, kKeep, kKeep}, 1},
    {4, {0, 1, 2, 4, 5}, {{2, 2, 2}, {3, 4, 7}, {4, 5, 7}}, kKeep, {0, 0, 0, 0}, {4, 4, 12, 12}, 0},
    {2, {0, 4, 5, 5, 5}, {{1, 4, 7}, {2, 5, 7}}, 2, {0, 0, 0, 0}, {kKeep, 12, kKeep, kKeep}, 0},
};

void DefaultSubtype(LayrixDocData& d, const SubtypeDefault& s) {
  int& code = d.LayerMaterialCodes[s.layer][s.slot];
  if (code == kUndefinedMaterial) code = s.code;
}

void ApplyDefault(LayrixDocData& d, const StructureDefault& t) {
  d.HMALayers = t.hmaLayers;
  for (int layer = 0; layer < 5; ++layer)
    if (t.types[layer] != kKeep) d.nMat[layer] = t.types[layer];
  for (const SubtypeDefault& s : t.subtypes)
    if (s.layer != kKeep) DefaultSubtype(d, s);
  if (t.soilClassFrom != kKeep)
    for (int layer = t.soilClassFrom + 1; layer < 5; ++layer)
      d.LayerMaterialCodes[layer][5] = d.LayerMaterialCodes[t.soilClassFrom][5];
  for (int layer = 0; layer < 4; ++layer) {
    if (t.ifZero[layer] != 0 && d.H[layer] == 0) SetLayerThickness(d, layer, t.ifZero[layer]);
    if (t.always[layer] != kKeep) SetLayerThickness(d, layer, t.always[layer]);
  }
  if (t.liftsOfLayer0 != kKeep) d.nLifts[0] = t.liftsOfLayer0;
}

void SetDefaultThicknessCovs(LayrixDocData& d) {
  const double covs[4] = {5, 8, 15, 20};
  for (int layer = 0; layer < 4; ++layer) SetThicknessCov(d, layer, covs[layer]);
}

// Structure 2: the asphalt is one layer of two lifts (at least 6 in.: 4 and
// 2), over an aggregate base that takes the place of a second asphalt layer.
void PrepareTwoLiftStructure(LayrixDocData& d) {
  d.m_LastAsphaltLayer = 0;
  d.Overlay = 0;
  if (d.nMat[1] < 2) {
    SetLayerThickness(d, 1, 12);
    d.nMat[1] = 2;
  }
}

void SetTwoLifts(LayrixDocData& d) {
  if (d.m_BinderGrade[1] == kUndefinedMaterial) d.m_BinderGrade[1] = 27;  // PG58-28
  if (d.H[0] <= 6) SetLayerThickness(d, 0, 6);
  d.HMALifts[0] = 4;
  d.HMALifts[1] = d.H[0] - 4;
}

double RoundToHalfInch(double x) { return std::round(2 * x) / 2; }
double RoundToEvenInch(double x) { return std::round(x / 2) * 2; }

}  // namespace

int ApplyStructureTemplate(LayrixDocData& d, int n) {
  if (n < 0 || n >= kStructureTemplates) return -1;
  d.UserStruc() = 1;
  d.StrucMode = 0;
  d.m_StructureTemplate = n;
  SetDefaultThicknessCovs(d);
  if (n == kUserDefinedStructure) return -1;

  d.LayerMaterialCodes[0][0] = d.m_BinderGrade[0];
  if (n == 2) PrepareTwoLiftStructure(d);
  ApplyDefault(d, kDefaults[n]);
  if (n == 2) {
    SetTwoLifts(d);
    return 0;
  }
  if (n == 3) {
    d.HMALifts[0] = 4;
    d.HMALifts[1] = 0;
    return d.LayerMaterialCodes[1][1] == kUndefinedMaterial ? 1 : -1;
  }
  return -1;
}

void ProposeDefaultStructure(LayrixDocData& d) {
  if (d.UserStruc() != 0) return;
  const double e = d.m_LifetimeESALs * 1e-6;
  double hma, base;
  if (e < 2.0) {
    d.m_StructureTemplate = 0;
    d.HMALayers = 3;
    d.nMat[2] = 4, d.nMat[3] = 5, d.nMat[4] = 5;
    SetLayerThickness(d, 2, 12.0);
    SetLayerThickness(d, 3, 0.0);
    hma = e > 0 ? 0.92 * std::log(e) + 5.5 : 0;
    base = 5.1 * e + 4.0;
    DefaultSubtype(d, {2, 4, 7});
    DefaultSubtype(d, {3, 5, 7});
    d.LayerMaterialCodes[4][5] = d.LayerMaterialCodes[3][5];
  } else {
    d.m_StructureTemplate = 1;
    d.HMALayers = 4;
    d.nMat[2] = 3, d.nMat[3] = 4, d.nMat[4] = 5;
    SetLayerThickness(d, 2, 15.0);
    SetLayerThickness(d, 3, 12.0);
    hma = 0.31 * e + 4.0;
    base = 4.5 * std::log(e) + 2.0;
    DefaultSubtype(d, {2, 3, 2});
    DefaultSubtype(d, {3, 4, 7});
    DefaultSubtype(d, {4, 5, 7});
  }
  hma = std::max(RoundToHalfInch(hma), 1.0);
  SetLayerThickness(d, 0, hma);
  d.HMALifts[0] = hma;
  d.m_SetupValue3 = hma;  // m_HmaThickness
  d.zT[0] = hma * d.m_TempDepthFraction[0];
  for (int season = 0; season < 5; ++season)
    d.m_DepthPaveT[0][season] = PavementTempAtDepth(d.userAirT[season], d.zT[0]);
  SetLayerThickness(d, 1, RoundToEvenInch(base));
}

void FinishEsalTraffic(LayrixDocData& d) {
  CompleteEsalTraffic(d);
  ProposeDefaultStructure(d);
}
