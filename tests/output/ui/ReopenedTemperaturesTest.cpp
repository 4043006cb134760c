// Designs built as their windows build them (climate, traffic, the HMA mix
// dialog's OK, the structure), saved and opened again as the program opens a
// file: the asphalt temperature depths and the pavement temperatures that
// follow from them read the same after the reopen as before it, in the
// structure, in the output's first update and in the tools the output opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "inputs/Climate.h"
#include "inputs/ClimateDetails.h"
#include "models/TransferFunctionEditor.h"
#include "output/OutputLoad.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "structure/DefaultStructures.h"
#include "structure/RefreshStructure.h"
#include "structure/ui/PavementTempDialog.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"
#include "support/UiDriver.h"
#include "tools/DeflectionSimTable.h"
#include "tools/HmaMix.h"
#include "tools/HmaMixProject.h"

namespace {

constexpr int kPg58_34 = 28;

// The steps of a design after "Finished Traffic": what the mix dialog's OK
// takes (the dialog's layer as the designer leaves it), then anything done
// in the structure afterwards.
struct DesignSteps {
  bool research = false;
  std::function<void(LayrixDocData&)> climate;  // edits on the climate pages before "Finished Climate"
  std::function<void(HmaLayer&)> mix;
  std::function<void(CLayrixDoc&)> structure;
};

// New project, climate finished as the climate view finishes it, "Finished
// Traffic" (the proposed structure), the structure view's refresh, the mix
// dialog's OK on the top layer (PG58-34 in every lift) and the refresh that
// follows it.
void Build(CLayrixDoc& doc, const DesignSteps& steps) {
  doc.ResearchMode = steps.research ? 1 : 0;
  if (steps.climate) steps.climate(doc);
  ClimateViewState climateView;
  const ClimateShown shown = RefreshClimate(doc, climateView);
  ASSERT_TRUE(FinishClimate(doc, shown.lengths).finished);
  FinishEsalTraffic(doc);
  RefreshStructure(doc, {});
  HmaLayer h = HmaLayerFromProject(doc, 0, "Road");
  for (HmaMixLift& lift : h.lifts) lift.binderGrade = kPg58_34;
  if (steps.mix) steps.mix(h);
  ASSERT_EQ(AcceptHmaLayer(h), "");
  ASSERT_TRUE(h.binderAccepted);
  StoreHmaLayer(doc, 0, h);
  RefreshStructure(doc, {});
  if (steps.structure) {
    steps.structure(doc);
    RefreshStructure(doc, {});
  }
}

// Saved and read back as Open reads it, with the program's after-read rule.
void SaveAndReopen(const LayrixDocData& saved, CLayrixDoc& reopened) {
  TempFolder folder;
  const std::string path = (folder.Path() / "design.lrv").string();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, saved, error)) << error;
  ASSERT_TRUE(reopened.OnOpenDocument(path, error)) << error;
}

// The two lifts of 2.5 and 2.0 in., both of the first lift's mix.
void TwoLifts(HmaLayer& h) {
  SetLiftCount(h, 2);
  h.lifts[1] = h.lifts[0];
  h.lifts[0].thickness = 2.5;
  h.lifts[1].thickness = 2.0;
}

// ---- The temperature depths through a reopen

// What a designer reads that the depths decide: the structure's seasonal
// asphalt moduli (mean and design, every lift's layer), the rut-depth
// model's inputs at the output's first update, and that update's seasonal
// moduli.
struct DepthReadings {
  double structureE[5] = {}, structureDesignE[5] = {};
  KimSite kim;
  double outputE[5][5] = {};
};

void ReadStructure(const LayrixDocData& d, DepthReadings& r) {
  for (int s = 0; s < 5; ++s) {
    r.structureE[s] = d.m_LevelProps[d.StrucMode][0][s][0];
    r.structureDesignE[s] = d.m_LevelProps[d.StrucMode][4][s][0];
  }
}

