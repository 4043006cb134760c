/*
 * Builds whole project documents in code, so that tests can run them without a window or a saved
 * file. Two lines of builders start from a default document: the season-by-season structures go
 * through AdvancedProject, and the Basic-level ones start at FirstDesign, each variant taking its
 * predecessor's document and overwriting fields. Where a variant needs derived data, the builder
 * calls the program's own refresh and finish functions after the inputs are set, so that order
 * matters. The last functions work the other way: they compute damage and life by hand from a
 * run's strains, for comparison with the program's results.
 */
#include "support/Projects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "inputs/Climate.h"
#include "inputs/EsalTraffic.h"
#include "inputs/SpectrumTraffic.h"
#include "inputs/SpectrumTypes.h"
#include "structure/DerivedLayerData.h"
#include "structure/FinishStructure.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"
#include "structure/SubLayers.h"
#include "tools/FwdTable.h"

namespace fixture {

// Needs at least two rows, and rows beyond the fifth are not read. With four layers, of which one
// is asphalt, HMALayers is 3, m_LastHMALayer 0 and m_EvalLayer 2; with no asphalt m_LastHMALayer
// becomes -1.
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
    // The clamp repeats the last row: with four layers, slots 3 and 4 both read row 3, the soil.
    const Layer& layer = table[std::min(l, count - 1)];
    d.nMat[l] = layer.type;
    // Thicknesses are written for four slots only, one fewer than the layers, and the soil and the
    // slots below it get 0 whatever the table says.
    if (l < 4) d.H[l] = l < count - 1 ? layer.thickness : 0;
    for (int s = 0; s < 5; ++s) {
      // The indices of m_LevelProps are level, property, season and layer; level 2 matches
      // StrucMode 2 above, property 0 is the modulus and 1 is Poisson's ratio.
      d.m_LevelProps[2][0][s][l] = layer.modulus[s];
      d.m_LevelProps[2][1][s][l] = layer.poisson;
    }
  }
  return d;
}

LayrixDocData UniformFiveLayers() {
  const std::array<double, 5> e{30000, 30000, 30000, 30000, 30000};
  return AdvancedProject({{kAggregateBase, 6, e, 0.35},
                          {kAggregateSubbase, 6, e, 0.35},
                          {kEngineeredSoil, 6, e, 0.35},
                          {kSoil, 6, e, 0.35},
                          {kSoil, 0, e, 0.35}},
                         0);
}

// Writes property 3 of level 2 only, so it suits projects from AdvancedProject and would not touch
// the level 0 values of FirstDesign.
void SetModulusCov(LayrixDocData& d, double percent) {
  for (int s = 0; s < 5; ++s)
    for (int l = 0; l < 5; ++l) d.m_LevelProps[2][3][s][l] = percent;
}

namespace {

// Column `layer` of kE: the layer's modulus season by season.
std::array<double, 5> SeasonModuli(int layer) {
  // kE is stored season first, so a layer's moduli lie in a column and have to be gathered one by
  // one.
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

// Works on its own copy and appends to five parallel lists, where entry i of each list describes
// the same load; each must therefore grow by the same number of entries. The first entry has a
// count of 0 and adds no axles, the second is the single axle at level 9.
LayrixDocData OneAxleSpectrum(LayrixDocData doc) {
  doc.LoadSpectrum = 1;
  doc.Pressure[0] = 80;
  // The radius of a circle that carries a quarter of 18,000 lb at 80 psi: 4500 / (80 x 3.1416) =
  // 17.9, whose root is 4.23 in.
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

LayrixDocData FirstDesignSpectrum() {
  LayrixDocData d = FinishedFirstDesign();
  d.LoadSpectrum = 1;
  d.SpecMode = 2;  // Advanced: the counts are the designer's
  d.GrowthRatePct = 0;
  d.bAxle[AxleType::DualTire] = 1;
  // Levels count from 1 and slots from 0, so level 9 (18 kips) goes to slot 8. The counts must be
  // in place before the finishing call below, which derives the design loads from them.
  for (int level : {1, 3, 9}) d.nLoadRange[AxleType::DualTire][level - 1] = d.BitDesignLife;
  FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d));
  return d;
}

LayrixDocData FiveLayerProject() {
  // Factors run Fall, Winter, Thaw, Spring, Summer: the upper lift's 500,000 psi becomes 1,250,000
  // in winter and 300,000 in summer, and the base's 40,000 drops to 24,000 in the thaw.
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
  // Half the number of wheels that share an axle's load, by axle type; the radius below divides by
  // twice this figure.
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
      // Seven types at twenty levels make 140 entries, so the counts add up to 1.
      d.m_TrafficValueList1.Add(1.0 / 140);
      // A level stands for 2,000 lb, spread over the wheels at 100 psi. Type 0 at level 9 gives
      // 18,000 / 4 = 4,500 lb a wheel and a radius of 3.78 in.
      d.m_TrafficValueList2.Add(std::sqrt(2000.0 * level / (2 * wheels[t]) / (100 * 3.141592654)));
      d.m_SpectrumIntList1.Add(5);
    }
  for (int s = 0; s < 5; ++s)
    for (int t = 0; t < 7; ++t) d.SpecEstHas3Loads[s][t] = 1;
  d.m_TrafficValue1 = 20e6;
  d.m_TrafficValue3 = 800000;
}

