// "Finished Structure": the checks in order with the page each turns to, the
// asphalt-layer search and what completion hands the output module.
#include <gtest/gtest.h>

#include "structure/DefaultStructures.h"
#include "structure/FinishStructure.h"
#include "structure/LayerTypes.h"

namespace {

using Messages = std::vector<std::string>;

// HMA over base, engineered soil and undisturbed soil, every subtype chosen,
// every value of the three levels non-zero and every Advanced modulus
// entered (a new project's 1 psi is none).
LayrixDocData CompleteStructure() {
  LayrixDocData d;
  // Layer 0 alone needs a subtype set: the "complete" case passes the subtype check with the codes
  // a new project holds for the layers below.
  d.LayerMaterialCodes[0][LayerType::Hma] = 28;
  for (auto& season : d.userE())
    for (double& e : season) e = 20000;
  // FinishStructure reads the stored asphalt flag, so the search has to run before a press.
  FindAsphaltLayers(d);
  d.m_RutEvaluation = 1;  // a soil layer
  return d;
}

// The row texts are built at the moment of the press, so they reflect whatever a case has just
// changed in the project.
FinishCheck Press(LayrixDocData& d, int activePage = 0) { return FinishStructure(d, BuildLayerRowTexts(d), activePage); }

TEST(FindAsphaltLayers, FromTheProjectAlone) {
  struct Case {
    // Layer types by number: 0 HMA, 1 old HMA, 2 aggregate base, 4 engineered soil, 5 undisturbed
    // soil, 11 "Other".
    int types[5];
    int lastLayer;
    // Both indices are -1 when no such layer exists. In the second row HMA ends at layer 1 and the
    // old HMA at layer 2 extends the asphalt, giving 1 and 2.
    int has, lastHma, lastAsphalt;
  } cases[] = {
      {{0, 2, 4, 5, 5}, 3, 1, 0, 0},
      {{0, 0, 1, 2, 4}, 4, 1, 1, 2},
      {{11, 1, 2, 4, 5}, 3, 1, -1, 1},  // "Other" over old HMA: no HMA layer
      {{11, 2, 4, 5, 5}, 3, 0, -1, -1},
      {{0, 0, 1, 4, 5}, 1, 1, 1, 1},  // below the last layer nothing counts
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    for (int k = 0; k < 5; ++k) d.nMat[k] = c.types[k];
    // The last layer bounds the search and must be set before it. In the fifth row it is 1, so the
    // old HMA in layer 2 is ignored and the last asphalt layer stays 1.
    d.HMALayers = c.lastLayer;
    FindAsphaltLayers(d);
    EXPECT_EQ(d.m_HasAsphaltLayer, c.has);
    EXPECT_EQ(d.m_LastHMALayer, c.lastHma);
    EXPECT_EQ(d.m_LastAsphaltLayer, c.lastAsphalt);
  }
}

// Each case breaks one or two things in a complete structure. A modulus of 1 counts as missing at
// the Advanced level but passes at Basic, and the SI limit case, 34.47 x 145.0377 = 4999.45 psi,
// must still pass.
TEST(FinishStructure, MessagesInOrderAndThePageThatMendsThem) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(LayrixDocData&);
    Messages messages;
    int page;  // -1: the page active before the press (here 1)
    bool done;
  } cases[] = {
      {"complete", [](LayrixDocData&) {}, {}, 0, true},
      {"no asphalt, no soil", [](LayrixDocData& d) { d.m_HasAsphaltLayer = 0, d.m_RutEvaluation = 0; },
       {kNoAsphaltMessage, kNoSoilMessage}, -1, false},
      {"an overlay needs no soil", [](LayrixDocData& d) { d.Overlay = 1, d.m_RutEvaluation = 0; }, {}, 0, true},
      {"a subtype missing at the Basic level",
       [](LayrixDocData& d) { d.LayerMaterialCodes[2][LayerType::EngineeredSoil] = kUndefinedMaterial; },
       {kSubtypesMissingMessage}, 0, false},
      {"no asphalt and a subtype missing",
       [](LayrixDocData& d) {
         // The flag is cleared while layer 0 is still HMA: the press trusts the flag and does not
         // search the types again. The missing subtype alone would turn to page 0, but together
         // with missing asphalt the active page stays.
         d.m_HasAsphaltLayer = 0;
         d.LayerMaterialCodes[2][LayerType::EngineeredSoil] = kUndefinedMaterial;
       },
       {kNoAsphaltMessage, kSubtypesMissingMessage}, -1, false},
      {"a subtype missing below the structure is not looked at",
       [](LayrixDocData& d) { d.LayerMaterialCodes[4][LayerType::UndisturbedSoil] = kUndefinedMaterial; }, {}, 0,
       true},
      {"zero COV outside research mode", [](LayrixDocData& d) { d.m_LevelProps[0][3][1][1] = 0; }, {}, 0, true},
      {"zero COV in research mode only reported",
       [](LayrixDocData& d) { d.ResearchMode = 1, d.m_LevelProps[0][3][1][1] = 0; }, {kZeroCovMessage}, 0, true},
      {"research, Advanced, nothing viewed", [](LayrixDocData& d) { d.ResearchMode = 1, d.StrucMode = 2; },
       {kCovNotViewedMessage, kPoissonNotViewedMessage}, 2, false},
      {"zero Poisson's ratio", [](LayrixDocData& d) { d.m_LevelProps[0][1][4][2] = 0; }, {kZeroPoissonMessage}, 2,
       false},
      {"zero modulus at Basic", [](LayrixDocData& d) { d.m_LevelProps[0][0][0][1] = 0; },
       {kZeroModulusBasicMessage}, 0, false},
      {"zero HMA modulus at Intermediate",
       [](LayrixDocData& d) { d.StrucMode = 1, d.m_LevelProps[1][0][0][0] = 0; }, {kZeroHmaModulusMessage}, 1,
       false},
      {"zero base modulus at Intermediate",
       [](LayrixDocData& d) { d.StrucMode = 1, d.m_LevelProps[1][0][0][1] = 0; }, {kZeroModulusMessage}, 2, false},
      {"zero modulus at Advanced after the viewing checks",
       [](LayrixDocData& d) { d.StrucMode = 2, d.m_LevelProps[2][0][3][3] = 0; },
       {kPoissonNotViewedMessage, kZeroModulusMessage}, 2, false},
      {"a modulus never entered at Advanced",
       [](LayrixDocData& d) { d.StrucMode = 2, d.m_PoissonViewed = 1, d.userE()[2][1] = 1; },
       {kZeroModulusMessage}, 2, false},
      {"an Advanced modulus at its lower limit in SI",
       [](LayrixDocData& d) { d.StrucMode = 2, d.m_PoissonViewed = 1, d.userE()[0][0] = 34.47 * 145.03774389728312; },
       {}, 0, true},
      {"a Basic modulus below the Advanced limits",
       [](LayrixDocData& d) { d.m_LevelProps[0][0][0][1] = 1; }, {}, 0, true},
      {"zero modulus in a season not in use", [](LayrixDocData& d) { d.bSeason[1] = 0, d.m_LevelProps[0][0][1][1] = 0; },
       {}, 0, true},
      {"zero modulus in a season of no length",
       [](LayrixDocData& d) { d.m_LocDur[2] = 0, d.m_LevelProps[0][0][2][1] = 0; }, {}, 0, true},
      {"zero modulus below the last layer", [](LayrixDocData& d) { d.m_LevelProps[0][0][0][4] = 0; }, {}, 0, true},
  };
  for (const Case& c : cases) {
    // A fresh project for each case, because a press writes to it: the done flag, the viewed flags
    // and the output texts.
    LayrixDocData d = CompleteStructure();
    c.set(d);
    const FinishCheck out = Press(d, 1);
    EXPECT_EQ(out.messages, c.messages) << c.what;
    // The page matters only when the press is refused, so the 0 in the completed rows is never
    // compared. Page 1 is what Press receives above, which is why -1 stands for 1.
    if (!c.done) EXPECT_EQ(out.page, c.page < 0 ? 1 : c.page) << c.what;
    EXPECT_EQ(out.done, c.done) << c.what;
    EXPECT_EQ(d.m_StructureDone, c.done ? 1 : 0) << c.what;
    // The structure counts as the designer's after a refused press too, not just after completion.
    EXPECT_EQ(d.UserStruc(), 1) << c.what;
  }
}

