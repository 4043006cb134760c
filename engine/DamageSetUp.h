#pragma once
// The set-up of one time step of a damage run over an OutputWork: the layer
// stack of a season (thicknesses, depth count, point templates, thickness
// sums and the thickness-adjusted fatigue coefficient), its design moduli,
// the loads and evaluation points of an axle entry, and the weekly asphalt
// moduli. The damage drivers, the Monte Carlo cycles and the selected-axle
// simulation share these steps. Calling order within a step:
// SetSeasonStructure, SetEvaluationPoints, SetSeasonModuli.

class LayeredElasticEngine;
struct OutputWork;

void SetSeasonStructure(OutputWork& w, int season);
void SetSeasonModuli(OutputWork& w, int season);
void SetEvaluationPoints(OutputWork& w, int axleEntry);
// Depth table of the evaluation points from the depth thicknesses: the bottom
// of an asphalt lift, the top of any other layer.
void ComputeLayerDepths(OutputWork& w);
// Every wheel's load radius: traffic item `item`'s (0 when there is none).
void SetLoadRadius(OutputWork& w, int item);

// The asphalt moduli and Poisson's ratios of every week: the week's air
// temperature on the annual sine, the pavement temperature at each asphalt
// layer's temperature depth and the mix modulus there (old HMA shifted to
// 77 F); at the Advanced level only recycled layers follow the temperature.
// Other layers take the values of the week's season.
void ComputeWeeklyModuli(OutputWork& w);

// A weekly step: every one of layers 0 to 2 that is asphalt takes the week's
// modulus (the design modulus with `design` set, else the mean) and ratio.
void SetWeekAsphaltModuli(OutputWork& w, int week, bool design);

// One engine call on the step the working members hold (layers, loads and
// evaluation points); results and critical strains go back into them.
void RunElasticStep(LayeredElasticEngine& engine, OutputWork& w, int slotMode);
