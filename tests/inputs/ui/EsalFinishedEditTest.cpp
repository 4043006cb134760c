// A finished ESAL traffic edited in the traffic view, with no "Finished
// Traffic" after it, and looked at from another window of the project
// (Window > New Window opens it on the control panel, where Output is open):
// the output's damage and life are both those of the same project finished
// with the new values. The first design, finished with 1 million lifetime
// ESALs growing 2 % a year over 20 years on the standard 18-kip axle at 80 psi;
// its load and axle are open to edits in research mode.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/ESALView.h"
#include "output/ui/OutputView.h"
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

class EsalFinishedEditTest : public LayrixAppTest, public testing::WithParamInterface<TrafficEdit> {
 protected:
  // Saves the project as a file and opens it in the program, on the control
  // panel of a new project window.
  CLayrixDoc* Open(const LayrixDocData& data, const std::string& name) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    CLayrixDoc file;
    static_cast<LayrixDocData&>(file) = data;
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
  // Opens the ESAL view from the control panel, which changes nothing, and
  // makes the edit, which marks the project modified.
  CESALView* Edit(const TrafficEdit& edit) {
    Press(Panel::kTrafficButton);
    auto* view = dynamic_cast<CESALView*>(Active());
    auto* doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    if (!view || !doc) return nullptr;
    EXPECT_FALSE(doc->IsModified()) << "opening the view only shows";
    for (const Action& a : edit.actions) {
      if (a.cell >= 0)
        QTest::mouseClick(view, Qt::LeftButton, {}, view->CellRect(a.cell).center());
      else if (a.typed)
        UiDriver(*view).Enter(a.id, a.typed);
      else
        UiDriver(*view).Click(a.id);
      UiDriver::Flush();
    }
    EXPECT_TRUE(doc->IsModified());
    return view;
  }
  Outcome Output() {
    Press(Panel::kOutputButton);
    Outcome o;
    const COutputView* view = COutputView::GetOutputView();
    if (!view) return o;
    o.fatigueDamage = view->Work().m_dFatigueDamageResult.at(0);
    o.rutDamage = view->Work().m_dRutDamageResult.at(0);
    for (const COutputView::ResultRow& row : view->ResultRows()) o.lives.push_back(row.label + ":" + row.result);
    return o;
  }
};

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
  ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
  UiDriver::Flush();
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

}  // namespace
