#include "tools/FwdProject.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/LayrixDocData.h"
#include "inputs/EsalTraffic.h"
#include "inputs/SpectrumTraffic.h"
#include "structure/DefaultStructures.h"
#include "structure/DerivedLayerData.h"
#include "structure/LayerThickness.h"

// The project keeps the dialog's options in members that carry older names
// (see LayrixDocData.h): the unit option in m_ExtraInt15, the plasticity
// choice (-1 the soil's own) in m_ExtraInt16, the soil class that choice was
// made for in m_ExtraInt20, the BELLS3 option in FWD_BELLS3, the overlay in
// m_ExtraValue1, the test date in m_ExtraDate1 and the estimated-AADT flag in
// m_InputDesignLaneAADT.

namespace {

constexpr int kIntermediate = 1;
constexpr int kNoSoilClassKey = 57;  // the key of a subgrade without a class
constexpr int kEngineeredSoil = 4, kUndisturbedSoil = 5;

// The soil class of the subgrade: the uppermost soil layer (m_EvalLayer, the
// layer whose rutting is evaluated), not the structure's last layer, which
// differs from it when a second soil of another class, or an "Other" or
// bedrock layer, lies below. The class picks the seasonal factor table of the
// spring load restriction and the overlay. -1 when the layer has no soil
// class: a layer that is no soil (its material code is no soil class), or a
// soil not chosen yet.
int SubgradeSoilClass(const LayrixDocData& d) {
  const int layer = std::clamp(d.m_EvalLayer, 0, 4);
  const int type = d.nMat[layer];
  if (type != kEngineeredSoil && type != kUndisturbedSoil) return -1;
  const int code = d.LayerMaterialCodes[layer][type];
  return code == kUndefinedMaterial || code < 0 ? -1 : code;
}

int LastAsphaltLayer(const LayrixDocData& d) { return std::clamp(d.m_LastAsphaltLayer, 0, 3); }

FwdTraffic TrafficOf(const LayrixDocData& d) {
  FwdTraffic t;
  t.firstYearEsal = d.FirstYearESAL;
  t.compoundGrowth = d.m_CompoundGrowthFlag;
  t.trafficType = d.SpecTrafficType;
  t.designLife = d.BitDesignLife;
  t.lifetimeEsals = d.m_LifetimeESALs;
  t.firstYearEsals = d.m_FirstYearESALs;
  t.designEsals = d.ESAL;
  t.growthRatePct = d.GrowthRatePct;
  t.firstYearEsalValue = d.m_FirstYearESALsValue;
  return t;
}

// The traffic the AADT estimate gave. Each value goes into every member the
// traffic view keeps it in, as the view's own edits do, so that the view, the
// output and the serviceability rating read the same traffic; a finished ESAL
// traffic then gets its design load list again, as an edit of the traffic
// view writes it, so that the output runs with the new ESALs.
void StoreTraffic(LayrixDocData& d, const FwdTraffic& t) {
  d.FirstYearESAL = t.firstYearEsal;
  d.m_CompoundGrowthFlag = d.CompoundGrowth() = t.compoundGrowth;
  d.SpecTrafficType = d.m_ExtraInt24 = t.trafficType;
  d.BitDesignLife = d.m_EsalDesignLife = t.designLife;
  d.m_LifetimeESALs = t.lifetimeEsals;
  d.m_FirstYearESALs = t.firstYearEsals;
  d.ESAL = t.designEsals;
  d.GrowthRatePct = d.m_EsalGrowthRate = t.growthRatePct;
  d.m_FirstYearESALsValue = t.firstYearEsalValue;
  if (d.m_TrafficDone && !d.LoadSpectrum) WriteEsalDesignLoad(d);
}

}  // namespace

int PlasticityOfSoilClass(int soilClass) {
  if (soilClass < 0) return 2;
  if (soilClass < 3) return 0;
  if (soilClass <= 5 || soilClass == 40) return 1;
  return 2;
}

