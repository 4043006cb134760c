/*
 * Turns a subtype command id into a material code in the project, and supplies the popup menus
 * that offer those ids. One constant table serves both: the menus take their texts from it, and
 * the handlers read from it which slot of LayerMaterialCodes gets which code. ClickSubtype settles
 * which layer a click edits and which menu belongs to it; the command picked there goes to
 * ApplyMaterialCommand, or to its output variant, which also works out the values of a changed
 * class. The state lives in the project passed in; only the menus, built on first use, are kept
 * here.
 */
#include "structure/MaterialCommands.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "structure/DefaultStructures.h"
#include "structure/RefreshStructure.h"

namespace {

using T = MaterialTarget;

// The same code number means different things in different slots: 0 is FDR for BaseClass, Class 4
// for SubbaseClass and Gravel in a soil layer's own slot. Ids must stay unique, because the search
// stops at the first match. A new menu entry needs its row here before BuildMenus can name its id.
constexpr MaterialCommand kCommands[] = {
    // Aggregate base classes (AggregateBaseClass).
    {32954, "FDR", T::BaseClass, 0},
    {32790, "Class 6", T::BaseClass, 1},
    {32789, "Class 5", T::BaseClass, 2},
    // Aggregate subbase classes (AggregateSubbaseClass).
    {32788, "Class 4", T::SubbaseClass, 0},
    {32787, "Class 3", T::SubbaseClass, 1},
    {32950, "Select Granular", T::SubbaseClass, 2},
    {32952, "Granular", T::SubbaseClass, 3},
    {kCmdMultiLayer, "Multi-Layer", T::SubLayers, 0},
    {kCmdOtherMaterial, "Other", T::LayerKind, kOtherMaterial},
    // Soil classes, textural (menu order; the codes are not in order).
    {32812, "Gravel", T::LayerKind, 0},
    {32813, "Sand", T::LayerKind, 1},
    {32814, "Loamy Sand", T::LayerKind, 2},
    {32815, "Sandy Loam (slightly plastic)", T::LayerKind, 3},
    {32992, "Sandy Loam (plastic)", T::LayerKind, 40},
    {32816, "Loam", T::LayerKind, 4},
    {32817, "Silt Loam (slightly plastic)", T::LayerKind, 5},
    {33061, "Silt Loam (plastic)", T::LayerKind, 42},
    {33062, "Silt", T::LayerKind, 41},
    {32819, "Sandy Clay Loam", T::LayerKind, 6},
    {32820, "Clay Loam", T::LayerKind, 7},
    {32821, "Silty Clay Loam", T::LayerKind, 8},
    {32822, "Sandy Clay", T::LayerKind, 9},
    {32823, "Silty Clay", T::LayerKind, 10},
    {32824, "Clay", T::LayerKind, 11},
    // AASHTO classes.
    {32832, "A-1-a", T::LayerKind, 12},
    {32833, "A-1-b", T::LayerKind, 13},
    {32827, "A-3", T::LayerKind, 14},
    {32834, "A-2-4", T::LayerKind, 15},
    {32835, "A-2-5", T::LayerKind, 16},
    {32836, "A-2-6", T::LayerKind, 17},
    {32837, "A-2-7", T::LayerKind, 18},
    {32828, "A-4", T::LayerKind, 19},
    {32829, "A-5", T::LayerKind, 20},
    {32830, "A-6", T::LayerKind, 21},
    {32838, "A-7-5", T::LayerKind, 22},
    {32839, "A-7-6", T::LayerKind, 23},
    // Unified classes.
    {32849, "GW", T::LayerKind, 24},
    {32850, "GP", T::LayerKind, 25},
    {32851, "GM", T::LayerKind, 26},
    {32852, "GC", T::LayerKind, 27},
    {32853, "SW", T::LayerKind, 28},
    {32854, "SP", T::LayerKind, 29},
    {32855, "SM", T::LayerKind, 30},
    {32856, "SC", T::LayerKind, 31},
    {32857, "ML", T::LayerKind, 32},
    {32858, "CL", T::LayerKind, 33},
    {32859, "OL", T::LayerKind, 34},
    {32860, "MH", T::LayerKind, 35},
    {32861, "CH", T::LayerKind, 36},
    {32862, "OH", T::LayerKind, 37},
    {32846, "Organic Soils (Pt)", T::LayerKind, 38},
};

// The id must be in kCommands, since the row found is read without a null test.
MaterialMenuItem Item(int command) { return {command, FindMaterialCommand(command)->text, {}}; }

std::vector<MaterialMenuItem> Items(std::initializer_list<int> commands) {
  std::vector<MaterialMenuItem> items;
  for (int command : commands) items.push_back(Item(command));
  return items;
}

// Command 0 marks a popup, so no row of kCommands may use the id 0.
MaterialMenuItem Popup(const char* text, std::vector<MaterialMenuItem> items) { return {0, text, std::move(items)}; }

// Works on its own copy of the list and returns it, so calls can be nested: for AGG_GEO_MENU the
// inner call appends the multi-layer item and the outer one puts Other after it.
std::vector<MaterialMenuItem> With(std::vector<MaterialMenuItem> items, MaterialMenuItem last) {
  items.push_back(std::move(last));
  return items;
}

// The menu texts are those of the resources: "&&" stands for one "&".
std::vector<MaterialMenu> BuildMenus() {
  const auto baseClasses = {32954, 32790, 32789};
  const auto subbaseClasses = {32788, 32787, 32950, 32952};
  // Only the text of this copy changes; its id remains kCmdMultiLayer, so a pick is handled like
  // the plain Multi-Layer item.
  MaterialMenuItem multiGeo = Item(kCmdMultiLayer);
  multiGeo.text = "Multi-Layer/Geogrid";
  const std::vector<MaterialMenuItem> soil = {
      Popup("Druvo", Items({32812, 32813, 32814, 32815, 32992, 32816, 32817, 33061, 33062, 32819, 32820,
                            32821, 32822, 32823, 32824})),
      Popup("AASHTO",
            Items({32832, 32833, 32827, 32834, 32835, 32836, 32837, 32828, 32829, 32830, 32838, 32839})),
      Popup("Unified", With({Popup("Clean Gravels", Items({32849, 32850})),
                             Popup("Gravels with Fines", Items({32851, 32852})),
                             Popup("Clean Sands", Items({32853, 32854})),
                             Popup("Sands with Fines", Items({32855, 32856})),
                             Popup("Silts && Clays LL<50", Items({32857, 32858, 32859})),
                             Popup("Silts && Clays LL>50", Items({32860, 32861, 32862}))},
                            Item(32846))),
      Item(kCmdOtherMaterial),
  };
  return {
      {kAggMenu, "AGG_MENU", Items({32954, 32790, 32789, kCmdMultiLayer, kCmdOtherMaterial})},
      {kAggGeoMenu, "AGG_GEO_MENU", With(With(Items(baseClasses), multiGeo), Item(kCmdOtherMaterial))},
      {kAggSbMenu, "AGG_SB_MENU", Items({32788, 32787, 32950, 32952, kCmdMultiLayer, kCmdOtherMaterial})},
      {kSoilMenu, "SOIL_MENU", soil},
      {kMultiAggMenu, "MULTI_AGG_MENU", Items({32954, 32790, 32789, 32788, 32787, 32950, 32952})},
      {kMultiSbMenu, "MULTI_SB_MENU", Items(subbaseClasses)},
      {kMultiAbMenu, "MULTI_AB_MENU", Items(baseClasses)},
  };
}

bool IsLayer(int layer) { return layer >= 0 && layer < 5; }

}  // namespace

