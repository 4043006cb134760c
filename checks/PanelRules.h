#pragma once
// The rules of the output view's panel: which layer box the user can click,
// which cell of the result box is hot, and the soil group of the
// falling-weight-deflectometer analysis. ("Round" and the confidence range
// are the structure view's rules, structure/ValueLimits.h.)

#include "app/LayrixDocData.h"

// A layer box opens a material choice when the layer is asphalt or aggregate
// (type below 4) and the structure level is Basic, or Intermediate for an
// asphalt layer or an aggregate layer whose material is not fixed.
bool LayerBoxClickable(int layerType, int strucLevel, bool materialFixed);

// The hot cell of the 2 x 2 result box under (column, row): only the Rutting
// cell (index 2) of an overlay whose old asphalt ruts is ever hot; -1 none.
int HotDamageCell(bool overlay, bool ruttingInOldHma, int column, int row);

// What a click on the panel's box of layer `layer` opens: the asphalt's
// lifts, the aggregate layer's sub-layers (it has some, or the geogrid), the
// material menu of an aggregate base or subbase, or nothing (a box that is
// not clickable, a soil or a fixed aggregate material).
struct PanelLayerClick {
  enum Kind { None, HmaLifts, SubLayers, Menu } kind = None;
  int menu = -1;  // for Menu: AGG_MENU, AGG_GEO_MENU (research) or AGG_SB_MENU
};
PanelLayerClick ClickPanelLayer(const LayrixDocData& d, int layer, bool materialFixed);

// The soil group (0, 1, 2) of the deflection analysis from the subgrade's
// soil class (-1 when it has none: class 57, group 2).
struct SoilGroup {
  int soilClass = 0;
  int group = 0;
};
SoilGroup FwdSoilGroup(int soilClass);