void SetInterpolation(LayrixDocData& d, bool interpolate) {
  // Research mode is set in both cases, so that two projects made here differ in the interpolation
  // alone.
  d.ResearchMode = 1;
  d.InterpolateStrains = interpolate ? 1 : 0;
}

void SetReliabilityInputs(OutputWork& w, int cycles) {
  w.m_nMCCycles = cycles;
  for (int k = 0; k < 4; ++k) w.m_dHCOV[k] = 10;
  for (int k = 0; k < 5; ++k) {
    w.m_dEMin[k] = 1000;
    w.m_dEMax[k] = 1e8;
  }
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
  // Temperature depths typed at the new project's 2 in., which a structure
  // refresh keeps (the figures the tests pin are taken there).
  for (int& typed : d.m_UserTempDepth) typed = 1;
  d.m_EvalLayer = 2;
  d.m_RutEvaluation = 1;
  // The second index is the layer's type as written in nMat, so a code has to move when the type
  // of its layer changes.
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
  // Only slots 0 and 4 are in use and their shares add up to 1; the other three keep an air
  // temperature but carry no share.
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

LayrixDocData FinishedFirstDesign() {
  LayrixDocData d = FirstDesign();
  const double lo[5] = {100000, 5000, 1000, 1000, 1000}, hi[5] = {5000000, 100000, 50000, 50000, 50000};
  for (int j = 0; j < 5; ++j) {
    d.m_EMin[j] = lo[j];
    d.m_EMax[j] = hi[j];
  }
  return d;
}

// A spectrum arrives here already finished by FirstDesignSpectrum, so only the ESAL traffic is
// still recalculated and completed, after the climate refresh.
LayrixDocData FirstDesignAsLeft(bool spectrum, bool designersStructure) {
  LayrixDocData d = spectrum ? FirstDesignSpectrum() : FinishedFirstDesign();
  ClimateViewState climate;
  RefreshClimate(d, climate);
  d.UserStruc() = designersStructure ? 1 : 0;
  if (!spectrum) {
    RecalcEsals(d);
    CompleteEsalTraffic(d);
  }
  return d;
}

LayrixDocData FinishedCustomAxle(int choice, double kips) {
  LayrixDocData d = FinishedFirstDesign();
  d.ResearchMode = 1;
  d.UserStruc() = 1;
  // The axle's choice and weight (kips turned into pounds, 18 becoming 18,000) must be set before
  // RecalcEsals, which would otherwise work from the standard axle.
  d.m_EsalLoadMode = 1;
  d.AxleSelection = choice;
  d.m_AxleWt = kips * 1000;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  return d;
}

LayrixDocData SeasonalDualTireDesign() {
  LayrixDocData d = FinishedFirstDesign();
  d.m_InfoDone = d.m_ClimateDone = d.m_StructureDone = 1;
  d.LoadSpectrum = 1;
  d.SpecMode = 2;
  d.SpecTrafficType = 5;
  d.SeasonalSpectra() = 1;
  d.m_SelectedSeason() = 0;
  d.GrowthRatePct = 0;
  d.CriticalStress2 = 0;
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = 1;
    d.userDur[s] = kDur[s];
    d.m_SpectrumInt1[s][0] = 1;
    // These are slot numbers counted from 0, and a slot's load is 2 x (slot + 1) kips: slot 4 is
    // 10 kips and slot 26 is 54. FirstDesignSpectrum subtracts 1 because its levels count from 1.
    for (int level = 4; level <= 26; ++level) d.nSeasRange[s][0][level] = 10000;
  }
  return d;
}

