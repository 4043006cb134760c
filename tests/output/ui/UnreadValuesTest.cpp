// Values a dialog's OK writes that no run of the design reads keep the
// stored reliabilities and the results an output shows, whichever window
// the dialog is opened from. With Output in window A and a value stored for
// every model: the FWD data dialog opened for the first time on an overlay
// whose old asphalt takes default moduli, cancelled or confirmed with
// nothing typed (its start writes the temperature slope of its line); the
// lift editor of a one-lift layer never confirmed before (its records of
// lifts 2 to 4 written whole), opened from window B's structure view and
// confirmed with nothing typed. After OK the runs read what they read after
// Cancel. What a run reads zeroes them and clears A: a second lift, air
// voids typed in lift 1, the slope of tests analysed once the soil lies
// below the old asphalt, the Intermediate level the FWD data dialog moves a
// Basic design to.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerTypes.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucView.h"
#include "support/Projects.h"
#include "tools/FwdTable.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/HMAMixDialog.h"

namespace {

constexpr int kNewWindow = 57648;

enum class Route {
  FwdFirstOpenedAndCancelled,
  FwdFirstOpenedAndConfirmed,
  FwdAnalysedOverTheSoil,
  FwdOnABasicDesign,
  LiftEditorConfirmed,
  LiftEditorSecondLift,
  LiftEditorAirVoids,
};

struct UnreadCase {
  const char* name;
  Route route;
  bool kept;  // the stored values and A's results stay
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> Values(const DoubleArray& a) { return {a.begin(), a.end()}; }

class UnreadValuesTest : public OutputViewTest, public testing::WithParamInterface<UnreadCase> {
 protected:
  static LayrixDocData Design(Route route) {
    switch (route) {
      case Route::FwdFirstOpenedAndCancelled:
      case Route::FwdFirstOpenedAndConfirmed: {
        LayrixDocData d = fixture::OldAsphaltOverlay(false);
        d.m_ExtraValueList8.SetSize(0);  // the dialog never opened
        return d;
      }
      case Route::FwdAnalysedOverTheSoil: {
        // Two tests analysed over the base, which is now the soil.
        LayrixDocData d = fixture::OldAsphaltOverlay(true);
        d.nMat[2] = LayerType::EngineeredSoil;
        d.LayerMaterialCodes[2][LayerType::EngineeredSoil] = 7;
        fixture::SetTwoFwdTests(d);
        return d;
      }
      case Route::FwdOnABasicDesign: {
        LayrixDocData d = fixture::OldAsphaltOverlay(false);
        d.StrucMode = 0;
        return d;
      }
      default: return fixture::StructureShownAndFinished(fixture::FirstDesignAsLeft(false));
    }
  }
  // The FWD data dialog opened by `doc`'s opener, `work` done in it.
  void InTheFwdDialog(const std::function<void(UiDriver&)>& work) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      if (!dynamic_cast<CFWDDataDialog*>(&d)) return;
      ++opened;
      UiDriver drive(dynamic_cast<platform::Dialog&>(d));
      work(drive);
    });
    OpenFWDData(*doc);
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  // Layer 1's lift editor opened in window B from the structure's layer
  // list (its subtype cell), `work` done in it; `nested` answers a dialog it
  // opens.
  void InTheLiftEditorFromB(const std::function<void(UiDriver&)>& work,
                            const std::function<void(UiDriver&)>& nested = {}) {
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    ASSERT_NE(structure, nullptr);
    CStrucPPage1* basic = structure->BasicPage();
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver drive(dynamic_cast<platform::Dialog&>(d));
      if (!dynamic_cast<CHMAMixDialog*>(&d)) {
        if (nested) nested(drive);
        return;
      }
      ++opened;
      work(drive);
    });
    QTest::mouseClick(basic, Qt::LeftButton, {}, basic->ListCell(1, 0).center());
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  // The project's run inputs after the route's dialog is cancelled, the
  // project left as it was.
  std::unique_ptr<RunInputSet> RunInputsAfterCancel(Route route) {
    if (route == Route::FwdFirstOpenedAndConfirmed)
      InTheFwdDialog([](UiDriver& d) { d.Click(cmd::kCancel); });
    if (route == Route::LiftEditorConfirmed)
      InTheLiftEditorFromB([](UiDriver& d) { d.Click(cmd::kCancel); });
    return doc->RunInputs();
  }
  void Take(Route route) {
    switch (route) {
      case Route::FwdFirstOpenedAndCancelled:
        InTheFwdDialog([](UiDriver& d) { d.Click(cmd::kCancel); });
        break;
      case Route::FwdFirstOpenedAndConfirmed:
      case Route::FwdOnABasicDesign:
        InTheFwdDialog([](UiDriver& d) { d.Click(cmd::kOk); });
        break;
      case Route::FwdAnalysedOverTheSoil:
        InTheFwdDialog([](UiDriver& d) {
          d.Click(dlg::FwdData::kCalculate);
          d.Click(cmd::kOk);
        });
        ASSERT_EQ(doc->m_ExtraValueList8[kFwdTempSlope], -0.022);
        ASSERT_EQ(doc->m_ModulusSource, 1);
        break;
      case Route::LiftEditorConfirmed:
        InTheLiftEditorFromB([](UiDriver& d) { d.Click(cmd::kOk); });
        break;
      case Route::LiftEditorSecondLift:
        InTheLiftEditorFromB([](UiDriver& d) {
          d.Click(dlg::HmaMix::kLifts2);
          d.Click(cmd::kOk);
        });
        ASSERT_EQ(doc->nLifts[0], 1);
        break;
      case Route::LiftEditorAirVoids:
        // In the lift's "Advanced" mix properties.
        InTheLiftEditorFromB(
            [](UiDriver& d) {
              d.Click(dlg::HmaMix::kAdvanced1);
              d.Click(cmd::kOk);
            },
            [](UiDriver& advanced) {
              advanced.Enter(dlg::HmaModulus::kVa, "6.5");
              advanced.Click(cmd::kOk);
            });
        ASSERT_EQ(doc->bitVa(0), 6.5);
        break;
    }
  }
};

