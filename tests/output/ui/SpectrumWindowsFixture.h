#pragma once
// A finished load spectrum with Output open in one window (A) and its
// traffic view in another (B): the steps a designer takes between an edit
// in B and Recalculate in A.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>

#include "inputs/SpectrumTraffic.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputViewFixture.h"
#include "structure/DerivedLayerData.h"

namespace spectrum_windows {

inline constexpr int kNewWindow = 57648;
inline constexpr int kBasic = 0, kIntermediate = 1, kAdvanced = 2;
inline constexpr int kRuralInterstate = 1;

inline void Finish(LayrixDocData& d) {
  EXPECT_EQ(FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d)).outcome, FinishTrafficOutcome::Finished);
}

// A design (the first one unless given) under the Rural Interstate default
// spectrum, finished at `level` as "Finished Traffic" leaves it; the
// Advanced level keeps the counts the Basic level built.
inline LayrixDocData FinishedSpectrum(int level, LayrixDocData d = fixture::FinishedFirstDesign()) {
  d.LoadSpectrum = 1;
  d.SpecTrafficType = kRuralInterstate;
  d.SpecMode = level == kIntermediate ? kIntermediate : kBasic;
  Finish(d);
  if (level == kAdvanced) {
    d.SpecMode = kAdvanced;
    Finish(d);
  }
  return d;
}

// What follows an edit before Recalculate in window A.
enum class After {
  Nothing,
  UnitsClick,        // "SI" clicked once in B: the traffic view refreshes again
  SavedAndReopened,  // saved at once, opened again and Output shown, the traffic view never
  FinishedTraffic,   // "Finished Traffic" in B
};

inline const char* NameOf(After after) {
  switch (after) {
    case After::Nothing: return "the edit alone";
    case After::UnitsClick: return "a units click";
    case After::SavedAndReopened: return "saved and reopened";
    case After::FinishedTraffic: return "Finished Traffic";
  }
  return "";
}

class SpectrumWindowsTest : public OutputViewTest {
 protected:
  // Output in window A.
  void OpenOutputInA(const LayrixDocData& finished) {
    OpenOutput(finished);
    outputA = view;
  }
  // The traffic view in a new window (B).
  CLoadView* OpenTrafficInB() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kTrafficButton);
    traffic = dynamic_cast<CLoadView*>(Active());
    if (!traffic) ADD_FAILURE() << "no traffic view in window B";
    return traffic;
  }
  CLoadPPage3& Advanced() const { return traffic->Sheet().m_Page3; }

  // The first-year traffic doubled in B, the spectrum recalculated from it.
  void DoubleFirstYearTraffic() {
    const double doubled = 2 * doc->AADT;
    recorder.Expect("Do you want to recalculate the spectrum using vehicle type data?", platform::MbAnswer::Yes);
    UiDriver(*traffic).Enter(dlg::LoadView::kFirstYearTraffic, std::to_string(static_cast<int>(doubled)));
    UiDriver::Flush();
    EXPECT_EQ(doc->AADT, doubled);
  }
  // What `after` says, with the traffic view in B shown first when it is
  // not shown yet and `after` acts there.
  void Then(After after) {
    const bool inB = after == After::UnitsClick || after == After::FinishedTraffic;
    if (inB && !traffic && !OpenTrafficInB()) return;
    switch (after) {
      case After::Nothing: break;
      case After::UnitsClick:
        UiDriver(*traffic).Click(dlg::LoadView::kSI);
        UiDriver::Flush();
        EXPECT_EQ(doc->SIUnits, 1);
        break;
      case After::SavedAndReopened: SaveAndReopenToOutput(); break;
      case After::FinishedTraffic:
        traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
        UiDriver::Flush();
        EXPECT_EQ(doc->m_TrafficDone, 1);
        break;
    }
  }
  // Saved as it is, opened again, and Output pressed on its control panel.
  void SaveAndReopenToOutput() {
    const std::string path = SaveAndClose();
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    Press(dlg::ControlPanel::kOutputButton);
    outputA = COutputView::GetOutputView();
  }
  std::string SaveAndClose() {
    const std::string path = dir.filePath("edited.lrv").toStdString();
    std::string error;
    EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
    Close();
    return path;
  }
  // Recalculate in A, whether or not its results went stale; false without
  // an output.
  bool RecalculateInA() {
    if (!outputA) {
      ADD_FAILURE() << "no output view";
      return false;
    }
    outputA->Recalculate();
    UiDriver::Flush();
    view = outputA;
    return true;
  }
  void Close() {
    app.reset();
    UiDriver::Flush();
    doc = nullptr;
    view = outputA = nullptr;
    traffic = nullptr;
  }

  COutputView* outputA = nullptr;
  CLoadView* traffic = nullptr;
};

}  // namespace spectrum_windows
