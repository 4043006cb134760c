#pragma once
// The inputs of the overburden (self-weight) stresses of layers 1-4: the
// coefficient of earth pressure at rest Ko and the unit weight, as the
// overburden dialog shows them, with the defaults its "Restore Defaults"
// brings back. Unit weights are shown in pcf, or in kN/m^3 in SI.

#include <string>

#include "app/LayrixDocData.h"

struct OverburdenInputs {
  bool si = false;
  std::string layerNames[4];  // long layer type names of layers 0-3 (" Overlay", see the opener)
  std::string unitWeightTitle;
  double ko[4] = {};
  double unitWeight[4] = {};  // shown unit
  double defaultKo[4] = {};
  double defaultUnitWeight[4] = {};
  // As the dialog opened: OK takes back only what differs from these, so a
  // unit weight shown rounded (145 pcf is 23 or 22.8 kN/m^3) is not written back
  // rounded when the user left it alone.
  double koAtOpening[4] = {};
  double unitWeightAtOpening[4] = {};
};

// Who opens the dialog. The structure view's "Overburden Calculation" shows
// the unit weights whole and the layers by their type names; the output's
// Basic page ("Overburden Details") shows them with one decimal in SI (145
// pcf is 22.8 kN/m^3) and " Overlay" after the top layer's name in an
// overlay design.
enum class OverburdenOpener { StructureView, OutputBasicPage };

// The dialog's inputs from the project. The defaults are the project's
// default unit weight and Ko of each layer's type (types 0-5), else 145 pcf
// and 0.5.
OverburdenInputs OverburdenInputsOf(const LayrixDocData& d, OverburdenOpener opener);

// "Restore Defaults": all eight values, the hidden Ko of layer 1 included.
void RestoreOverburdenDefaults(OverburdenInputs& o);

// OK: Gamma and Ko of layers 0-3 from the dialog (any number is accepted),
// each only when the dialog changed it.
void TakeBackOverburden(LayrixDocData& d, const OverburdenInputs& o);