TEST_P(UnreadValuesTest, AnOkThatWritesOnlyWhatNoRunReadsKeepsTheStoredValues) {
  const UnreadCase& c = GetParam();
  LayrixDocData design = Design(c.route);
  design.ResearchMode = 1;
  StoreEveryModelsReliability(design);
  ASSERT_FALSE(HasFailure());
  if (c.route == Route::FwdAnalysedOverTheSoil)  // no base left to check
    recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
  OpenOutput(design);
  COutputView* outputA = view;
  const std::vector<double> fatigue = Values(doc->FatMCRel), rutting = Values(doc->RutMCRel);
  const std::vector<std::string> results = Results();
  ASSERT_FALSE(results[0].ends_with(":"));
  const std::unique_ptr<RunInputSet> afterCancel = RunInputsAfterCancel(c.route);
  ASSERT_EQ(Values(doc->FatMCRel), fatigue) << "a Cancel keeps them";

  Take(c.route);
  ASSERT_FALSE(HasFailure());
  view = outputA;
  if (!c.kept) {
    EXPECT_FALSE(AnyStoredReliability(*doc));
    EXPECT_TRUE(UiDriver(*outputA).Enabled(Ids::kRecalculate));
    for (const std::string& row : Results()) EXPECT_TRUE(row.ends_with(":")) << row;
    return;
  }
  EXPECT_EQ(Values(doc->FatMCRel), fatigue);
  EXPECT_EQ(Values(doc->RutMCRel), rutting);
  EXPECT_EQ(Results(), results);
  EXPECT_FALSE(UiDriver(*outputA).Enabled(Ids::kRecalculate));
  EXPECT_TRUE(afterCancel->Same(*doc->RunInputs())) << "the runs read what they read after Cancel";
  const std::string path = dir.filePath("saved.lrv").toStdString();
  std::string error;
  ASSERT_TRUE(doc->OnSaveDocument(path, error)) << error;
  CLayrixDoc saved;
  ASSERT_TRUE(saved.OnOpenDocument(path, error)) << error;
  EXPECT_EQ(Values(saved.FatMCRel), fatigue);
  EXPECT_EQ(Values(saved.RutMCRel), rutting);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UnreadValuesTest,
    testing::Values(UnreadCase{"FwdFirstOpenedAndCancelled", Route::FwdFirstOpenedAndCancelled, true},
                    UnreadCase{"FwdFirstOpenedAndConfirmed", Route::FwdFirstOpenedAndConfirmed, true},
                    UnreadCase{"FwdAnalysedOverTheSoil", Route::FwdAnalysedOverTheSoil, false},
                    UnreadCase{"FwdOnABasicDesign", Route::FwdOnABasicDesign, false},
                    UnreadCase{"LiftEditorConfirmed", Route::LiftEditorConfirmed, true},
                    UnreadCase{"LiftEditorSecondLift", Route::LiftEditorSecondLift, false},
                    UnreadCase{"LiftEditorAirVoids", Route::LiftEditorAirVoids, false}),
    [](const testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.name); });

}  // namespace