FwdDialogData PrepareFwdDialog(LayrixDocData& d) {
  d.StrucMode = kIntermediate;
  DoubleArray& vector = d.m_ExtraValueList8;
  if (vector.GetSize() < kFwdVectorSize) {
    const int had = vector.GetSize();
    vector.SetSize(kFwdVectorSize);
    for (int i = had; i < kFwdVectorSize; ++i) vector[i] = 0.0;
    if (had <= kFwdReductionRate) vector[kFwdReductionRate] = kFwdDefaultReductionRate;
  }
  vector[kFwdTwoWayAadt] = 2 * d.AADT;
  if (d.SpecTrafficType > 4) d.SpecTrafficType = d.m_ExtraInt24 = 3;

  const int soilClass = SubgradeSoilClass(d);
  const int key = soilClass < 0 ? kNoSoilClassKey : soilClass;
  if (key != d.m_ExtraInt20) {  // another soil: its own class again
    d.m_ExtraInt20 = key;
    d.m_ExtraInt16 = -1;
  }

  FwdDialogData data;
  data.defaultPlasticity = PlasticityOfSoilClass(soilClass);
  data.plasticity = d.m_ExtraInt16 >= 0 ? std::min(d.m_ExtraInt16, 2) : data.defaultPlasticity;
  data.researchMode = d.ResearchMode != 0;
  data.si = d.m_ExtraInt15 != 0;
  data.bells3 = d.FWD_BELLS3 != 0;
  data.table.nearCrack = d.m_ExtraIntList1;
  data.table.values = d.m_ExtraValueList7;
  data.table.comments = d.m_ExtraTextList1;
  MakeFwdRowsConsistent(data.table);
  data.vector = vector;
  data.testDate = d.m_ExtraDate1;
  data.nearCracks = d.m_FWDRegularIntervals == 0;
  const int last = LastAsphaltLayer(d);
  data.milledThickness = d.H[last];
  // Departure: the overlay handed in is the design's own, layer 1's
  // thickness, not the one the dialog's last OK kept (m_OverlayThickness,
  // still written at OK and kept in the file, no longer read). OK writes the
  // overlay over layer 1, so one kept from an earlier opening would put back
  // a thickness changed since on the Output page or in the structure view,
  // with nothing typed; and a first opening would show no overlay, with the
  // spring loads of none. Every opener is on an overlay design, whose layer
  // 1 is the overlay. On a mill-and-overlay design the dialog raises it to
  // the milled depth as it starts, and OK writes what it shows.
  data.overlay = d.H[0];
  data.millOverlay = d.OverlayMill != 0;
  // The asphalt at the tests is never thinner than what milling leaves of it
  // (the Old HMA thicknesses keep after milling <= at the tests). A new
  // vector's thickness at the tests is 0, which gives no modulus at all: in a
  // mill-and-overlay design a thickness below the one after milling starts
  // at the one after milling, the thickness used without milling.
  if (data.millOverlay && data.vector[kFwdTestThickness] < data.milledThickness)
    data.vector[kFwdTestThickness] = data.milledThickness;
  data.lognormalModulus = d.m_LayerInt2[kIntermediate][last] == 1;
  const int below = d.nMat[last + 1];
  data.soilBelowAsphalt = below == kEngineeredSoil || below == kUndisturbedSoil;
  data.traffic = TrafficOf(d);
  // Worked out here rather than copied from m_LayerSN: the project file does
  // not keep the layers' numbers, so a project opened and taken straight to
  // the output would hand the AADT estimate 0, or what an earlier refresh left.
  // Taken after the level became Intermediate, so a design at the Advanced
  // level hands the Intermediate level's number (its own, from moduli still
  // being entered, can even be negative), and a negative sum counts as 0 as
  // the traffic takes it.
  data.structuralNumber = TrafficStructuralNumber(d);
  data.aadtEstimated = d.m_InputDesignLaneAADT != 0;
  return data;
}