TEST(FinishStructure, ViewedChecksPassOnTheSecondPress) {
  LayrixDocData d = CompleteStructure();
  d.ResearchMode = 1;
  d.StrucMode = 2;
  // This press reports the unviewed COVs and Poisson's ratios, and itself marks both as viewed.
  FinishCheck first = Press(d);
  EXPECT_FALSE(first.done);
  EXPECT_EQ(d.m_ExtraInt1, 1);  // the Advanced page shows Poisson's ratios
  EXPECT_EQ(d.m_COVViewed, 1);
  EXPECT_EQ(d.m_PoissonViewed, 1);
  // Nothing is edited between the presses; the same project must be used again, since the viewed
  // flags set by the first press are what let this one through.
  FinishCheck second = Press(d);
  EXPECT_TRUE(second.messages.empty());
  EXPECT_TRUE(second.done);
}

TEST(FinishStructure, CompletionNamesTheLayersForTheOutput) {
  LayrixDocData d = CompleteStructure();
  d.nMat[1] = LayerType::OldHma;
  d.nMat[2] = LayerType::AggregateSubbase;
  d.StrucMode = 1;
  d.Overlay = 1;
  // The types have changed since CompleteStructure ran its search, so the asphalt layers must be
  // found again: the last one is now layer 1, the old HMA.
  FindAsphaltLayers(d);
  // The texts are kept in a variable so that the copies stored in the project can be compared with
  // them below.
  const LayerRowTexts rows = BuildLayerRowTexts(d);
  ASSERT_TRUE(FinishStructure(d, rows, 0).done);
  EXPECT_EQ(d.m_LayerText1[0], "Hot-Mix Asphalt");
  EXPECT_EQ(d.m_ExtraText3[0], "HMA");
  EXPECT_EQ(d.m_ExtraText3[1], "Old");
  EXPECT_EQ(d.m_ExtraText3[2], "Sub");
  EXPECT_EQ(d.m_ExtraText3[3], "UndSoil");
  // The long row text and the short one go to separate fields; layer 3, the last of the structure,
  // shows that the copying reaches the bottom.
  EXPECT_EQ(d.m_LayerText2[3], rows.longText[3]);
  EXPECT_EQ(d.m_ExtraText4[3], rows.shortText[3]);
  // The limits follow each layer's type, so the subbase in layer 2 and the undisturbed soil in
  // layer 3 get different minimums.
  EXPECT_EQ(d.m_EMin[2], 1500);
  EXPECT_EQ(d.m_EMax[0], 5000000);
  EXPECT_EQ(d.m_EMin[3], 525);
}

}  // namespace
