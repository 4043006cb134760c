#pragma once
// The depths at which the seasonal pavement temperature of each asphalt layer
// is taken (zT), and the pavement temperature equation dialog that lets the
// designer choose them: a third or a half of the layer's thickness below its
// top, or a constant depth typed by the designer. Depths and thicknesses are
// in inches.
//
// A typed depth is marked by its own flag (m_UserTempDepth), apart from the
// layer's depth fraction (m_TempDepthFraction): a fraction of 0 without the
// flag is a depth at the top of the layer, which follows its thickness. The
// project file keeps the fraction but neither the flag nor zT, so a reopened
// project works every depth out from its fraction: a depth typed before
// saving becomes the top of its layer again (its stored fraction is 0).

#include <string>
#include <vector>

#include "app/LayrixDocData.h"

enum DepthOption { kDepthThird = 0, kDepthHalf = 1, kDepthConstant = 2 };

// The box a stored fraction checks: 0.5 "1/2", at most 0.3 "Constant", any
// other "1/3".
DepthOption DepthOptionOf(double fraction);

// The asphalt layers whose temperatures are taken: the layers down to the
// deepest asphalt layer, or the lifts of a single asphalt layer.
int TempDepthLastLayer(const LayrixDocData& d);
double TempDepthThickness(const LayrixDocData& d, int layer);

// Brings zT up to date: each layer's depth is the depth of its top plus its
// fraction of its thickness, unless the designer typed it; with one depth for
// all layers (SameDepthAllHMA) every layer takes layer 0's typed-depth flag,
// fraction and depth (its typed one, or its fraction of the total asphalt
// thickness).
void ComputeTempDepths(LayrixDocData& d);

// The dialog's data. Layers 0..lastLayer take part.
struct PavementDepths {
  int lastLayer = 0;
  bool sameDepth = false;
  double thickness[4] = {};
  double top[4] = {};
  double bottom[4] = {};
  double fraction[4] = {};
  bool constant[4] = {};
  double z[4] = {};
  double defaultZ[4] = {};  // a third of the way down each layer
  double total = 0;         // total asphalt thickness
};

// The dialog filled from the document (the opener's copies).
PavementDepths PavementDepthsOf(const LayrixDocData& d);

// The choices back into the document (after OK).
void TakeBackPavementDepths(LayrixDocData& d, const PavementDepths& p);

// Brings the depths up to date with the choices: a constant depth is held
// inside its layer (inside 0..total with one depth for all), every other
// depth follows its fraction. Returns the messages, in order:
// "DDepth must be in the HMA layer." (a constant depth above its layer's top),
// "Depth must be in the HMA layer." (below its layer's bottom, or below the
// total), "Depth must be greater than zero." (one depth for all, negative).
std::vector<std::string> UpdatePavementDepths(PavementDepths& p);

// One of a layer's three boxes clicked (the layer 0 row with one depth for
// all layers): the layer's fraction and constant flag, and its depth unless
// constant.
void ChooseDepthOption(PavementDepths& p, int layer, DepthOption option);

// A depth typed for a layer: the layer becomes constant at that depth, held
// inside the layer (or 0..total with one depth for all) with the message
// "Depth must be in the HMA layer." when it was outside; empty otherwise.
std::string TypeDepth(PavementDepths& p, int layer, double inches);

// "Restore Default": one depth per layer, each a third of the way down.
std::vector<std::string> RestoreDefaultDepths(PavementDepths& p);

// OK: with one depth for all, layers 1-3 take layer 0's choice and depth.
void ConfirmPavementDepths(PavementDepths& p);

// Cancel: every depth goes back to what the dialog opened with; the boxes'
// choices (fractions, constant flags, one depth for all) stay as they are.
void CancelPavementDepths(PavementDepths& p, const PavementDepths& atOpening);