LayrixDocData OverlayFirstDesign() {
  LayrixDocData d = FinishedFirstDesign();
  const double nu[5] = {0.35, 0.4, 0.45, 0.45, 0.45};
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) {
      d.m_LevelProps[0][4][s][j] = d.m_LevelProps[0][0][s][j];
      d.m_LevelProps[0][1][s][j] = nu[j];
    }
  for (int k = 0; k < 4; ++k) d.m_HDesign[k] = d.H[k];
  d.AADT = 1200;
  d.Overlay = 1;
  return d;
}

LayrixDocData OldAsphaltOverlay(bool fromTests) {
  LayrixDocData d = OverlayFirstDesign();
  d.StrucMode = 1;
  // Copies properties from level 0 to level 1, which StrucMode 1 selects. Each copy takes five
  // seasons by five layers as one block, so it relies on the last two dimensions being exactly
  // five.
  for (int property : {0, 1, 3, 4})
    std::copy_n(&d.m_LevelProps[0][property][0][0], 25, &d.m_LevelProps[1][property][0][0]);
  // The leading :: is needed: inside this namespace a plain LayerType finds the fixtures' own
  // enum, which has no OldHma.
  d.nMat[1] = ::LayerType::OldHma;
  d.LayerMaterialCodes[1][::LayerType::OldHma] = 28;
  d.nMat[2] = ::LayerType::AggregateBase;
  d.LayerMaterialCodes[2][::LayerType::AggregateBase] = 2;
  d.H[1] = 6;
  d.H[2] = 8;
  d.HMALayers = 3;
  d.m_LastAsphaltLayer = d.m_LastHMALayer = 1;
  d.m_EvalLayer = 3;
  // The old asphalt pushes the base and the soil down one slot, so their limits move with them and
  // slot 1 takes the asphalt's range.
  const double lo[5] = {100000, 100000, 5000, 1000, 1000}, hi[5] = {5000000, 5000000, 100000, 50000, 50000};
  std::copy_n(lo, 5, d.m_EMin);
  std::copy_n(hi, 5, d.m_EMax);
  d.m_ExtraValueList8.SetSize(kFwdVectorSize);
  // Clears the vector first, so that entries other than the three set below are a known 0.
  for (int i = 0; i < kFwdVectorSize; ++i) d.m_ExtraValueList8[i] = 0;
  d.m_ExtraValueList8[kFwdTestThickness] = 6;
  d.m_ExtraValueList8[kFwdTempSlope] = -0.015;
  d.m_ExtraValueList8[kFwdMeanLogModulus] = 3.2;
  d.m_ModulusSource = fromTests ? 1 : 0;
  return d;
}

void SetTwoFwdTests(LayrixDocData& d) {
  d.m_ExtraIntList1 = {0, 0};
  // One flat list with eight values a test, starting with the hour, so the second test begins at
  // index 8. The other two lists hold one entry a test.
  d.m_ExtraValueList7 = {10, 70, 9, 30, 22, 14, 8, -100, 11, 75, 9.5, 34, 25, 16, 9, -100};
  d.m_ExtraTextList1 = {"", ""};
}

LayrixDocData StructureShownAndFinished(LayrixDocData d) {
  // Finishing needs the rows that the refresh returns, hence the order; the work is done on a
  // copy, and the caller's project stays as it was.
  const StructureRefresh shown = RefreshStructure(d, {});
  FinishStructure(d, shown.rows, 0);
  return d;
}

void SplitBaseIntoTwoSubLayers(LayrixDocData& d) {
  SubLayerStack stack;
  std::string refusal;
  // Index 1 is layer 2. If the stack cannot be opened, nothing is taken back into the project and
  // the refusal text goes no further.
  if (!OpenSubLayerStack(d, 1, stack, refusal)) return;
  SetSubLayerCount(stack, 1);
  stack.thickness[0] = 6;
  stack.thickness[1] = 4;
  double modulus[kAggregateClasses][5], poisson[kAggregateClasses][5], equivalent[5];
  // The arrays start uninitialised: the tables must be filled before the equivalent thickness is
  // worked out from them, and that before the stack is taken back.
  SubLayerSeasonalTables(d, modulus, poisson);
  SeasonalEquivalentThickness(stack, modulus, poisson, equivalent);
  TakeBackSubLayerStack(d, stack, equivalent);
}

