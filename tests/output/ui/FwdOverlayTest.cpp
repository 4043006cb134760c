// The FWD data dialog's overlay is the design's layer 1: it shows the
// thickness the design has now, computes the spring loads with it, and an OK
// with nothing typed writes back the same thickness. An overlay typed in the
// dialog, then layer 1 set to 2.5 in. on the Output page: the dialog opened
// again shows 2.50 and its OK leaves layer 1 at 2.5 in., with the run inputs
// of a Cancel; also after a save and reopen, and when the last opening comes
// from the structure view (an old-asphalt thickness typed while its moduli
// come from the FWD data). Guards: an overlay typed goes into layer 1; on a
// mill-and-overlay design an overlay below the milled depth is raised to it,
// with the message when typed and without it when the design's layer 1 is
// the thinner one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "output/OutputReset.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerThickness.h"
#include "structure/ui/StrucView.h"
#include "support/Projects.h"
#include "tools/FwdTable.h"
#include "tools/ui/FWDDataDialog.h"

namespace {

using BasicIds = dlg::OutputBasic;
using FwdIds = dlg::FwdData;

// The old-asphalt overlay with 2 in. of new asphalt on top, the FWD data
// dialog never opened; with `fromTests`, two tests whose analysis at the
// dialog's OK gives the old asphalt its moduli.
LayrixDocData TwoInchOverlay(bool fromTests = false) {
  LayrixDocData d = fixture::OldAsphaltOverlay(fromTests);
  d.ResearchMode = 1;
  SetLayerThickness(d, 0, 2);
  d.m_ExtraValueList8.SetSize(0);
  if (fromTests) fixture::SetTwoFwdTests(d);
  return d;
}

// Where the dialog is opened the last time.
enum class LastOpening { OutputPage, OutputPageAfterReopening, StructureView };

void PrintTo(LastOpening o, std::ostream* os) {
  *os << (o == LastOpening::OutputPage ? "OutputPage" : o == LastOpening::StructureView ? "StructureView"
                                                                                         : "AfterReopening");
}

class FwdOverlayTest : public OutputViewTest {
 protected:
  // The dialog opened from the Output page's "Spring Axle Load Limit", `work`
  // done in it.
  void FromTheOutputPage(const std::function<void(UiDriver&)>& work) {
    view->Sheet().SetActivePage(COutputPSheet::kBasic);
    UiDriver::Flush();
    UiDriver basic(view->Sheet().m_Page1);
    ASSERT_TRUE(basic.Visible(BasicIds::kSpringLoadLimit));
    InTheDialog(work, [&] { basic.Click(BasicIds::kSpringLoadLimit); });
  }
  void InTheDialog(const std::function<void(UiDriver&)>& work, const std::function<void()>& open) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      dialog_ = dynamic_cast<CFWDDataDialog*>(&d);
      ASSERT_NE(dialog_, nullptr);
      ++opened;
      UiDriver drive(*dialog_);
      work(drive);
      dialog_ = nullptr;
    });
    open();
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  // Layer 1's thickness on the Output page: over old asphalt, the edit opens
  // the layer's mix dialog, where it is set.
  void SetLayer1OnTheOutputPage(const char* inches) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      UiDriver mix(dynamic_cast<platform::Dialog&>(d));
      mix.Enter(dlg::HmaMix::kThickness1, inches);
      mix.Click(cmd::kOk);
    });
    recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
    UiDriver(*view).Enter(Ids::kThickness1, inches);
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  void SaveAndReopen() {
    const std::string path = dir.filePath("overlay.lrv").toStdString();
    std::string error;
    ASSERT_TRUE(doc->OnSaveDocument(path, error)) << error;
    app.reset();
    UiDriver::Flush();
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
  }
  // The old asphalt's thickness typed in the structure view: its moduli come
  // from the FWD data, which opens.
  void FromTheStructureView(const std::function<void(UiDriver&)>& work) {
    UiDriver(*view).Click(Ids::kGoBack);
    UiDriver::Flush();
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    ASSERT_NE(structure, nullptr);
    InTheDialog(work, [&] { UiDriver(*structure).Enter(dlg::StrucView::kThickness2, "6.5"); });
  }

  CFWDDataDialog* dialog_ = nullptr;  // the dialog shown
};

class FwdOverlayAgainTest : public FwdOverlayTest, public testing::WithParamInterface<LastOpening> {};