// The output's first update over the project as it stands.
void ReadOutput(CLayrixDoc& doc, DepthReadings& r) {
  OutputWork w;
  OutputViewData v;
  LoadOutputWork(doc, w, v);
  r.kim = KimSiteOf(w);
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) r.outputE[s][j] = w.m_dSeasonE[s][j];
}

// Before saving: the structure as built, then the output.
DepthReadings ReadBuilt(CLayrixDoc& doc) {
  DepthReadings r;
  ReadStructure(doc, r);
  ReadOutput(doc, r);
  return r;
}

// After opening: straight to the output and then to the structure, or the
// structure first.
DepthReadings ReadReopened(CLayrixDoc& doc, bool straightToOutput) {
  DepthReadings r;
  if (!straightToOutput) RefreshStructure(doc, {});
  ReadOutput(doc, r);
  if (straightToOutput) RefreshStructure(doc, {});
  ReadStructure(doc, r);
  return r;
}

void ExpectSameReadings(const DepthReadings& after, const DepthReadings& before) {
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(after.structureE[s], before.structureE[s]) << "structure, season " << s;
    EXPECT_EQ(after.structureDesignE[s], before.structureDesignE[s]) << "structure design, season " << s;
    for (int j = 0; j < 5; ++j) EXPECT_EQ(after.outputE[s][j], before.outputE[s][j]) << "output, season " << s << " layer " << j;
  }
  EXPECT_EQ(after.kim.tAnnual, before.kim.tAnnual);
  EXPECT_EQ(after.kim.eAC, before.kim.eAC);
  EXPECT_EQ(after.kim.hAC, before.kim.hAC);
}

class ReopenedTemperaturesTest : public ::testing::Test {
 protected:
  MessageRecorder boxes;
  platform::ScopedService<platform::IMessageBox> service{boxes};
};

// "Constant", 3 in. typed for the second lift in the Basic page's opener of
// the pavement temperature dialog.
void TypeThreeInchesOnLiftTwo(CLayrixDoc& doc) {
  using Ids = dlg::PavementTemp;
  platform::ScopedModalHook hook([](QDialog& d) {
    UiDriver dialog(dynamic_cast<CPavementTempDialog&>(d));
    dialog.Click(Ids::kConstant2);
    dialog.Enter(Ids::kDepth2, "3");
    dialog.Click(cmd::kOk);
  });
  ASSERT_EQ(EditPavementTempDepths(doc), cmd::kOk);
}

