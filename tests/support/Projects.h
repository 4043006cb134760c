#pragma once
// Fixture projects shared by the tests and the benchmarks: Advanced-level
// structures built from a table of layers by one builder, and a complete
// Basic-level design as its windows would leave it, with its damage and life
// recomputed independently of the program's run.

#include <array>
#include <initializer_list>
#include <string>

#include "app/LayrixDocData.h"
#include "engine/OutputWork.h"

namespace fixture {

// The document's layer type codes the fixtures use.
enum LayerType { kAsphalt = 0, kAggregateBase = 2, kAggregateSubbase = 3, kEngineeredSoil = 4, kSoil = 5 };

// One layer of a structure, top first; the last one is the soil, whose
// thickness is not used.
struct Layer {
  int type;
  double thickness;               // in.
  std::array<double, 5> modulus;  // psi, Fall, Winter, Thaw, Spring, Summer
  double poisson;
};

// An Advanced-level project (moduli by season) over two to five `layers`, the
// top `asphaltLayers` of them asphalt, rutting evaluated down to the layer
// above the soil. The slots below the soil repeat the soil.
LayrixDocData AdvancedProject(std::initializer_list<Layer> layers, int asphaltLayers);

// Five layers of one material (aggregate base, subbase, engineered soil, two
// soils), 30,000 psi and Poisson's ratio 0.35 in every season, 6 in. each
// over the last: under a load on top, an elastic half-space.
LayrixDocData UniformFiveLayers();

// Gives every layer's modulus in every season the coefficient of variation
// `percent`.
void SetModulusCov(LayrixDocData& d, double percent);

// The four-layer fixture: the new project's structure (asphalt 4.5 in.,
// aggregate base 6, engineered soil 12, undisturbed soil) with the moduli kE
// and Poisson's ratios kNu, a modulus COV of 20 %, mean values, binder volume
// 11 (VFB = 11 / 19), 5 million design ESALs with 200,000 in the first year
// growing by 2 %.
inline constexpr double kE[5][4] = {
    // asphalt, base, engineered soil, subgrade (psi) for Fall .. Summer
    {600000, 30000, 12000, 8000},
    {1500000, 60000, 40000, 30000},
    {1000000, 20000, 8000, 5000},
    {700000, 25000, 10000, 6000},
    {350000, 30000, 12000, 8000}};
inline constexpr double kNu[4] = {0.35, 0.40, 0.45, 0.45};
// The seasons' shares of the year in a new project (its season durations).
inline constexpr double kDur[5] = {91.0 / 365, 102.0 / 365, 14.0 / 365, 65.0 / 365, 93.0 / 365};
LayrixDocData FixtureProject();

// The fixture's load-spectrum twin: one 18-kip dual-tire axle (level 9) a
// year with the standard axle's pressure and radius, so that a load-spectrum
// run gives the standard-axle run's damage.
LayrixDocData OneAxleSpectrum(LayrixDocData doc);

// The first design under a load spectrum: Dual Tire axles of 2, 6 and 18
// kips (levels 1, 3 and 9), one of each a year over its 20 years with no
// growth, at the default tire pressure (100 psi) and dual spacing (13.5
// in.), typed at the Advanced level and finished as "Finished Traffic"
// leaves it (the design load list with its contact radii, 60 axles in all,
// the spectrum's ESALs as the design ESALs).
LayrixDocData FirstDesignSpectrum();

// The benchmarks' five layers: two asphalt lifts (4 and 3 in.), aggregate
// base 8, subbase 10 and soil; the asphalt 2.5 times stiffer in winter and
// 0.6 times in summer, the unbound layers 0.6 times during the thaw.
LayrixDocData FiveLayerProject();

// Turns the traffic into an all-year load spectrum of the seven axle types
// with wheels, each at load levels 1 to 20, over weekly asphalt moduli; every
// type is present in every season for the reference-load interpolation.
void AddSpectrum(LayrixDocData& d);

// The project of a run at each item's own load (research mode with the
// interpolation off) or at the reference loads.
void SetInterpolation(LayrixDocData& d, bool interpolate);

// The reliability inputs of the Monte Carlo benchmarks and tests: the cycle
// count, a COV of 10 % on every thickness and modulus limits of 1,000 psi and
// 1e8 psi.
void SetReliabilityInputs(OutputWork& w, int cycles);

// Seasonal moduli (psi, Fall .. Summer) the structure view would give a
// Class 5 aggregate base and an engineered soil at the Basic level.
inline constexpr double kBaseE[5] = {30000, 45000, 18000, 24000, 30000};
inline constexpr double kSoilE[5] = {8000, 20000, 5000, 6500, 8000};

// Hot-mix asphalt 5 in. over a Class 5 aggregate base 8 in. over engineered
// soil, at the Basic level with mean values; 1,000,000 design ESALs growing
// 2 % a year (simple growth) over 20 years; the designer's climate with two
// seasons, Fall (60 % of the year, air 45 F) and Summer (40 %, air 75 F).
// The asphalt's moduli come from its mix (binder grade 28, the new project's
// mix record) at each season's pavement temperature; the temperature depths
// are typed, at the new project's 2 in.
LayrixDocData FirstDesign();

// The first design as the structure view leaves it when finished: the
// modulus limits of each layer.
LayrixDocData FinishedFirstDesign();

// The first design as the designer left it (under its finished load
// spectrum when `spectrum`, else an ESAL traffic finished): its climate
// shown in the climate view (which takes the map point's air temperatures),
// the structure the designer's own unless said otherwise.
LayrixDocData FirstDesignAsLeft(bool spectrum, bool designersStructure = true);

// The finished first design in research mode, its ESAL traffic finished
// (as "Finished Traffic" leaves it) on the custom axle `choice`
// (EsalAxleChoice) of `kips`, at the project's 100 psi with wheels 13.5 in.
// and axles 54 in. apart, over the designer's own structure.
LayrixDocData FinishedCustomAxle(int choice, double kips);

// The first design with its traffic an Advanced-level seasonal load spectrum,
// not yet finished: every season takes part (user shares of the new
// project's 91, 102, 14, 65 and 93 days; the first design's air
// temperatures), Dual Tire axles only, 10,000 at each of levels 4 to 26 (10
// to 54 kips) in every season, at the default 100 psi and 13.5 in. (free of
// overlap up to level 27), no growth; Fall shown. The allowable-stress results
// are never shown (the heavy axles fail the check).
LayrixDocData SeasonalDualTireDesign();

// The first design as an overlay: design moduli as the means, Poisson's
// ratios per layer, 1200 vehicles a day (the spring deflection check runs).
LayrixDocData OverlayFirstDesign();

// The first design at the Intermediate level as an overlay: its asphalt 5
// in. over 6 in. of old asphalt, a Class 5 base 8 in. and the soil; the FWD
// data dialog's vector written (the tests' thickness 6 in., the temperature
// slope over a base), the old asphalt's moduli from the FWD tests when
// `fromTests`.
LayrixDocData OldAsphaltOverlay(bool fromTests);

// Three FWD tests in July as a spreadsheet gives them (time to D36), for
// pasting into the FWD data dialog's table.
inline constexpr char kThreeFwdTestsPasted[] =
    "10:30\t70\t9.00\t30\t22\t14\t8\n"
    "11:15\t75\t9.50\t34\t25\t16\t9\n"
    "1:00p\t80\t8.80\t26\t19\t12\t7\n";

// Two complete FWD tests, at 10:00 and 11:00, as the FWD data dialog's
// table keeps them in the project.
void SetTwoFwdTests(LayrixDocData& d);

// `d` as the structure view leaves it once shown and finished: what its
// refresh writes (the level's properties) and "Finished Structure" stores.
LayrixDocData StructureShownAndFinished(LayrixDocData d);

// Layer 2 of `d` (an aggregate base) made two sub-layers of its own class, 6
// over 4 in., as "Multiple Aggregate Layers" leaves them after OK.
void SplitBaseIntoTwoSubLayers(LayrixDocData& d);

// The life of a damage under the first design's traffic: year k carries
// 1 + 0.02 k of the first year's 1,000,000 / 23.8 ESALs (20 years of 2 %
// simple growth), and the life is the first year whose running sum reaches
// 1,000,000 / damage; 51 when no year within 50 does.
int FirstDesignLife(double damage);

// The first design's damage and life recomputed from the engine's critical
// strains of its run, with the transfer functions written out once more.
struct FirstDesignResult {
  double asphaltE[2] = {};  // the asphalt modulus of Fall and Summer, psi
  double fatigueDamage = 0, rutDamage = 0;
  int fatigueLife = 0, rutLife = 0;  // whole years, 51 beyond 50
};
FirstDesignResult RecomputeFirstDesign(const LayrixDocData& doc, const OutputWork& w);

// A life in whole years as the program words it: ">50 years" beyond 50,
// else a blank, the years and " years".
std::string LifeShown(int years);

}  // namespace fixture
