// A finished ESAL traffic edited in the traffic view, with no "Finished
// Traffic" after it, and looked at from another window of the project
// (Window > New Window opens it on the control panel, where Output is open):
// the output's damage and life are both those of the same project finished
// with the new values. The first design, finished with 1 million lifetime
// ESALs growing 2 % a year over 20 years on the standard 18-kip axle at 80 psi;
// its load and axle are open to edits in research mode. Last, the custom
// truck picked after a finished custom axle, finished or looked at from
// another window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "app/EsalAxle.h"
#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/ESALView.h"
#include "output/ui/OutputPages.h"
#include "output/ui/OutputView.h"
#include "platform/RecordingDC.h"
#include "support/AppFixture.h"
#include "support/Projects.h"
#include "support/UiDriver.h"

namespace {

using Esal = dlg::EsalTraffic;
using Panel = dlg::ControlPanel;
constexpr int kNewWindow = 57648;

// One thing the user does in the view: types `typed` into edit `id`, clicks
// control `id` when nothing is typed, or clicks cell `cell` of the axle
// picture.
struct Action {
  int id = 0;
  const char* typed = nullptr;
  int cell = -1;
};

struct TrafficEdit {
  const char* name;
  int firstYearEntered;  // the ESALs entered: 0 the lifetime, 1 the first year
  bool research;
  std::vector<Action> actions;
};

void PrintTo(const TrafficEdit& edit, std::ostream* os) { *os << edit.name; }

// The first design as the designer left it: climate, traffic (by "Finished
// Traffic") and the structure of the designer's own completed.
LayrixDocData FinishedProject(const TrafficEdit& edit) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = edit.research ? 1 : 0;
  d.UserStruc() = 1;
  RecalcEsals(d);
  if (edit.firstYearEntered) SetEsalInputKind(d, 1);
  CompleteEsalTraffic(d);
  d.m_InfoDone = d.m_ClimateDone = d.m_StructureDone = 1;
  return d;
}

// What the output shows: the damages behind the result box and its lives.
struct Outcome {
  double fatigueDamage = 0, rutDamage = 0;
  std::vector<std::string> lives;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "damage " << o.fatigueDamage << " / " << o.rutDamage << ", " << testing::PrintToString(o.lives);
}

class FinishedTrafficWindows : public LayrixAppTest {
 protected:
  // Saves the project as a file and opens it in the program, on the control
  // panel of a new project window.
  CLayrixDoc* Open(const LayrixDocData& data, const std::string& name) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    CLayrixDoc file;
    static_cast<LayrixDocData&>(file) = data;
    DeriveStationClimate(file);  // as the climate view leaves it before "Finished Climate"
    std::string error;
    EXPECT_TRUE(file.OnSaveDocument(path, error)) << error;
    if (!app)
      Start({path}, /*realDocument=*/true);
    else
      app->OpenDocumentFile(path);
    UiDriver::Flush();
    return dynamic_cast<CLayrixDoc*>(ActiveDocument());
  }
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  void Press(int button) {
    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr) << "the control panel is not shown";
    panel->Control<QAbstractButton>(button)->click();
    UiDriver::Flush();
  }
  static void Do(CESALView& view, const Action& a) {
    if (a.cell >= 0)
      QTest::mouseClick(&view, Qt::LeftButton, {}, view.CellRect(a.cell).center());
    else if (a.typed)
      UiDriver(view).Enter(a.id, a.typed);
    else
      UiDriver(view).Click(a.id);
    UiDriver::Flush();
  }
  // Opens the ESAL view from the control panel, which changes nothing, and
  // makes the edit, which marks the project modified.
  CESALView* Edit(const TrafficEdit& edit) {
    Press(Panel::kTrafficButton);
    auto* view = dynamic_cast<CESALView*>(Active());
    auto* doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    if (!view || !doc) return nullptr;
    EXPECT_FALSE(doc->IsModified()) << "opening the view only shows";
    for (const Action& a : edit.actions) Do(*view, a);
    EXPECT_TRUE(doc->IsModified());
    return view;
  }
  // Window > New Window: the project again, on the control panel.
  void NewWindow() {
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
  }
  Outcome Output() {
    Press(Panel::kOutputButton);
    const COutputView* view = COutputView::GetOutputView();
    return view ? Shown(*view) : Outcome{};
  }
  static Outcome Shown(const COutputView& view) {
    Outcome o;
    o.fatigueDamage = view.Work().m_dFatigueDamageResult.at(0);
    o.rutDamage = view.Work().m_dRutDamageResult.at(0);
    for (const COutputView::ResultRow& row : view.ResultRows()) o.lives.push_back(row.label + ":" + row.result);
    return o;
  }
};