int FirstDesignLife(double damage) {
  // Reduces to 23.8 / damage, the traffic to reach in units of the first year's. A damage of 0.5
  // gives 47.6; the sum is 46.9 at year 34 and 48.6 at year 35, so the life is 35. Years count
  // from 0, and through year 50 the sum is 76.5, so a damage under about 0.311 returns 51.
  const double x = 1e6 / damage / (1e6 / 23.8);
  double sum = 0;
  for (int year = 0; year <= 50; ++year) {
    sum += 1 + 0.02 * year;
    if (sum >= x) return year;
  }
  return 51;
}

FirstDesignResult RecomputeFirstDesign(const LayrixDocData& doc, const OutputWork& w) {
  FirstDesignResult r;
  // The two seasons in use (Fall and Summer, the designer's shares 0.6 and
  // 0.4, air 45 and 75 F); the engine's critical strains of each: horizontal
  // at the bottom of the asphalt (tension negative), vertical at the top of
  // the soil.
  const int seasons[2] = {0, 4};
  const double share[2] = {0.6, 0.4};
  const double air[2] = {45, 75};

  // The asphalt modulus: the mix modulus at the season's pavement
  // temperature at the asphalt's bottom (5 in.), the new project's mix record
  // with its effective binder volume.
  double mix[13];
  for (int v = 0; v < 13; ++v) mix[v] = doc.m_MixRecord[0][v];
  // Entry 9 is replaced by a value worked out from entries 4 to 8, whatever the record held there.
  mix[9] = EffectiveBinderVolumePercent(mix[4], mix[5], mix[6], mix[7], mix[8]);

  // The built-in "Layrix" fatigue model (the document's first set): K1 1.2,
  // K2 -3.291, K3 -0.854 and C = 10^(4.84 (Vb / (Va + Vb) - 0.69) + 0.139)
  // with the asphalt's air voids 8, binder volume 11 and the polymer shift of
  // its binder (grade 28, PG58-34), to 4 significant digits: 0.399. Allowed
  // repetitions in millions: floor(E^K3 eps^K2 K1 C) x 1e-6.
  const double c = 0.399;
  // The built-in "Layrix" rutting model: K1 0.0261, K2 -2.35 and the factor
  // 10^0.143 = 1.39 of the binder's rutting shift:
  // floor(eps^K2 x 1.39 x 0.0261) x 1e-6.
  double fatigueSum = 0, rutSum = 0;
  for (int i = 0; i < 2; ++i) {
    const int s = seasons[i];
    double e = 0, nu = 0;
    MixModulusAndPoisson(PavementTempAtDepth(air[i], 5.0), mix, &doc.m_WitczakCoef[0], e, nu);
    r.asphaltE[i] = e;
    // Strains come in millionths and tension is negative. The sign has to be turned, because a
    // negative number raised to a fractional power gives NaN.
    const double tension = -w.m_dSeasonStrain[s][0] * 1e-6;
    const double vertical = w.m_dSeasonStrain[s][2] * 1e-6;
    const double nf = std::floor(std::pow(e, -0.854) * std::pow(tension, -3.291) * 1.2 * c) * 1e-6;
    const double nr = std::floor(std::pow(vertical, -2.35) * 1.39 * 0.0261) * 1e-6;
    // Each season uses up its share of the traffic divided by the repetitions it allows, in
    // millions. Shares of 0.6 and 0.4 with 2 and 4 million allowed give 0.3 + 0.1 = 0.4, which
    // FirstDesignLife turns into 42 years.
    fatigueSum += share[i] / nf;
    rutSum += share[i] / nr;
  }
  // Damage: the design ESALs (1,000,000) x 1e-6 x the sum, to 3 significant
  // digits.
  r.fatigueDamage = RoundTo(true, 1e6 * 1e-6 * fatigueSum, 3);
  r.rutDamage = RoundTo(true, 1e6 * 1e-6 * rutSum, 3);

  // The lives are taken from the rounded damages, so the rounding can decide the year when a sum
  // lies close to its limit.
  r.fatigueLife = FirstDesignLife(r.fatigueDamage);
  r.rutLife = FirstDesignLife(r.rutDamage);
  return r;
}

// The 51 that FirstDesignLife returns falls in the first case, while 50 still reads " 50 years".
// The word stays plural for 1 as well.
std::string LifeShown(int years) {
  return years > 50 ? std::string(">50 years") : " " + std::to_string(years) + " years";
}

}  // namespace fixture