// The overlay typed, layer 1 changed on the Output page, then the dialog
// again: answered with Cancel and, from the start once more, with OK and
// nothing typed. (Layer 1 over old asphalt is set in its mix dialog, which
// the Output page's edit opens.)
TEST_P(FwdOverlayAgainTest, AnOkWithNothingTypedKeepsTheThicknessLayer1HasNow) {
  const LastOpening where = GetParam();
  std::unique_ptr<RunInputSet> afterCancel;
  for (const int answer : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(answer == cmd::kOk ? "OK" : "Cancel");
    OpenOutput(TwoInchOverlay(where == LastOpening::StructureView));
    FromTheOutputPage([](UiDriver& d) {
      d.Enter(FwdIds::kOverlay, "4");
      d.Click(cmd::kOk);
    });
    ASSERT_EQ(doc->H[0], 4);
    ASSERT_EQ(doc->m_ModulusSource, where == LastOpening::StructureView ? 1 : 0);
    SetLayer1OnTheOutputPage("2.5");
    ASSERT_EQ(doc->H[0], 2.5);
    if (where == LastOpening::OutputPageAfterReopening) SaveAndReopen();
    std::string shown;
    const auto last = [&](UiDriver& d) {
      shown = d.Text(FwdIds::kOverlay);
      d.Click(answer);
    };
    if (where == LastOpening::StructureView)
      FromTheStructureView(last);
    else
      FromTheOutputPage(last);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(shown, "2.50");
    EXPECT_EQ(doc->H[0], 2.5);
    EXPECT_EQ(doc->m_HDesign[0], 2.5);
    // From the structure view, OK analyses the tests again at the old
    // asphalt's new thickness, which Cancel does not: there the overlay
    // alone is compared.
    if (answer == cmd::kCancel)
      afterCancel = doc->RunInputs();
    else if (where != LastOpening::StructureView)
      EXPECT_TRUE(afterCancel->Same(*doc->RunInputs())) << "OK and Cancel leave the runs the same inputs";
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
    app.reset();
    UiDriver::Flush();
  }
}

INSTANTIATE_TEST_SUITE_P(Openings, FwdOverlayAgainTest,
                         testing::Values(LastOpening::OutputPage, LastOpening::OutputPageAfterReopening,
                                         LastOpening::StructureView),
                         [](const testing::TestParamInfo<LastOpening>& info) {
                           return testing::PrintToString(info.param);
                         });

// The first opening on a 2-in. overlay with three tests: the overlay shows
// 2.00, and the spring loads computed are those of the overlay typed as 2
// in. (Measured before: 0.00, and 7.48 t where 2 in. gives 8.27 t.)
TEST_F(FwdOverlayTest, TheFirstOpeningShowsAndComputesWithTheDesignsOverlay) {
  OpenOutput(TwoInchOverlay());
  std::vector<std::vector<std::string>> springLoads;
  std::string shown;
  for (const bool typed : {false, true}) {
    FromTheOutputPage([&](UiDriver& d) {
      CFWDDataDialog& dialog = *dialog_;
      if (!typed) shown = d.Text(FwdIds::kOverlay);
      if (typed) d.Enter(FwdIds::kOverlay, "2");
      dialog.Grid().PasteTextToGrid({CFWDDataDialog::kFirstTestRow, 1}, fixture::kThreeFwdTestsPasted, false);
      d.Click(FwdIds::kCalculate);
      std::vector<std::string> loads;
      for (int row = 0; row < 3; ++row)
        loads.push_back(dialog.Grid().GetItemText(CFWDDataDialog::kFirstTestRow + row, 2 + kFwdSpringLoad));
      springLoads.push_back(loads);
      d.Click(cmd::kCancel);
    });
  }
  EXPECT_EQ(shown, "2.00");
  ASSERT_EQ(springLoads.size(), 2u);
  EXPECT_NE(springLoads[0][0], kFwdNoValue);
  EXPECT_EQ(springLoads[0], springLoads[1]);
}

// Guards: what is typed or raised goes into layer 1.
TEST_F(FwdOverlayTest, ATypedOrRaisedOverlayGoesIntoLayer1) {
  struct Case {
    const char* name;
    double layer1;      // in., before
    bool millOverlay;   // 2 in. milled off the 8 in. tested
    const char* typed;  // null: nothing typed
    bool message;       // "Overlay must be thick enough ..."
    const char* shownAtStart;
    double stored;      // layer 1 after OK
  };
  const Case cases[] = {
      {"overlay 4 typed", 2, false, "4", false, "2.00", 4},
      {"1.5 typed below the milled depth", 3, true, "1.5", true, "3.00", 2},
      {"layer 1 below the milled depth, nothing typed", 1.5, true, nullptr, false, "2.00", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = TwoInchOverlay();
    SetLayerThickness(d, 0, c.layer1);
    if (c.millOverlay) {
      d.OverlayMill = 1;
      d.m_ExtraValueList8.SetSize(kFwdVectorSize);
      for (int i = 0; i < kFwdVectorSize; ++i) d.m_ExtraValueList8[i] = 0;
      d.m_ExtraValueList8[kFwdTestThickness] = 8;
    }
    OpenOutput(d);
    std::string shown;
    FromTheOutputPage([&](UiDriver& dialog) {
      shown = dialog.Text(FwdIds::kOverlay);
      if (c.message) recorder.Expect("Overlay must be thick enough to replace the HMA removed by milling.");
      if (c.typed) dialog.Enter(FwdIds::kOverlay, c.typed);
      dialog.Click(cmd::kOk);
    });
    EXPECT_EQ(shown, c.shownAtStart);
    EXPECT_EQ(doc->H[0], c.stored);
    EXPECT_EQ(doc->m_HDesign[0], c.stored);
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
    app.reset();
    UiDriver::Flush();
  }
}

}  // namespace