class EsalFinishedEditTest : public FinishedTrafficWindows, public testing::WithParamInterface<TrafficEdit> {};

TEST_P(EsalFinishedEditTest, AnotherWindowShowsTheDamageAndLifeOfTheNewTraffic) {
  const TrafficEdit& edit = GetParam();
  const LayrixDocData finished = FinishedProject(edit);

  // The same project finished with the new values.
  ASSERT_NE(Open(finished, "finished.lrv"), nullptr);
  ASSERT_NE(Edit(edit), nullptr);
  UiDriver(*dynamic_cast<CESALView*>(Active())).Click(Esal::kFinishedTraffic);
  UiDriver::Flush();
  const Outcome wanted = Output();
  ASSERT_EQ(wanted.lives.size(), 2u);
  ASSERT_FALSE(wanted.lives[0].ends_with(":"));

  // The edit alone, looked at from a new window.
  CLayrixDoc* doc = Open(finished, "edited.lrv");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Edit(edit), nullptr);
  EXPECT_EQ(doc->m_TrafficDone, 1) << "the traffic stays finished";
  NewWindow();
  EXPECT_EQ(Frame()->ActiveChild()->GetActiveDocument(), doc);
  EXPECT_EQ(Output(), wanted);
  EXPECT_EQ(doc->H[0], finished.H[0]) << "no structure is proposed";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EsalFinishedEditTest,
    testing::Values(
        TrafficEdit{"LifetimeTwoMillion", 0, false, {{Esal::kLifetimeEsals, "2"}}},
        TrafficEdit{"GrowthRateOfLifetimeEntered", 0, false, {{Esal::kGrowthRate, "4"}}},
        TrafficEdit{"GrowthRateOfFirstYearEntered", 1, false, {{Esal::kGrowthRate, "4"}}},
        TrafficEdit{"TirePressureOfTheStandardAxle", 0, true, {{Esal::kTirePressure, "120"}}},
        // A custom dual-tire axle of 18 kips at its own 100 psi.
        TrafficEdit{"CustomAxle", 0, true, {{.id = Esal::kCustomAxleLoad}}},
        TrafficEdit{"WeightOfACustomAxle", 0, true, {{.id = Esal::kCustomAxleLoad}, {Esal::kAxleWeight, "24"}}},
        // Cell 2: the dual-tire tandem, its 18 kips on eight tires.
        TrafficEdit{"AxleChosenInThePicture", 0, true, {{.cell = 2}}}),
    [](const testing::TestParamInfo<TrafficEdit>& info) { return std::string(info.param.name); });

// ---- Several picks in the axle picture of a finished custom axle. The
// designer finished a Dual Tandem of wheels 14 in. and axles 60 in. apart,
// with the output's selected-axle point between its axles (code 9), then
// picks other axles and comes back: every spacing typed stays, and the
// output works as on the same inputs finished afresh. Cells: 1 Dual Tire,
// 2 Dual Tandem, 4 Single Tire, 6 Single Tridem.
constexpr double kWheelSpacing = 14, kAxleSpacing = 60;
constexpr int kBetweenAxles = 9;
const DocPoint kPointAt{353, 140};

struct PickSequence {
  const char* name;
  std::vector<Action> actions;
  int finalChoice;                 // the custom axle the picks end on (AxleSelection)
  double lifetimeMillions = 1;     // the lifetime ESALs the actions leave
  bool outputOpen = false;         // an output view in a second window shows the selected axle
  int saveAfter = -1;              // saved after so many actions, and the copy reopened
};

void PrintTo(const PickSequence& s, std::ostream* os) { *os << s.name; }

LayrixDocData FinishedDualTandem() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  d.UserStruc() = 1;
  d.m_ResultView = 3;  // the Basic page plots responses under the selected axle
  d.m_EsalLoadMode = 1;
  d.AxleSelection = 1;
  d.xSpace[9] = kWheelSpacing;
  d.ySpace[9] = kAxleSpacing;
  d.m_ExtraInt18 = kBetweenAxles;
  d.m_ExtraInt17 = 2;
  d.m_ExtraPair1 = kPointAt;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  d.m_InfoDone = d.m_ClimateDone = d.m_StructureDone = 1;
  return d;
}

