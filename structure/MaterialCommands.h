#pragma once
// The subtype commands of the structure pages: one table of every command
// (its id, its menu text and the material code it writes where), the popup
// menus built from it, and the handler that applies a command to a layer.
// The windows build their menus from these tables and route every command
// id through ApplyMaterialCommand; the tests walk the same tables.

#include <span>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"

// Where a command writes its code in LayerMaterialCodes of the layer.
enum class MaterialTarget {
  BaseClass,     // slot 2 (aggregate base), whatever the layer's kind
  SubbaseClass,  // slot 3 (aggregate subbase), whatever the layer's kind
  LayerKind,     // the slot of the layer's own kind (nMat)
  SubLayers,     // writes nothing: opens the sub-layers of the layer
};

struct MaterialCommand {
  int id;
  const char* text;  // as the menus show it
  MaterialTarget target;
  int code;          // MaterialCode written; unused for SubLayers
};

inline constexpr int kCmdMultiLayer = 33092;
inline constexpr int kCmdOtherMaterial = 33051;

// Every command, in the order of the menus.
std::span<const MaterialCommand> MaterialCommands();
const MaterialCommand* FindMaterialCommand(int id);

// ---- Menus. An item is a command, or a popup with items of its own.
struct MaterialMenuItem {
  int command = 0;  // 0: a popup
  std::string text;
  std::vector<MaterialMenuItem> items;
};
struct MaterialMenu {
  int id;
  std::string name;  // the popup that is shown
  std::vector<MaterialMenuItem> items;
};

inline constexpr int kAggMenu = 195;       // aggregate base
inline constexpr int kAggGeoMenu = 274;    // aggregate base, research mode
inline constexpr int kAggSbMenu = 221;     // aggregate subbase
inline constexpr int kSoilMenu = 197;      // engineered and undisturbed soil
inline constexpr int kMultiAggMenu = 271;  // sub-layer: any aggregate class
inline constexpr int kMultiSbMenu = 272;   // sub-layer: subbase classes
inline constexpr int kMultiAbMenu = 273;   // sub-layer: base classes

const MaterialMenu* FindMaterialMenu(int menuId);

// The subtype menu of a layer type (2 base, 3 subbase, 4 and 5 soil), or -1.
int SubtypeMenuOf(int layerType, bool research);

// Where a material menu is shown.
enum class MaterialMenuPlace { StructurePage, OutputPanel };

// "Other" is offered on the structure's pages in research mode only, and
// never on the output panel: a material of its own needs its properties
// typed, which only the structure's pages take.
bool MaterialCommandEnabled(int command, bool research, MaterialMenuPlace place = MaterialMenuPlace::StructurePage);

// The AggregateClass (0 FDR .. 6 Granular) a command stands for in the
// sub-layer menus, or -1.
int AggregateClassOfCommand(int command);

// What a subtype command did to layer `layer` (0..4).
struct MaterialOutcome {
  enum Kind { Ignored, Written, Refused, OpenSubLayers } kind = Ignored;
  std::string message;  // for Refused
};

// Writes the command's code into its slot of the layer. "Other" is refused
// at the Basic level; "Multi-Layer" opens the sub-layers of layers 1 and 2
// (the project keeps sub-layers for those two only) and is refused for any
// other layer. A command id not in the table, or a layer outside 0..4,
// changes nothing.
MaterialOutcome ApplyMaterialCommand(LayrixDocData& d, int layer, int command);

// A command picked from a layer's menu on the output, where no structure
// view refreshes after it: as ApplyMaterialCommand, and a class that changed
// gives the structure its values at once (WorkOutClassValues,
// structure/RefreshStructure.h). The class the layer has changes nothing.
MaterialOutcome ApplyMaterialCommandOnOutput(LayrixDocData& d, int layer, int command);

// What a click on row `row` of the Basic page's subtype column starts. Only
// the drawn rows (0..HMALayers) of layer types below 6 answer. The row of an
// undisturbed soil under an engineered soil edits the engineered soil (the
// two share one class). Asphalt opens its HMA mix; an aggregate layer 1 or 2
// with sub-layers or a geogrid opens its sub-layers; every other aggregate or
// soil layer opens the subtype menu of its type. At the Advanced level the
// click first brings the structure to the Basic level.
struct SubtypeClick {
  enum Kind { None, HmaMix, SubLayers, Menu } kind = None;
  int layer = -1;
  int menu = -1;  // for Menu
};
SubtypeClick ClickSubtype(LayrixDocData& d, int row);

// Whether every layer of the structure (0..HMALayers) whose kind has a
// subtype (asphalt, aggregate, soil) has one chosen.
bool SubtypesChosen(const LayrixDocData& d);

inline constexpr char kOtherAtBasicMessage[] = "This selection is valid only in Intermediate or Advanced Mode";
inline constexpr char kNoSubLayersMessage[] = "Aggregate layer not compatible with multilayer function.";