std::span<const MaterialCommand> MaterialCommands() { return kCommands; }

const MaterialCommand* FindMaterialCommand(int id) {
  for (const MaterialCommand& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

const MaterialMenu* FindMaterialMenu(int menuId) {
  // Built on the first call and kept until the program ends, so the pointers returned stay valid.
  static const std::vector<MaterialMenu> menus = BuildMenus();
  for (const MaterialMenu& m : menus)
    if (m.id == menuId) return &m;
  return nullptr;
}

int SubtypeMenuOf(int layerType, bool research) {
  switch (layerType) {
    // Both base menus hold the same commands; they differ only in the text of the multi-layer
    // item.
    case 2: return research ? kAggGeoMenu : kAggMenu;
    case 3: return kAggSbMenu;
    case 4:
    case 5: return kSoilMenu;
    default: return -1;
  }
}

bool MaterialCommandEnabled(int command, bool research, MaterialMenuPlace place) {
  return command != kCmdOtherMaterial || (research && place == MaterialMenuPlace::StructurePage);
}

int AggregateClassOfCommand(int command) {
  const MaterialCommand* c = FindMaterialCommand(command);
  if (!c) return -1;
  if (c->target == T::BaseClass) return c->code;
  // Base classes take 0 to 2, so subbase codes move up by 3: Class 4 becomes 0 + 3 = 3 and
  // Granular 3 + 3 = 6.
  if (c->target == T::SubbaseClass) return c->code + 3;
  return -1;
}

// The tests of each case come before its write, so an outcome other than Written leaves the
// project as it was. For Other only the level is tested here; research mode is the business of
// MaterialCommandEnabled.
MaterialOutcome ApplyMaterialCommand(LayrixDocData& d, int layer, int command) {
  const MaterialCommand* c = FindMaterialCommand(command);
  if (!c || !IsLayer(layer)) return {};
  int* slots = d.LayerMaterialCodes[layer];
  switch (c->target) {
    case T::BaseClass: slots[2] = c->code; break;
    case T::SubbaseClass: slots[3] = c->code; break;
    case T::SubLayers:
      if (layer != 1 && layer != 2) return {MaterialOutcome::Refused, kNoSubLayersMessage};
      return {MaterialOutcome::OpenSubLayers, {}};
    case T::LayerKind: {
      if (c->id == kCmdOtherMaterial && d.StrucMode == 0) return {MaterialOutcome::Refused, kOtherAtBasicMessage};
      // The layer's type picks the slot: Clay (code 11) on an undisturbed soil, type 5, goes to
      // slots[5], and the codes held for other types stay. The range test keeps a type outside 0
      // to 11 from being used as an index.
      const int kind = d.nMat[layer];
      if (kind < 0 || kind >= 12) return {};
      slots[kind] = c->code;
      break;
    }
  }
  return {MaterialOutcome::Written, {}};
}

MaterialOutcome ApplyMaterialCommandOnOutput(LayrixDocData& d, int layer, int command) {
  if (!IsLayer(layer)) return {};
  const auto& codes = d.LayerMaterialCodes[layer];
  // A real copy of the row is needed, because codes is a reference and shows the new values once
  // the command has run.
  const auto before = std::to_array(codes);
  const MaterialOutcome outcome = ApplyMaterialCommand(d, layer, command);
  // Picking the class already set also returns Written, so the rows are compared to avoid working
  // out the values when nothing changed.
  if (outcome.kind == MaterialOutcome::Written && !std::equal(before.begin(), before.end(), codes))
    WorkOutClassValues(d);
  return outcome;
}

SubtypeClick ClickSubtype(LayrixDocData& d, int row) {
  // HMALayers is the index of the last layer, so a row equal to it still counts. The row limits
  // are tested before nMat is read, which keeps the index within the five layers.
  if (row < 0 || row > d.HMALayers || row >= 5 || d.nMat[row] < 0 || d.nMat[row] >= 6) return {};
  // Done only after the row has passed, so a click that nothing answers does not change the level.
  if (d.StrucMode == 2) d.StrucMode = 0;
  int layer = row;
  // With type 4 in row 2 and type 5 in row 3, a click on row 3 continues as layer 2, and the type
  // is then read from that layer.
  if (row > 0 && d.nMat[row] == 5 && d.nMat[row - 1] == 4) layer = row - 1;
  const int type = d.nMat[layer];
  if (type <= 1) return {SubtypeClick::HmaMix, layer};
  // Only aggregate layers 1 and 2 have sub-layers; the count of layer 0 is
  // its asphalt lifts, and a soil keeps its soil menu even when a count is
  // left over from an aggregate layer.
  const bool aggregate = type == 2 || type == 3;
  if (aggregate && (layer == 1 || layer == 2) && (d.nLifts[layer] > 0 || d.m_nGeogrid() == layer))
    return {SubtypeClick::SubLayers, layer};
  return {SubtypeClick::Menu, layer, SubtypeMenuOf(type, d.ResearchMode != 0)};
}

bool SubtypesChosen(const LayrixDocData& d) {
  for (int layer = 0; layer <= d.HMALayers && layer < 5; ++layer) {
    // Only the slot of the layer's present type counts; a code left in the slot of another type
    // does not make the layer complete. Types outside 0 to 5 are passed over.
    const int type = d.nMat[layer];
    if (type >= 0 && type <= 5 && d.LayerMaterialCodes[layer][type] == kUndefinedMaterial) return false;
  }
  return true;
}