// The output point "Finished Traffic" leaves for the axle `choice` of a
// project whose point is between the axles (code 9).
int PointAfterFinishing(int choice) {
  LayrixDocData d = FinishedDualTandem();
  d.AxleSelection = choice;
  CompleteEsalTraffic(d);
  return d.m_ExtraInt18;
}

class EsalAxlePicksTest : public FinishedTrafficWindows, public testing::WithParamInterface<PickSequence> {
 protected:
  struct Seen {
    Outcome outcome;
    int point = -1;  // the selected-axle point the output works on
  };
  Seen OutputSeen() {
    Seen seen;
    seen.outcome = Output();
    if (const COutputView* view = COutputView::GetOutputView()) seen.point = view->Data().basic.m_nLoadPointCode;
    return seen;
  }
};

TEST_P(EsalAxlePicksTest, EveryTypedSpacingStaysAndTheOutputIsThatOfTheFinalAxleFinished) {
  const PickSequence& seq = GetParam();

  // The same inputs finished afresh: the axle picked last, the lifetime
  // typed, then "Finished Traffic".
  LayrixDocData fresh = FinishedDualTandem();
  fresh.AxleSelection = seq.finalChoice;
  SetLifetimeEsalMillions(fresh, seq.lifetimeMillions);
  ASSERT_NE(Open(fresh, "fresh.lrv"), nullptr);
  Press(Panel::kTrafficButton);
  auto* freshView = dynamic_cast<CESALView*>(Active());
  ASSERT_NE(freshView, nullptr);
  Do(*freshView, {Esal::kFinishedTraffic});
  const Seen wanted = OutputSeen();
  ASSERT_EQ(wanted.outcome.lives.size(), 2u);
  EXPECT_EQ(wanted.point, PointAfterFinishing(seq.finalChoice));

  // The picks on the finished Dual Tandem.
  CLayrixDoc* doc = Open(FinishedDualTandem(), "picked.lrv");
  ASSERT_NE(doc, nullptr);
  Press(Panel::kTrafficButton);
  auto* view = dynamic_cast<CESALView*>(Active());
  ASSERT_NE(view, nullptr);
  const COutputView* second = nullptr;
  if (seq.outputOpen) {
    NewWindow();
    Press(Panel::kOutputButton);
    second = COutputView::GetOutputView();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Data().basic.m_nBasicPlotKind, 3);
  }
  for (std::size_t i = 0; i < seq.actions.size(); ++i) {
    if (static_cast<int>(i) == seq.saveAfter) {
      doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "between.lrv"));
      ASSERT_NE(doc, nullptr);
      ASSERT_EQ(doc->m_TrafficDone, 1);
      Press(Panel::kTrafficButton);
      view = dynamic_cast<CESALView*>(Active());
      ASSERT_NE(view, nullptr);
    }
    Do(*view, seq.actions[i]);
  }
  if (second) EXPECT_FALSE(second->Data().m_AxleResult.text[0][0].empty()) << "the second window ran its axle";

  EXPECT_EQ(doc->AxleSelection, seq.finalChoice);
  EXPECT_EQ(doc->xSpace[9], kWheelSpacing);
  EXPECT_EQ(doc->ySpace[9], kAxleSpacing);
  NewWindow();
  const Seen seen = OutputSeen();
  EXPECT_EQ(seen.outcome, wanted.outcome);
  EXPECT_EQ(seen.point, wanted.point);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EsalAxlePicksTest,
    testing::Values(
        PickSequence{"DualTireAndBack", {{.cell = 1}, {.cell = 2}}, 1},
        PickSequence{"SingleTireAndBack", {{.cell = 4}, {.cell = 2}}, 1},
        PickSequence{"SingleTridemAndBack", {{.cell = 6}, {.cell = 2}}, 1},
        PickSequence{"ThreeAxlesAndBack", {{.cell = 1}, {.cell = 4}, {.cell = 2}}, 1},
        PickSequence{"StandardAxleAndBack", {{.id = Esal::kEsalLoad}, {.id = Esal::kCustomAxleLoad}}, 1},
        PickSequence{"LifetimeBetweenPicks", {{.cell = 4}, {Esal::kLifetimeEsals, "2"}, {.cell = 2}}, 1, 2},
        // The single tridem works on its axle spacing, and on no wheel
        // spacing, as finishing it leaves.
        PickSequence{"EndingOnTheSingleTridem", {{.cell = 4}, {.cell = 6}}, 5},
        PickSequence{"OutputOpenInAnotherWindow", {{.cell = 1}, {.cell = 4}, {.cell = 2}}, 1, 1, true},
        PickSequence{"SavedAndReopenedBetweenPicks", {{.cell = 4}, {.cell = 2}}, 1, 1, false, 1}),
    [](const testing::TestParamInfo<PickSequence>& info) { return std::string(info.param.name); });

