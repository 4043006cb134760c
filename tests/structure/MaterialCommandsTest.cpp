// The subtype commands of the structure pages: what each writes where, the
// menus built from the command table and the click on a subtype row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "structure/DefaultStructures.h"
#include "structure/MaterialCommands.h"

namespace {

// Reads one level only: a popup contributes its own caption, and its children are compared
// separately through items[n].items.
std::vector<std::string> Texts(const std::vector<MaterialMenuItem>& items) {
  std::vector<std::string> texts;
  for (const MaterialMenuItem& item : items) texts.push_back(item.text);
  return texts;
}

// Collects every command id of a menu, popups included.
void Commands(const std::vector<MaterialMenuItem>& items, std::vector<int>& ids) {
  for (const MaterialMenuItem& item : items) {
    // An item with command 0 adds no id. Ids are appended before descending into the popup, so the
    // result keeps the menu's order, which the class check at the end of the menu test relies on.
    if (item.command) ids.push_back(item.command);
    Commands(item.items, ids);
  }
}

// StrucMode 1 is needed because kCmdOtherMaterial is refused at 0. Apart from that and the type of
// layer 2, the project keeps its defaults.
LayrixDocData Layer2Of(int type) {
  LayrixDocData d;
  d.nMat[2] = type;
  d.StrucMode = 1;
  return d;
}

// The slot is the second index of LayerMaterialCodes, normally the layer's own type. Command 32789
// breaks that pattern: on a subbase (type 3) it writes code 2 into slot 2, so a test of the slot
// by type alone would miss it.
TEST(MaterialCommands, EachCommandWritesItsCodeIntoItsSlot) {
  struct Case {
    int command, layerType, slot, code;
  } cases[] = {
      {32954, 2, 2, 0},  {32790, 2, 2, 1},  {32789, 2, 2, 2},          // FDR, Class 6, Class 5
      {32788, 3, 3, 0},  {32787, 3, 3, 1},  {32950, 3, 3, 2},  {32952, 3, 3, 3},
      {32789, 3, 2, 2},                                                 // Class 5 on a subbase: slot 2
      {32812, 4, 4, 0},  {32992, 4, 4, 40}, {33061, 5, 5, 42}, {33062, 4, 4, 41},
      {32824, 5, 5, 11}, {32832, 4, 4, 12}, {32827, 4, 4, 14}, {32839, 5, 5, 23},
      {32849, 4, 4, 24}, {32852, 4, 4, 27}, {32862, 5, 5, 37}, {32846, 4, 4, 38},
      {kCmdOtherMaterial, 2, 2, 58}, {kCmdOtherMaterial, 5, 5, 58},
  };
  for (const Case& c : cases) {
    // A fresh project for each case keeps a code written by an earlier case from satisfying a
    // later one.
    LayrixDocData d = Layer2Of(c.layerType);
    const int subbaseBefore = d.LayerMaterialCodes[2][3];
    EXPECT_EQ(ApplyMaterialCommand(d, 2, c.command).kind, MaterialOutcome::Written) << c.command;
    EXPECT_EQ(d.LayerMaterialCodes[2][c.slot], c.code) << c.command;
    // Cases with slot 3 change this value on purpose. For the rest it must survive, above all for
    // 32789 on a subbase, where slot 3 is the layer's own.
    if (c.slot != 3) EXPECT_EQ(d.LayerMaterialCodes[2][3], subbaseBefore) << c.command;
  }
}

TEST(MaterialCommands, OtherIsRefusedAtTheBasicLevel) {
  LayrixDocData d = Layer2Of(4);
  d.StrucMode = 0;
  const MaterialOutcome r = ApplyMaterialCommand(d, 2, kCmdOtherMaterial);
  EXPECT_EQ(r.kind, MaterialOutcome::Refused);
  EXPECT_EQ(r.message, "This selection is valid only in Intermediate or Advanced Mode");
  // The default code 7 is still there. An accepted command would have left 58 in this slot.
  EXPECT_EQ(d.LayerMaterialCodes[2][4], 7);
  // The enabled state has to agree with the refusal above: without the flag "Other" is
  // unavailable, while an ordinary class such as 32789 doesn't depend on it.
  EXPECT_FALSE(MaterialCommandEnabled(kCmdOtherMaterial, false));
  EXPECT_TRUE(MaterialCommandEnabled(kCmdOtherMaterial, true));
  EXPECT_TRUE(MaterialCommandEnabled(32789, false));
}

// The project keeps sub-layers for layers 1 and 2 only; another layer's
// would land in other settings.
TEST(MaterialCommands, MultiLayerOpensOnlyTheLayersWithSubLayers) {
  for (int layer = 0; layer < 5; ++layer) {
    LayrixDocData d;
    const IntArray options = d.m_OptionInts;
    const MaterialOutcome r = ApplyMaterialCommand(d, layer, kCmdMultiLayer);
    if (layer == 1 || layer == 2) {
      EXPECT_EQ(r.kind, MaterialOutcome::OpenSubLayers) << layer;
    } else {
      EXPECT_EQ(r.kind, MaterialOutcome::Refused) << layer;
      EXPECT_EQ(r.message, "Aggregate layer not compatible with multilayer function.");
    }
    // Holds for both outcomes: the command only reports that the sub-layers are to be opened and
    // writes no option itself.
    EXPECT_EQ(d.m_OptionInts, options);
  }
  LayrixDocData d;
  // Layer 5 lies just past the indices 0 to 4 tried above, and 12345 is no material command. Both
  // give Ignored, which is distinct from Refused.
  EXPECT_EQ(ApplyMaterialCommand(d, 5, 32789).kind, MaterialOutcome::Ignored);
  EXPECT_EQ(ApplyMaterialCommand(d, 1, 12345).kind, MaterialOutcome::Ignored);
}

TEST(MaterialCommands, TheSoilSlotFollowsTheLayersKind) {
  LayrixDocData d = Layer2Of(4);
  ApplyMaterialCommand(d, 2, 32833);  // A-1-b into the engineered soil's slot
  // Changing the type moves no codes. It only selects another slot, so switching back to 4 finds
  // the 13 written by the command again.
  d.nMat[2] = 5;
  EXPECT_EQ(d.LayerMaterialCodes[2][d.nMat[2]], 7);  // the undisturbed soil's own
  d.nMat[2] = 4;
  EXPECT_EQ(d.LayerMaterialCodes[2][d.nMat[2]], 13);
}

TEST(MaterialMenus, ItemsInTheirOrder) {
  using Texts_ = std::vector<std::string>;
  EXPECT_EQ(Texts(FindMaterialMenu(kAggMenu)->items), (Texts_{"FDR", "Class 6", "Class 5", "Multi-Layer", "Other"}));
  EXPECT_EQ(Texts(FindMaterialMenu(kAggGeoMenu)->items),
            (Texts_{"FDR", "Class 6", "Class 5", "Multi-Layer/Geogrid", "Other"}));
  EXPECT_EQ(Texts(FindMaterialMenu(kAggSbMenu)->items),
            (Texts_{"Class 4", "Class 3", "Select Granular", "Granular", "Multi-Layer", "Other"}));
  const MaterialMenu* soil = FindMaterialMenu(kSoilMenu);
  EXPECT_EQ(Texts(soil->items), (Texts_{"Druvo", "AASHTO", "Unified", "Other"}));
  EXPECT_EQ(Texts(soil->items[0].items),
            (Texts_{"Gravel", "Sand", "Loamy Sand", "Sandy Loam (slightly plastic)", "Sandy Loam (plastic)", "Loam",
                    "Silt Loam (slightly plastic)", "Silt Loam (plastic)", "Silt", "Sandy Clay Loam", "Clay Loam",
                    "Silty Clay Loam", "Sandy Clay", "Silty Clay", "Clay"}));
  EXPECT_EQ(Texts(soil->items[2].items),
            (Texts_{"Clean Gravels", "Gravels with Fines", "Clean Sands", "Sands with Fines",
                    "Silts && Clays LL<50", "Silts && Clays LL>50", "Organic Soils (Pt)"}));
  EXPECT_EQ(Texts(soil->items[2].items[4].items), (Texts_{"ML", "CL", "OL"}));
  // An unknown id yields null, so the direct dereferences above hold only for ids that have a
  // menu.
  EXPECT_EQ(FindMaterialMenu(999), nullptr);

  // Every command of the table is offered by some menu, and the sub-layer
  // menus stand for the aggregate classes 0-6 in order.
  std::vector<int> offered;
  // kMultiAggMenu is left out, so a command offered only there would fail the check below.
  for (int id : {kAggMenu, kAggGeoMenu, kAggSbMenu, kSoilMenu}) Commands(FindMaterialMenu(id)->items, offered);
  // Menus can offer the same command, so repeats are folded here. A repeated id within the command
  // table itself is an error, caught by the failed insert below.
  const std::set<int> offeredSet(offered.begin(), offered.end());
  std::set<int> ids;
  for (const MaterialCommand& c : MaterialCommands()) {
    EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << c.id;
    EXPECT_TRUE(offeredSet.count(c.id)) << c.id;
  }
  std::vector<int> classes;
  std::vector<int> multi;
  Commands(FindMaterialMenu(kMultiAggMenu)->items, multi);
  for (int id : multi) classes.push_back(AggregateClassOfCommand(id));
  EXPECT_EQ(classes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // 32812 writes a soil code, so it has no aggregate class.
  EXPECT_EQ(AggregateClassOfCommand(32812), -1);
}

// The layer opened can differ from the row clicked: row 3, undisturbed soil under engineered soil,
// opens the menu for layer 2. Lifts lead to sub-layers for the base in row 1, but a count on a
// soil or on an aggregate top layer still gives the plain menu. A layer or menu of -1 means there
// is none.
TEST(ClickSubtype, WhatARowOpens) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture. Each states only how its project
    // differs from the default one.
    void (*set)(LayrixDocData&);
    int row;
    SubtypeClick::Kind kind;
    int layer, menu;
  } cases[] = {
      {"asphalt", [](LayrixDocData&) {}, 0, SubtypeClick::HmaMix, 0, -1},
      {"base", [](LayrixDocData&) {}, 1, SubtypeClick::Menu, 1, kAggMenu},
      {"base, research", [](LayrixDocData& d) { d.ResearchMode = 1; }, 1, SubtypeClick::Menu, 1, kAggGeoMenu},
      {"base with sub-layers", [](LayrixDocData& d) { d.nLifts[1] = 1; }, 1, SubtypeClick::SubLayers, 1, -1},
      {"base with a geogrid", [](LayrixDocData& d) { d.m_nGeogrid() = 1; }, 1, SubtypeClick::SubLayers, 1, -1},
      {"undisturbed under engineered", [](LayrixDocData&) {}, 3, SubtypeClick::Menu, 2, kSoilMenu},
      {"soil with a count left over", [](LayrixDocData& d) { d.nLifts[2] = 2; }, 2, SubtypeClick::Menu, 2, kSoilMenu},
      {"aggregate top layer with lifts",
       [](LayrixDocData& d) { d.nMat[0] = 2, d.nLifts[0] = 1; }, 0, SubtypeClick::Menu, 0, kAggMenu},
      {"subbase", [](LayrixDocData& d) { d.nMat[2] = 3; }, 2, SubtypeClick::Menu, 2, kAggSbMenu},
      {"bedrock", [](LayrixDocData& d) { d.nMat[3] = 6; }, 3, SubtypeClick::None, -1, -1},
      {"below the last layer", [](LayrixDocData&) {}, 4, SubtypeClick::None, -1, -1},
  };
  for (const Case& c : cases) {
    LayrixDocData d;  // HMA, base, engineered soil, undisturbed soil (HMALayers 3)
    c.set(d);
    const SubtypeClick click = ClickSubtype(d, c.row);
    EXPECT_EQ(click.kind, c.kind) << c.what;
    EXPECT_EQ(click.layer, c.layer) << c.what;
    EXPECT_EQ(click.menu, c.menu) << c.what;
  }
  // A click may also change the project: level 2 falls back to 0, while level 1 stays. The row's
  // kind is not checked here.
  LayrixDocData d;
  d.StrucMode = 2;
  ClickSubtype(d, 1);
  EXPECT_EQ(d.StrucMode, 0);
  d.StrucMode = 1;
  ClickSubtype(d, 1);
  EXPECT_EQ(d.StrucMode, 1);
}

}  // namespace
