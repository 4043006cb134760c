#pragma once
// What the output view's own controls show, hide and enable, decided from the
// project and the view's copies of it after an update: the "Round" button,
// the Recalculate button and the Basic page's save buttons, the result
// caption, the research-only controls, the thickness goal seek, the rutting
// choices of an overlay, the confidence level, the traffic caption and the
// thickness rows. The window only applies the answer.

#include <string>

struct LayrixDocData;
struct OutputWork;
struct OutputViewData;

// The thickness goal seek: button 1811, the spring-deflection note 2078, the
// label 1836 "Layer" and the layer radios 1319 to 1322.
struct GoalSeekControls {
  bool button = false;
  bool springNote = false;
  bool layerLabel = false;
  bool layer[4] = {};
  int chosen = 0;  // the radio chosen once the hidden ones gave their choice back (0 = layer 1)
};

// What the goal seek needs to know of the project.
struct GoalSeekInputs {
  bool loadSpectrum = false;
  bool overlay = false;
  bool hmaLifts = false;            // the first layer is laid in lifts
  int lastLayer = 0;                // HMALayers: the index of the semi-infinite layer
  int layerType[5] = {};
  bool subLayers[2] = {};           // the second and third layer have aggregate sub-layers
  int rutLayer = 0;                 // the rutting-critical layer's index
  bool firstModels = true;          // the first fatigue and the first rutting model are chosen
  bool geogrid = false;             // the geogrid option is on
  int chosen = 0;                   // the layer radio chosen so far
};

GoalSeekControls GoalSeekControlsFor(const GoalSeekInputs& in);
GoalSeekInputs GoalSeekInputsOf(const LayrixDocData& doc, const OutputViewData& view);

struct OutputControlStates {
  bool round = false;               // 1066: the first layer is not a multiple of 0.5 in.
  bool recalculate = false;         // 1421 enabled (and the Basic page's three save buttons disabled)
  std::string resultCaption;        // "Years" or "Damage"
  bool researchControls = false;    // 1694, 1692, 1693, 1317, 1318
  bool interpolateStrains = false;  // 2255
  GoalSeekControls goalSeek;
  bool ruttingInOldHma = false;     // check box 1969
  bool ruttingModels = false;       // combo 1693
  bool confidence = false;          // 2119 and its caption 2122
  std::string loadCaption;          // 2140: "Load Spectrum" or "Load Type"
  bool thicknessRow[4] = {};        // edits 1246 to 1249 with their spins
  bool picture = false;             // 1226, outside research mode
};

OutputControlStates OutputControlsFor(const LayrixDocData& doc, const OutputViewData& view, const OutputWork& work);

// Whether "Round" is offered for a first-layer thickness shown in the unit
// system: in English units when twice the thickness has a fraction.
bool RoundOffered(bool si, double firstThickness);

// The text of a layer's box in the view's layer column: the layer type's
// short name and the material's, as "HMA PG58-34", "AggBase: Cl.5" or
// "EngSoil: CL".
std::string LayerBoxText(int layerType, int materialCode);

// Whether the result box shows its rutting row: always without an overlay;
// with one only when a soil layer lies in the structure and the user said
// rutting is present in the old asphalt.
bool RuttingRowShown(const OutputViewData& view);

// What the view holds for the project when the user leaves it: the
// first-layer thickness the allowable-stress check found and the user took
// (not yet taken over by an update), and the allowable-stress display choices
// the user changed in the view; otherwise the view takes the project's
// choices. Both marks are cleared.
void WriteBackOnLeaving(LayrixDocData& doc, OutputViewData& view);

// The allowable-stress display choices: the view's go into the project when
// the user changed them in the view, else the view takes the project's; the
// changed mark is cleared.
void SyncAllowableStressOptions(LayrixDocData& doc, OutputViewData& view);