// ---- The custom truck after a custom Dual Tandem of 34 kips, finished (its
// eight tires at 100 psi): the truck carries one of its 4.25-kip wheels on
// one tire per side.
LayrixDocData FinishedHeavyDualTandem() {
  LayrixDocData d = fixture::FinishedCustomAxle(kDualTandem, 34);
  d.m_ResultView = 3;  // the Basic page plots the selected axle
  d.m_InfoDone = d.m_ClimateDone = d.m_StructureDone = 1;
  return d;
}

// "Custom Truck" and "Finished Traffic" in the traffic view: the output runs
// the truck's one wheel and its plan draws it.
TEST_F(FinishedTrafficWindows, TheTruckFinishedAfterADualTandemRunsAndDrawsItsOneWheel) {
  ASSERT_NE(Open(FinishedHeavyDualTandem(), "tandem.lrv"), nullptr);
  Press(Panel::kTrafficButton);
  auto* traffic = dynamic_cast<CESALView*>(Active());
  ASSERT_NE(traffic, nullptr);
  Do(*traffic, {Esal::kCustomTruckLoad});
  Do(*traffic, {Esal::kFinishedTraffic});
  const Outcome truck = Output();
  ASSERT_EQ(truck.lives.size(), 2u);
  EXPECT_EQ(truck.lives[1], "Rutting: 41 years");
  COutputView* output = COutputView::GetOutputView();
  ASSERT_NE(output, nullptr);
  output->Sheet().SetActivePage(COutputPSheet::kBasic);
  UiDriver::Flush();
  COutputPPage1& basic = output->Sheet().m_Page1;
  platform::RecordingDC dc({basic.width(), basic.height()});
  basic.PaintDrawings(dc);
  EXPECT_EQ(dc.CallsOf("Ellipse").size(), 1u) << "one wheel in the plan";
}

// The table of responses under the selected axle, by season and row.
std::vector<std::string> AxleTable(const COutputView& view) {
  std::vector<std::string> cells;
  for (const auto& season : view.Data().m_AxleResult.text)
    cells.insert(cells.end(), std::begin(season), std::end(season));
  return cells;
}

// With the output open in another window on the finished Dual Tandem,
// "Custom Truck" picked in the traffic view (no "Finished Traffic") runs the
// open output's selected axle again at once, and its damage on Recalculate,
// on the truck: as the truck finished shows them.
TEST_F(FinishedTrafficWindows, AnOutputOpenInAnotherWindowRunsTheTruckPicked) {
  LayrixDocData finished = FinishedHeavyDualTandem();
  SetEsalLoadMode(finished, 2);
  CompleteEsalTraffic(finished);
  ASSERT_NE(Open(finished, "truck.lrv"), nullptr);
  const Outcome truck = Output();
  ASSERT_EQ(truck.lives.size(), 2u);
  const std::vector<std::string> truckAxle = AxleTable(*COutputView::GetOutputView());
  ASSERT_FALSE(truckAxle[0].empty());

  ASSERT_NE(Open(FinishedHeavyDualTandem(), "picked.lrv"), nullptr);
  Press(Panel::kTrafficButton);
  auto* traffic = dynamic_cast<CESALView*>(Active());
  ASSERT_NE(traffic, nullptr);
  NewWindow();
  const Outcome tandem = Output();
  COutputView* second = COutputView::GetOutputView();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(tandem, truck) << "the truck runs a load of its own";
  ASSERT_NE(AxleTable(*second), truckAxle);
  Do(*traffic, {Esal::kCustomTruckLoad});
  EXPECT_EQ(AxleTable(*second), truckAxle);
  second->Recalculate();
  UiDriver::Flush();
  EXPECT_EQ(Shown(*second), truck);
}

}  // namespace