TEST_F(ReopenedTemperaturesTest, TemperatureDepthsReadTheSameAfterAReopen) {
  struct Case {
    const char* what;
    DesignSteps steps;
    bool straightToOutput;
    // The depths of the top two lifts before saving (with one lift, the
    // second is the bottom of the proposed 4.5 in.).
    double zBefore[2];
    // A depth typed before saving comes back as its recorded choice gives it.
    double zAfter[2];
  } cases[] = {
      {"one lift with a typed binder content", {false, nullptr, [](HmaLayer& h) { h.lifts[0].mix[kMixPb] += 0.6; }, nullptr},
       false, {0, 4.5}, {0, 4.5}},
      {"one lift untouched", {}, false, {0, 4.5}, {0, 4.5}},
      {"two lifts of 2.5 and 2.0 in.", {false, nullptr, TwoLifts, nullptr}, false, {0, 2.5}, {0, 2.5}},
      {"3 in. typed for the second lift", {true, nullptr, TwoLifts, TypeThreeInchesOnLiftTwo}, false, {0, 3}, {0, 2.5}},
      {"two lifts, reopened and sent straight to Output", {false, nullptr, TwoLifts, nullptr}, true, {0, 2.5}, {0, 2.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLayrixDoc built;
    Build(built, c.steps);
    if (HasFatalFailure()) return;
    EXPECT_EQ(built.zT[0], c.zBefore[0]);
    EXPECT_EQ(built.zT[1], c.zBefore[1]);
    CLayrixDoc reopened(&RestoreUnstoredMembers);
    SaveAndReopen(built, reopened);
    EXPECT_EQ(reopened.zT[0], c.zAfter[0]) << "worked out on reading";
    EXPECT_EQ(reopened.zT[1], c.zAfter[1]) << "worked out on reading";
    // What the same design reads with the depths the reopened one has: a
    // typed depth is not kept by the file.
    CLayrixDoc expected;
    static_cast<LayrixDocData&>(expected) = built;
    for (int& typed : expected.m_UserTempDepth) typed = 0;
    RefreshStructure(expected, {});
    const DepthReadings before = ReadBuilt(expected);
    const DepthReadings after = ReadReopened(reopened, c.straightToOutput);
    ExpectSameReadings(after, before);
    if (c.zBefore[1] != c.zAfter[1]) {
      // The bottom lift's modulus at its depth is the rut-depth model's.
      const DepthReadings typed = ReadBuilt(built);
      EXPECT_NE(typed.kim.eAC, before.kim.eAC) << "the typed depth was in force before saving";
    }
  }
  EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
}

// ---- The pavement temperatures the output's tools take

// The seasonal pavement temperatures of the asphalt rows as the Batch Mode
// page's "FWD Simulation" and the HMA mix dialog of the output's thickness
// spin are handed them.
struct ToolTemperatures {
  double fwd[4][5] = {}, mix[4][5] = {};
};

ToolTemperatures ToolTemperaturesOf(const LayrixDocData& d) {
  ToolTemperatures t;
  const DeflSimData fwd = PrepareDeflSim(d, DeflSimMode::FwdBatch);
  const HmaLayer mix = HmaLayerFromProject(d, 0, "Road");
  for (int row = 0; row < 4; ++row)
    for (int s = 0; s < 5; ++s) {
      t.fwd[row][s] = fwd.hmaTempBySeason[row][s];
      t.mix[row][s] = mix.liftTemp[row][s];
    }
  return t;
}

void ExpectSameTemperatures(const ToolTemperatures& got, const ToolTemperatures& want) {
  for (int row = 0; row < 4; ++row)
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(got.fwd[row][s], want.fwd[row][s]) << "FWD simulation, row " << row << " season " << s;
      EXPECT_EQ(got.mix[row][s], want.mix[row][s]) << "HMA mix, row " << row << " season " << s;
    }
}

TEST_F(ReopenedTemperaturesTest, ToolsOpenedFromTheOutputOfAReopenedDesignTakeItsPavementTemperatures) {
  struct Case {
    const char* what;
    DesignSteps steps;
  } cases[] = {
      {"the map's climate, one lift", {}},
      {"the map's climate, two lifts", {false, nullptr, TwoLifts, nullptr}},
      {"the designer's climate with Winter's air at 20 F",
       {true, [](LayrixDocData& d) { EXPECT_EQ(EditSeasonTemperature(d, 1, false, 20), ""); }, nullptr, nullptr}},
      {"typed pavement temperatures",
       {true,
        [](LayrixDocData& d) {
          ChooseTemperatureInput(d, 0);
          for (int s = 0; s < 5; ++s) EXPECT_EQ(EditSeasonTemperature(d, s, true, 30 + 10 * s), "");
        },
        nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLayrixDoc built;
    Build(built, c.steps);
    if (HasFatalFailure()) return;
    CLayrixDoc reopened(&RestoreUnstoredMembers);
    SaveAndReopen(built, reopened);
    DepthReadings firstUpdate;
    ReadOutput(reopened, firstUpdate);
    const ToolTemperatures opened = ToolTemperaturesOf(reopened);
    // The same project once the structure has been refreshed.
    LayrixDocData refreshed = reopened;
    RefreshStructure(refreshed, {});
    ExpectSameTemperatures(opened, ToolTemperaturesOf(refreshed));
    ExpectSameTemperatures(opened, ToolTemperaturesOf(built));
  }
  EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
}

}  // namespace
