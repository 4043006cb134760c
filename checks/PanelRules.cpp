/*
 * Decides what the panel's boxes and result cells respond to, and sorts soil classes into groups.
 * A layer click first passes the clickable test, then the layer's type, fixed material and
 * sub-layers choose what opens.
 */
#include "checks/PanelRules.h"

#include "structure/MaterialCommands.h"

bool LayerBoxClickable(int layerType, int strucLevel, bool materialFixed) {
  if (layerType < 0 || layerType >= 4) return false;
  if (strucLevel == 0) return true;
  if (strucLevel == 1) return layerType < 2 || !materialFixed;
  return false;
}

int HotDamageCell(bool overlay, bool ruttingInOldHma, int column, int row) {
  if (!(overlay && ruttingInOldHma)) return -1;
  // Cells count along the rows, so column 0 of row 1 is index 2.
  return column + 2 * row == 2 ? 2 : -1;
}

SoilGroup FwdSoilGroup(int c) {
  if (c == -1) return {57, 2};
  if (c < 3) return {c, 0};
  if ((c >= 3 && c <= 5) || c == 40) return {c, 1};
  return {c, 2};
}

PanelLayerClick ClickPanelLayer(const LayrixDocData& d, int layer, bool materialFixed) {
  if (layer < 0 || layer > d.HMALayers || layer >= 5) return {};
  const int type = d.nMat[layer];
  if (!LayerBoxClickable(type, d.StrucMode, materialFixed)) return {};
  if (type <= 1) return {PanelLayerClick::HmaLifts};
  // At the Basic level a fixed aggregate passes the clickable test, so it is stopped here.
  if (materialFixed) return {};
  // Only layers 0 to 2 keep a lift or sub-layer count.
  if ((layer < 3 && d.nLifts[layer] >= 1) || d.m_nGeogrid() == layer) return {PanelLayerClick::SubLayers};
  return {PanelLayerClick::Menu, SubtypeMenuOf(type, d.ResearchMode > 0)};
}
