#pragma once
// The one exchange between the project and the HMA mix dialog, for every
// opener (the structure view's thickness edit, spin and "Round", the Basic
// and Intermediate pages, the output view): the opener takes the layer's
// values out of the project into an HmaLayerEdit, the dialog edits it, and
// only on OK the opener gives it back. A single asphalt layer is edited as
// its lifts (up to four); with several asphalt layers each layer is one
// lift of its own.

#include <string>
#include <vector>

#include "app/LayrixDocData.h"

struct HmaLift {
  double thickness = 0;  // inches
  int binderGrade = 0;   // BinderGrade code
  int binderSpec = 0;
  int nomMaxSize = 0;
  // The mix record as the dialog shows it: the first three gradation values
  // are percent passing (the project keeps percent retained).
  double mix[kMixValues] = {};
  double userA = 0, userVTS = 0, userKV = 0;  // a user-defined binder
  std::string userBinderName;                 // tSpec2
  std::string userMixName;                    // tSpec
  double tempDepth = 0;                       // zT, inches
};

struct HmaLayerEdit {
  int layer = 0;              // 0-based; the dialog shows layer + 1
  bool roundRequest = false;  // the structure view's "Round": the dialog rounds the lifts first
  bool oldHma = false;
  bool singleLayer = true;    // one asphalt layer: its lifts are edited
  bool si = false, research = false, overlay = false;
  int binderWarning = 0, binderMessage = 0, witczakVersion = 0;
  int lastHmaLayer = 0, weeklyHma = 0, paveOrAirT = 0;
  double airTempMean = 0, airTempAmplitude = 0;
  double mph = 0;
  int liftCount = 0;          // lifts minus one (0..3)
  double thickness = 0;       // the layer's thickness, inches
  HmaLift lifts[4];
  double mixCoef[16] = {};    // the mix modulus equation's coefficients
  double airVoids = 0;        // Va of the layer
  double binderVolume = 0;    // Vb of the layer
  int materialCode = 0;       // the layer's code for its type (its binder grade)
  // Given back by the dialog: the mix name of the layer and, with several
  // asphalt layers, the description of each of them from the top.
  std::string mixName;
  std::vector<std::string> layerDescriptions;
};

// The values of asphalt layer `layer` (0..3) for the dialog.
HmaLayerEdit OpenHmaLayerEdit(const LayrixDocData& d, int layer, bool roundRequest);

// OK: the edited values back into the project. The layer's thickness goes
// through SetLayerThickness (its design thickness follows), its code becomes
// the top lift's binder grade, and its descriptions the mix name with
// " - N Lifts" for N > 1 lifts (or the dialog's descriptions of each
// asphalt layer); then the layer's seasonal moduli are recomputed.
void TakeBackHmaLayerEdit(LayrixDocData& d, const HmaLayerEdit& e);

// The description of a single asphalt layer of `liftCount` + 1 lifts.
std::string LiftsDescription(const std::string& mixName, int liftCount);
