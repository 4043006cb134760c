// The layer-type rules (masks and replacements), the combo items, a type
// chosen for a layer and the number of layers.
#include <gtest/gtest.h>

#include <array>

#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"

namespace {

using Types = std::array<int, 5>;
// The mask bits run the other way round from these codes: type t has the bit 2048 >> t, so H is
// 2048, AB 512, ES 128, GW 16 and OT 1. A mask of 97 is 64 + 32 + 1, which offers US, BR and OT;
// 113 adds GW.
constexpr int H = 0, OH = 1, AB = 2, AS = 3, ES = 4, US = 5, BR = 6, GW = 7, RC = 8, CIR = 9, SF = 10, OT = 11;
// Masks are sums of bits and so not negative, which leaves -1 free as a marker.
constexpr int kKept = -1;  // the mask the layer had (all types in these cases)

struct RuleCase {
  const char* what;
  // Index of the last layer, not the number of layers: 1 means two layers, 4 all five. The rule
  // for the last layer comes after the pass from the top down. With two layers {H, AB, ES, ...},
  // layer 1 ends as ES, yet layer 2 keeps 897, the mask for a layer under a base.
  int lastLayer;
  bool overlay, research;
  // Types from the top layer down. A replacement counts for the layer below it: in {H, ES, OT, OT,
  // US} layer 2 becomes US, and layer 3 then gets 97, the mask under a soil, instead of the 193 it
  // would get under Other.
  Types in, out;
  std::array<int, 5> mask;  // as the rules set them, before a kept type joins
};

// Masks as the rules give them: 2049 HMA/Other; 1935 under HMA; 897 under a
// base; 385 under a subbase; 97 and 113 under an engineered soil; 961 under
// Other; 129, 193, 225 and 1 for the deeper layers.
const RuleCase kRules[] = {
    {"top layer is HMA unless Other", 4, false, false, {AB, AB, ES, US, US}, {H, AB, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"top layer Other stays", 4, false, false, {OT, AB, ES, US, US}, {OT, AB, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"undisturbed soil as layer 1 becomes base", 4, false, false, {H, US, ES, US, US}, {H, AB, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"bedrock as layer 1 becomes base", 4, false, false, {H, BR, ES, US, US}, {H, AB, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"under HMA: undisturbed soil becomes base", 4, false, false, {H, H, US, ES, US}, {H, H, AB, ES, US},
     {2049, 1935, 1935, 193, 225}},
    {"under HMA: bedrock becomes base", 4, false, false, {H, H, BR, ES, US}, {H, H, AB, ES, US},
     {2049, 1935, 1935, 193, 225}},
    {"under old HMA: HMA becomes base", 4, false, false, {H, OH, H, ES, US}, {H, OH, AB, ES, US},
     {2049, 1935, 897, 193, 225}},
    {"under old HMA: undisturbed soil becomes base", 4, false, false, {H, OH, US, ES, US}, {H, OH, AB, ES, US},
     {2049, 1935, 897, 193, 225}},
    {"under a base: old HMA becomes engineered soil", 4, false, false, {H, AB, OH, US, US},
     {H, AB, ES, US, US}, {2049, 1935, 897, 225, 97}},
    {"under a base: bedrock becomes engineered soil", 4, false, false, {H, AB, BR, US, US},
     {H, AB, ES, US, US}, {2049, 1935, 897, 225, 97}},
    {"under rubblized concrete as under a base", 4, false, false, {H, RC, H, US, US}, {H, RC, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"under CIR as under a base", 4, false, false, {H, CIR, AB, ES, US}, {H, CIR, AB, ES, US},
     {2049, 1935, 897, 193, 225}},
    {"under SFDR as under a base", 4, false, false, {H, SF, OH, US, US}, {H, SF, ES, US, US},
     {2049, 1935, 897, 225, 97}},
    {"under a subbase: base becomes engineered soil", 4, false, false, {H, AS, AB, US, US},
     {H, AS, ES, US, US}, {2049, 1935, 385, 225, 97}},
    {"under a subbase: bedrock becomes engineered soil", 4, false, false, {H, AS, BR, US, US},
     {H, AS, ES, US, US}, {2049, 1935, 385, 225, 97}},
    {"under engineered soil: always undisturbed soil", 4, false, false, {H, ES, OT, OT, US},
     {H, ES, US, OT, US}, {2049, 1935, 97, 97, 193}},
    {"under engineered soil, research: groundwater offered", 4, false, true, {H, ES, GW, OT, OT},
     {H, ES, GW, OT, OT}, {2049, 1935, 113, 1, 193}},
    {"under engineered soil, research: a base becomes undisturbed soil", 4, false, true, {H, ES, AB, US, US},
     {H, ES, US, US, US}, {2049, 1935, 113, 97, 97}},
    {"under Other as layer 1", 4, false, false, {OT, OT, US, US, US}, {OT, OT, US, US, US},
     {2049, 1935, 961, 97, 97}},
    {"under groundwater as layer 1 the mask of layer 2 stays", 4, false, false, {H, GW, AB, ES, US},
     {H, GW, AB, ES, US}, {2049, 1935, kKept, 193, 225}},
    {"layer 3 under HMA: the engineered-soil fix-up", 4, false, false, {H, H, H, AB, US}, {H, H, H, ES, US},
     {2049, 1935, 1935, 129, 225}},
    {"layer 3 under HMA: groundwater stays", 4, false, false, {H, H, H, GW, OT}, {H, H, H, GW, OT},
     {2049, 1935, 1935, 129, 1}},
    {"layer 3 under old HMA without overlay: fix-up", 4, false, false, {H, H, OH, US, US},
     {H, H, OH, ES, US}, {2049, 1935, 1935, 129, 225}},
    {"layer 3 under old HMA with overlay: kept", 4, true, false, {H, H, OH, AB, ES}, {H, H, OH, AB, ES},
     {2049, 1935, 1935, 129, kKept}},
    {"layer 3 under a base: bedrock becomes engineered soil", 4, false, false, {H, AB, AB, BR, US},
     {H, AB, AB, ES, US}, {2049, 1935, 897, 193, 225}},
    {"layer 3 under a base with overlay", 4, true, false, {H, OH, AB, AB, ES}, {H, OH, AB, AB, ES},
     {2049, 1935, 897, 897, kKept}},
    {"layer 3 under a subbase: a base becomes engineered soil", 4, false, false, {H, AB, AS, AB, US},
     {H, AB, AS, ES, US}, {2049, 1935, 897, 193, 225}},
    {"layer 3 under a subbase with overlay", 4, true, false, {H, OH, AS, AS, ES}, {H, OH, AS, AS, ES},
     {2049, 1935, 897, 385, kKept}},
    {"layer 3 under engineered soil: subbase becomes undisturbed soil", 4, false, false, {H, AB, ES, AS, US},
     {H, AB, ES, US, US}, {2049, 1935, 897, 225, 97}},
    {"under a base an undisturbed soil stays; under it all is undisturbed", 4, false, false,
     {H, AB, US, ES, US}, {H, AB, US, US, US}, {2049, 1935, 897, 97, 97}},
    {"layer 3 under bedrock becomes bedrock", 4, false, true, {OT, ES, BR, US, OT}, {OT, ES, BR, BR, OT},
     {2049, 1935, 113, 1, 1}},
    {"layer 3 under groundwater becomes Other", 4, false, true, {OT, ES, GW, ES, US}, {OT, ES, GW, OT, US},
     {2049, 1935, 113, 1, 193}},
    {"layer 3 under Other: a base becomes undisturbed soil", 4, false, false, {H, AB, OT, AB, US},
     {H, AB, OT, US, US}, {2049, 1935, 897, 193, 97}},
    {"layer 3 under Other with overlay", 4, true, false, {H, OH, OT, AB, ES}, {H, OH, OT, AB, ES},
     {2049, 1935, 897, 897, kKept}},
    {"layer 3 under CIR: the mask stays", 4, false, false, {H, H, CIR, AB, ES}, {H, H, CIR, AB, ES},
     {2049, 1935, 1935, kKept, kKept}},
    {"layer 4 under engineered soil: a base becomes undisturbed soil", 4, false, false, {H, AB, AB, ES, AB},
     {H, AB, AB, ES, US}, {2049, 1935, 897, 193, 225}},
    {"layer 4 under undisturbed soil: engineered becomes undisturbed", 4, false, false, {H, AB, AB, US, ES},
     {H, AB, AB, US, US}, {2049, 1935, 897, 193, 97}},
    {"layer 4 under bedrock becomes Other", 4, false, false, {H, AB, ES, BR, US}, {H, AB, ES, BR, OT},
     {2049, 1935, 897, 225, 1}},
    {"layer 4 under Other: a subbase becomes undisturbed soil", 4, false, false, {H, AB, AB, OT, AS},
     {H, AB, AB, OT, US}, {2049, 1935, 897, 193, 193}},
    // The last layer.
    {"two layers: layer 1 becomes engineered soil", 1, false, false, {H, AB, ES, US, US}, {H, ES, ES, US, US},
     {2049, 129, 897, 225, 97}},
    {"two layers: groundwater stays", 1, false, false, {H, GW, AB, ES, US}, {H, GW, AB, ES, US},
     {2049, 129, kKept, 193, 225}},
    {"three layers under a base: bedrock becomes engineered soil", 2, false, false, {H, AB, BR, US, US},
     {H, AB, ES, US, US}, {2049, 1935, 193, 225, 97}},
    {"three layers under a soil: a base becomes undisturbed soil", 2, false, true, {H, ES, AB, US, US},
     {H, ES, US, US, US}, {2049, 1935, 193, 97, 97}},
    {"three layers under HMA: the fix-up", 2, false, false, {H, H, AB, ES, US}, {H, H, ES, ES, US},
     {2049, 1935, 129, 193, 225}},
    {"four layers under a subbase", 3, false, false, {H, AB, AS, AB, US}, {H, AB, AS, ES, US},
     {2049, 1935, 897, 193, 225}},
    {"four layers under old HMA: the fix-up", 3, true, false, {H, H, OH, AB, US}, {H, H, OH, ES, US},
     {2049, 1935, 1935, 129, kKept}},
};

// ApplyTypeRules changes both arrays in place, so each case works on its own copies and compares
// types and masks for all five layers, including those below lastLayer.
TEST(LayerTypeRules, MasksAndReplacements) {
  for (const RuleCase& c : kRules) {
    int types[5], masks[5];
    // The masks start with all types set, so a mask that the rules leave alone can be told from
    // one they write.
    for (int k = 0; k < 5; ++k) types[k] = c.in[k], masks[k] = kAllLayerTypes;
    ApplyTypeRules(types, masks, c.lastLayer, c.overlay, c.research);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(types[k], c.out[k]) << c.what << ", layer " << k;
      // The layer's final type is always part of its mask, even where the rule does not offer it.
      // Groundwater kept as the last of two layers gives 129 | 16 = 145.
      const int expected = c.mask[k] == kKept ? kAllLayerTypes : c.mask[k] | TypeBit(c.out[k]);
      EXPECT_EQ(masks[k], expected) << c.what << ", layer " << k;
    }
  }
}

// Whatever a file or an earlier rule left, every layer's type is one of its
// combo box's items afterwards: bedrock under bedrock shows mask 1 plus
// bedrock, groundwater as the last layer under HMA mask 129 plus groundwater.
TEST(LayerTypeRules, EveryTypeIsSelectable) {
  int types[5];
  for (int lastLayer = 1; lastLayer <= 4; ++lastLayer)
    for (int flags = 0; flags < 4; ++flags)
      for (int code = 0; code < 12 * 12 * 12 * 12 * 12; ++code) {
        // The masks start empty here, unlike in the test above: where the rules leave a mask
        // alone, a full one would already hold the type and the check could not fail.
        int rest = code, masks[5] = {0, 0, 0, 0, 0};
        // The code is read as a five-digit number in base 12 with layer 0 as the lowest digit, so
        // the loop meets each combination once. Code 14 = 1 * 12 + 2 gives layer 0 type 2 and
        // layer 1 type 1.
        for (int k = 0; k < 5; ++k) types[k] = rest % 12, rest /= 12;
        // Bit 0 of flags is the overlay and bit 1 the research mode; the value 2 converts to true.
        ApplyTypeRules(types, masks, lastLayer, flags & 1, flags & 2);
        // The assertion ends the test at the first failure; with 12^5 = 248,832 codes for each of
        // 16 settings, a broken rule would otherwise flood the log.
        for (int k = 0; k < 5; ++k)
          ASSERT_GE(TypeComboItem(masks[k], types[k]), 0) << "code " << code << " layer " << k;
      }
}

TEST(LayerTypeCombo, ItemsAndTypes) {
  // Items are listed by ascending type code, which is descending bit order: 2048 is H and 1 is OT.
  EXPECT_EQ(TypeComboTypes(2049), (std::vector<int>{H, OT}));
  EXPECT_EQ(TypeComboTypes(1935), (std::vector<int>{OH, AB, AS, ES, RC, CIR, SF, OT}));
  // Items count from 0, so CIR, sixth in the list above, is item 5, and TypeOfComboItem has to
  // lead back to it.
  EXPECT_EQ(TypeComboItem(1935, CIR), 5);
  EXPECT_EQ(TypeOfComboItem(1935, 5), CIR);
  // -1 answers a type that the mask does not offer; EveryTypeIsSelectable relies on this.
  EXPECT_EQ(TypeComboItem(1935, H), -1);
  // The mask has eight items, 0 to 7, so 8 is the first index past the end.
  EXPECT_EQ(TypeOfComboItem(1935, 8), -1);
  EXPECT_EQ(TypeOfComboItem(1935, -1), -1);
}

TEST(LayerTypeChange, OtherNeedsTheIntermediateLevel) {
  LayrixDocData d;
  // These two values make the effect visible: 0.27 must be copied into all five seasons of the
  // layer's Intermediate properties, while the factor 0.6 must be reset to 1.
  d.UOther[1] = 0.27;
  d.PFInter[1] = 0.6;
  LayerTypeOutcome out = ChangeLayerType(d, 1, OT);
  EXPECT_EQ(out.messages, std::vector<std::string>{kOtherNeedsModulusMessage});
  EXPECT_EQ(d.StrucMode, 1);
  EXPECT_EQ(d.nMat[1], OT);
  // Changing a type by hand also turns the structure into a user-defined one.
  EXPECT_EQ(d.UserStruc(), 1);
  EXPECT_EQ(d.m_StructureTemplate, kUserDefinedStructure);
  EXPECT_EQ(d.PFInter[1], 1.0);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(d.m_LevelProps[1][1][s][1], 0.27);
  // Once at the Intermediate level no message any more.
  EXPECT_TRUE(ChangeLayerType(d, 2, OT).messages.empty());
}

TEST(LayerTypeChange, PromptsAndWarnings) {
  struct Case {
    int layer, type, level, code;
    // -1 means that nothing is asked. The rows at level 2 expect it even with an undefined code,
    // and a base that already has code 2 expects it at level 0.
    int prompt;
    bool warn;
  } cases[] = {
      {0, H, 0, kUndefinedMaterial, 0, false},  // from Other back to HMA
      {0, H, 1, kUndefinedMaterial, 1, false},
      {0, H, 2, kUndefinedMaterial, -1, false},
      {1, AB, 0, kUndefinedMaterial, 0, false},
      {1, AB, 0, 2, -1, false},
      {1, AS, 1, 2, -1, true},
      {1, H, 1, kUndefinedMaterial, 1, false},
      {1, OH, 1, 5, 1, false},  // moduli from the mix: a binder is asked for
      {3, OH, 1, kUndefinedMaterial, 1, false},
      {4, AS, 1, kUndefinedMaterial, 0, false},
      {4, AS, 2, kUndefinedMaterial, -1, false},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    // The top layer starts as Other so that choosing H for it is a real change; H chosen over H is
    // ignored, as TopAndBottomAnswerOnlyAChange shows.
    d.nMat[0] = OT;
    d.StrucMode = c.level;
    // The code is stored under the new type before the change, since the prompt depends on the
    // material the layer already has for that type.
    d.LayerMaterialCodes[c.layer][c.type] = c.code;
    LayerTypeOutcome out = ChangeLayerType(d, c.layer, c.type);
    EXPECT_EQ(out.prompt, c.prompt) << c.layer << " " << c.type;
    // The warning is looked for as the last message because others may precede it, and the empty
    // check must come first since back() needs an element.
    EXPECT_EQ(!out.messages.empty() && out.messages.back() == kSubbaseUnderHmaWarning, c.warn) << c.layer;
  }
  // A subbase as layer 2 under asphalt, and asphalt over a subbase layer 2.
  LayrixDocData d;
  d.nMat[1] = OH;
  EXPECT_EQ(ChangeLayerType(d, 2, AS).messages, std::vector<std::string>{kSubbaseUnderHmaWarning});
  // This builds on the call before: layer 2 is now a subbase, so the same warning comes from
  // choosing the asphalt above it.
  EXPECT_EQ(ChangeLayerType(d, 1, H).messages, std::vector<std::string>{kSubbaseUnderHmaWarning});
}

TEST(LayerTypeChange, EndsLiftsAndSubLayersInInches) {
  LayrixDocData d;
  d.SIUnits = 1;
  // Layer 0 has lifts and layer 1 has sub-layers, so one change of layer 1 shows that both are
  // ended.
  d.nLifts[0] = 2;
  d.H[0] = 6;
  d.HMALifts[1] = 2;
  d.nLifts[1] = 1;
  d.H[1] = 8;
  d.m_SubLayerThickness(1, 1) = 3;
  // The whole thickness moves into the first slot and the second is cleared: 6 for the lifts of
  // layer 0, 8 for the sub-layers of layer 1. The 2 and 3 stored before must not remain.
  ChangeLayerType(d, 1, OH);
  EXPECT_EQ(d.nLifts[0], 0);
  EXPECT_EQ(d.HMALifts[0], 6);  // inches, also with millimetres shown
  EXPECT_EQ(d.HMALifts[1], 0);
  EXPECT_EQ(d.nLifts[1], 0);
  EXPECT_EQ(d.m_SubLayerThickness(1, 0), 8);
  EXPECT_EQ(d.m_SubLayerThickness(1, 1), 0);
}

TEST(LayerTypeChange, UndisturbedSoilSharesTheEngineeredClass) {
  LayrixDocData d;  // HMA, base, engineered soil, undisturbed soil
  // The engineered soil above has class 7 while the undisturbed soil has none, so the 7 expected
  // below can only come from layer 2.
  d.LayerMaterialCodes[2][ES] = 7;
  d.LayerMaterialCodes[3][US] = kUndefinedMaterial;
  ChangeLayerType(d, 3, US);
  EXPECT_EQ(d.LayerMaterialCodes[3][US], 7);
}

TEST(LayerTypeChange, TopAndBottomAnswerOnlyAChange) {
  LayrixDocData d;
  const LayrixDocData before = d;
  // The first two calls choose the type the layer already has. Layers in between behave
  // differently: in PromptsAndWarnings, choosing a base for layer 1 of the default structure,
  // already a base, still prompts.
  EXPECT_FALSE(ChangeLayerType(d, 0, H).changed);
  EXPECT_FALSE(ChangeLayerType(d, 4, d.nMat[4]).changed);
  // Layer 5 and type 12 are each one past the valid range, 0 to 4 and 0 to 11.
  EXPECT_FALSE(ChangeLayerType(d, 5, H).changed);
  EXPECT_FALSE(ChangeLayerType(d, 1, 12).changed);
  // Checked after all four calls, so none of them may have left a trace in the project.
  EXPECT_TRUE(d == before);
}

TEST(LayerCount, RemovedThicknessesComeBack) {
  LayrixDocData d;
  // HMALayers is the index of the last layer, so 4 means five layers and the call with 2 below
  // keeps layers 0 to 2.
  d.HMALayers = 4;
  d.nMat[3] = ES, d.nMat[4] = US;
  d.H[2] = 12, d.H[3] = 18, d.HCOV[2] = 15, d.HCOV[3] = 20;
  // Set to nonzero values only to show that a new layer count clears them.
  d.m_OutputInt7[1] = d.m_OutputInt11[4] = 1;
  EXPECT_FALSE(SetLayerCount(d, 2));
  EXPECT_EQ(d.HMALayers, 2);
  EXPECT_EQ(d.m_PrevLastLayer, 4);
  // Layer 2 still exists but is now the last one, which carries no thickness, so its 12 goes to 0
  // just as the 18 of the removed layer 3 does.
  EXPECT_EQ(d.H[2], 0);
  EXPECT_EQ(d.H[3], 0);
  EXPECT_EQ(d.m_HDesign[2], 0);
  EXPECT_EQ(d.HCOV[3], 0);
  EXPECT_EQ(d.m_OutputInt7[1], 0);
  EXPECT_EQ(d.m_OutputInt11[4], 0);
  EXPECT_EQ(d.UserStruc(), 1);

  // The old thicknesses and their variations have to be kept inside the project by the first call,
  // since H and HCOV themselves were set to 0.
  SetLayerCount(d, 4);
  EXPECT_EQ(d.H[2], 12);
  EXPECT_EQ(d.H[3], 18);
  EXPECT_EQ(d.HCOV[2], 15);
  EXPECT_EQ(d.HCOV[3], 20);
  // The design thickness came back with it: 18 in. less 0.52 standard
  // deviations of 20 % at 70 % confidence.
  EXPECT_NEAR(d.m_HDesign[3], 18 * (1 - 0.2 * 0.5244), 0.01);

  // The last-layer index must be 1 to 4. False alone does not show a refusal, as the accepted call
  // with 2 also returned it, so the unchanged HMALayers is checked too.
  EXPECT_FALSE(SetLayerCount(d, 0));
  EXPECT_FALSE(SetLayerCount(d, 5));
  EXPECT_EQ(d.HMALayers, 4);
}

TEST(LayerCount, NewLastLayerBecomesASoilAndAsksForItsSubtype) {
  LayrixDocData d;  // HMA, base, engineered soil, undisturbed soil; 4 layers
  // The code is cleared under ES, the type layer 1 is about to get, not under the base type it has
  // now.
  d.LayerMaterialCodes[1][ES] = kUndefinedMaterial;
  // True means that a subtype has to be asked for. As the last layer, the base is replaced by
  // engineered soil, as in the two-layer case of kRules, and that type has no material yet.
  EXPECT_TRUE(SetLayerCount(d, 1));
  EXPECT_EQ(d.nMat[1], ES);
  d.StrucMode = 2;
  // At level 2 no subtype is asked for, in line with the level 2 rows of PromptsAndWarnings.
  EXPECT_FALSE(SetLayerCount(d, 1));
}

}  // namespace
