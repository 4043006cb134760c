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
// The design modulus of a layer in a season at a reliability (percent): the
// value of its mean, COV and distribution there; one at or below zero (a
// normal modulus at a high reliability) is held at the layer's lower
// modulus limit, or 1 psi; a reliability the quantile cannot take gives the
// mean.
double DesignModulusAt(const OutputWork& w, int season, int layer, double confidence);
// The season's design moduli (m_dDesignE; short stacks repeat the lowest
// layer's values), then its moduli and Poisson's ratios into the engine.
void ComputeSeasonDesignModuli(OutputWork& w, int season);
void SetSeasonModuli(OutputWork& w, int season);
void SetEvaluationPoints(OutputWork& w, int axleEntry);
// Depth table of the evaluation points from the depth thicknesses: the bottom
// of an asphalt lift, the top of any other layer.
void ComputeLayerDepths(OutputWork& w);
// Every wheel's load radius: traffic item `item`'s (0 when there is none).
void SetLoadRadius(OutputWork& w, int item);

// The early-spring structure: the part above the thaw depth takes thawed
// values, the part below frozen ones, and the layer that holds the thaw depth
// is split in two, the layers below moving down one position (the fourth
// layer's thickness drops out; the fourth layer itself is never split). Thawed
// (upper) and frozen (lower) values: aggregate layers Early Spring over
// Winter, soils Late Spring over Early Spring, the others Early Spring on both
// sides; design moduli, or the means with mean values on. Rewrites the
// engine's layers and sets m_bLayerSplit. A thaw depth below the structure
// leaves the layers above the subgrade their frozen values (as the program
// always gave them there) and makes the top of the subgrade its own thawed
// layer when the stack has a free position.
void SplitLayersAtThawDepth(OutputWork& w);

// After a split: every point deeper than the thaw depth moves one layer down,
// up to the fourth, so that it keeps its material.
void ShiftPointsBelowThawDepth(OutputWork& w);

// The thawed season's set-up, once the season's structure, points and moduli
// are in the engine input: in season 2 (Early Spring) with the split option
// on, the split and the point shift. True when the engine input now holds a
// split structure; the next season's set-up builds the whole stack again.
bool ApplyThawSplit(OutputWork& w, int season);

// The asphalt moduli and Poisson's ratios of every week: the week's air
// temperature on the annual sine, the pavement temperature at each asphalt
// layer's temperature depth and the mix modulus there (old HMA shifted to
// 77 F, or at the Intermediate level with moduli from deflection tests on
// the tests' own curve); recycled layers take the asphalt modulus at that
// temperature less 50 %. At the Advanced level, and for other layers, the
// week takes the values of its season.
void ComputeWeeklyModuli(OutputWork& w);

// A weekly step: every one of layers 0 to 2 that is asphalt takes the week's
// design modulus (the mean with mean values on) and Poisson's ratio.
void SetWeekAsphaltModuli(OutputWork& w, int week);

// The whole set-up of a damage-run step of season `season`: its structure,
// the points of axle entry `axleEntry`, its moduli, item `item`'s load radius
// and the thaw split. True when the engine input holds a split structure.
bool SetUpDamageStep(OutputWork& w, int season, int axleEntry, int item);

// Copies what the set-up of a step and the engine call write (the structure,
// design values, points, loads, the engine's input and results) from one
// set of working members to another: a run whose steps were computed on a
// worker's copy leaves the working members as a run on them would.
void CopyStepState(const OutputWork& from, OutputWork& to);

// One engine call on the step the working members hold (layers, loads and
// evaluation points); results, critical strains and the call's outcome
// (m_engOutcome) go back into them. False when the engine refused the input:
// the results are then zeros and must not be read.
bool RunElasticStep(LayeredElasticEngine& engine, OutputWork& w, int slotMode);

// When the last engine call was refused: the run's refusal (m_strRunRefused)
// names the step's period (season, or week from 0 in a weekly run) and why,
// and the result is true; the caller stops its run.
bool NoteEngineRefusal(OutputWork& w, int season, int week);