void StoreFwdDialog(LayrixDocData& d, const FwdDialogData& data) {
  const double aadt = d.AADT;
  d.m_ExtraInt15 = data.si ? 1 : 0;
  d.FWD_BELLS3 = data.bells3 ? 1 : 0;
  d.m_ExtraIntList1 = data.table.nearCrack;
  d.m_ExtraValueList7 = data.table.values;
  d.m_ExtraTextList1 = data.table.comments;
  d.m_ExtraValueList8 = data.vector;
  d.m_ExtraDate1 = data.testDate;
  // The overlay is layer 1's thickness as the dialog was handed it (the
  // departure recorded at PrepareFwdDialog), so an OK with nothing typed
  // writes back the same value; m_OverlayThickness is still written and
  // kept in the file, but no longer read. Both thicknesses go in with their
  // design thicknesses, which the output's pavement temperatures read: set
  // around them, the runs read the new thickness beside the old one's
  // temperatures until something else worked the design thicknesses out.
  d.m_ExtraValue1 = data.overlay;
  if (data.overlay >= 1.0) SetLayerThickness(d, 0, data.overlay);
  d.m_ModulusSource = data.table.Rows() > 1 && data.resultsValid ? 1 : 0;
  d.m_ExtraInt16 = data.plasticity;
  if (data.vector.GetSize() > kFwdTwoWayAadt) d.AADT = data.vector[kFwdTwoWayAadt] * 0.5;
  d.m_InputDesignLaneAADT = data.aadtEstimated ? 1 : 0;
  SetLayerThickness(d, LastAsphaltLayer(d), data.milledThickness);
  const bool trafficStored = data.trafficEdited && !(data.traffic == TrafficOf(d));
  if (trafficStored) StoreTraffic(d, data.traffic);
  // The AADT is a load spectrum's first-year traffic, and the design life,
  // growth and traffic type are inputs of its spectrum: a finished one gets
  // the default spectrum built again from them at the Basic and Intermediate
  // levels, and what "Finished Traffic" stores for the runs, as an edit of
  // them in the traffic view brings about. So the OK writes the design load
  // list, the total axles and the ESALs too, where the dialog's rule writes
  // back only the values it hands back: left to the next finish, the runs
  // would read the design traffic of the old AADT beside the first-year
  // axles of the new, and a project saved now would keep them, with the
  // traffic shown finished and no finish to come.
  if (d.LoadSpectrum && d.m_TrafficDone)
    RefreshFinishedSpectrum(d, d.AADT != aadt || trafficStored, TrafficStructuralNumber(d));
}

void CancelFwdDialog(LayrixDocData& d) {
  if (d.m_ExtraIntList1.GetSize() < 2) d.m_ModulusSource = 0;
}

AadtEstimate AadtEstimateOf(const FwdTraffic& traffic, double structuralNumber) {
  AadtEstimate e;
  e.esalMode = traffic.firstYearEsal;
  e.compound = traffic.compoundGrowth;
  e.trafficType = traffic.trafficType;
  e.designPeriod = traffic.designLife;
  e.growthRate = traffic.growthRatePct;
  e.lifetimeCount = traffic.lifetimeEsals;
  e.firstYearCount = traffic.firstYearEsals;
  e.structuralNumber = structuralNumber;
  return e;
}

void TakeAadtEstimate(FwdTraffic& traffic, const AadtEstimate& e) {
  auto count = [](std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX)); };
  traffic.firstYearEsal = e.esalMode;
  traffic.compoundGrowth = e.compound;
  traffic.trafficType = e.trafficType;
  traffic.designLife = e.designPeriod;
  traffic.growthRatePct = e.growthRate;
  traffic.lifetimeEsals = traffic.designEsals = count(e.lifetimeCount);
  traffic.firstYearEsals = count(e.firstYearCount);
  traffic.firstYearEsalValue = e.firstYearEsals;
}
