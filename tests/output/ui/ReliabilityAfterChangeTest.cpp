// The reliabilities stored with a finished design (a Monte Carlo run's and
// the quick estimates), after the designer leaves the output and changes an
// input in another module, where no output view is open: the Reliability
// page, the values the design summaries print and the saved file show none
// of them from before the change. A visit that changes nothing keeps them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputViewFixture.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

using RelIds = dlg::OutputReliability;

enum class Visit { LifetimeEsals, GrowthRate, SpectrumType, MapLocation, TrafficUnchanged };

struct ChangeCase {
  const char* name;
  bool spectrum;  // the design's traffic is a load spectrum
  Visit visit;
  bool kept;  // the stored reliabilities still hold
  bool designersStructure = true;  // else "Finished Traffic" proposes its own
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The page's Monte Carlo reliabilities and quick estimates, fatigue first.
using PageTexts = std::array<std::string, 4>;

std::vector<double> Values(const DoubleArray& a) { return {a.begin(), a.end()}; }

class ReliabilityVisitTest : public OutputViewTest {
 protected:
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  void Press(int button) {
    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr) << "the control panel is not shown";
    UiDriver(*panel).Click(button);
    UiDriver::Flush();
  }
  PageTexts ReliabilityPage() {
    view = COutputView::GetOutputView();
    if (!view) return {};
    view->Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    UiDriver page(view->Sheet().m_Page2);
    return {page.Text(RelIds::kFatigueReliability), page.Text(RelIds::kRuttingReliability),
            page.Text(RelIds::kFatigueEstimate), page.Text(RelIds::kRuttingEstimate)};
  }
  // The designer's change in its module, finished there, back on the
  // control panel.
  void MakeChange(Visit visit) {
    if (visit == Visit::MapLocation) {
      Press(dlg::ControlPanel::kClimateButton);
      auto* climate = dynamic_cast<CEnvirView*>(Active());
      ASSERT_NE(climate, nullptr);
      QTest::mouseClick(climate->Sheet().m_Page1.GetDlgItem(dlg::ClimateMap::kMapPicture), Qt::LeftButton,
                        Qt::NoModifier, QPoint(165, 250));
      UiDriver::Flush();
      UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
    } else if (visit == Visit::SpectrumType) {
      Press(dlg::ControlPanel::kTrafficButton);
      auto* traffic = dynamic_cast<CLoadView*>(Active());
      ASSERT_NE(traffic, nullptr);
      traffic->Sheet().SetActivePage(0);
      UiDriver(traffic->Sheet().m_Page1).Click(dlg::LoadBasic::kUrbanHighway);
      UiDriver::Flush();
      traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    } else {
      Press(dlg::ControlPanel::kTrafficButton);
      auto* traffic = dynamic_cast<CESALView*>(Active());
      ASSERT_NE(traffic, nullptr);
      UiDriver esal(*traffic);
      if (visit == Visit::LifetimeEsals) esal.Enter(dlg::EsalTraffic::kLifetimeEsals, "2.5");
      if (visit == Visit::GrowthRate) esal.Enter(dlg::EsalTraffic::kGrowthRate, "4");
      UiDriver::Flush();
      esal.Click(dlg::EsalTraffic::kFinishedTraffic);
    }
    UiDriver::Flush();
    ASSERT_NE(dynamic_cast<CWelcomeView*>(Active()), nullptr) << "the module was not finished";
  }
  void GoBack() {
    UiDriver(*view).Click(dlg::Output::kGoBack);
    UiDriver::Flush();
    ASSERT_EQ(COutputView::GetOutputView(), nullptr) << "the change is made with no output view open";
  }
};

// The first design as the designer left it: its traffic finished, the
// structure the designer's own unless said otherwise.
LayrixDocData FinishedDesign(bool spectrum, bool designersStructure = true) {
  LayrixDocData d = spectrum ? fixture::FirstDesignSpectrum() : fixture::FinishedFirstDesign();
  d.UserStruc() = designersStructure ? 1 : 0;
  if (!spectrum) {
    RecalcEsals(d);
    CompleteEsalTraffic(d);
  }
  return d;
}

class ReliabilityAfterChangeTest : public ReliabilityVisitTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ReliabilityAfterChangeTest, NoReliabilityFromBeforeTheChangeIsShownPrintedOrSaved) {
  const ChangeCase& c = GetParam();
  LayrixDocData data = FinishedDesign(c.spectrum, c.designersStructure);
  // A Monte Carlo run's 39.7 / 0.7 for the models shown, the quick
  // estimates 91 / 88 last.
  data.FatMCRel[data.FatSel] = 39.7;
  data.RutMCRel[data.RutSel] = 0.7;
  data.FatMCRel[data.FatMCRel.GetSize() - 1] = 91;
  data.RutMCRel[data.RutMCRel.GetSize() - 1] = 88;
  const DoubleArray storedFatigue = data.FatMCRel, storedRut = data.RutMCRel;
  OpenOutput(data);
  const PageTexts stored = ReliabilityPage();
  ASSERT_EQ(stored, (PageTexts{"39.7", "0.7", "91.0", "88.0"})) << "the design's reliabilities on the page";
  GoBack();

  MakeChange(c.visit);
  EXPECT_EQ(doc->IsModified(), !c.kept);

  Press(dlg::ControlPanel::kOutputButton);
  const PageTexts shown = ReliabilityPage();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(shown, c.kept ? stored : (PageTexts{"0", "0", "0", "0"}));
  // The values the design summaries print: the page's, one per model and
  // the estimate last; and the file saved, read back.
  auto expected = [&](const DoubleArray& before) {
    return c.kept ? Values(before) : std::vector<double>(before.GetSize(), 0.0);
  };
  EXPECT_EQ(view->Data().m_FatigueReliability, expected(storedFatigue));
  EXPECT_EQ(view->Data().m_RutReliability, expected(storedRut));
  const std::string path = dir.filePath("changed.lrv").toStdString();
  std::string error;
  ASSERT_TRUE(doc->OnSaveDocument(path, error)) << error;
  CLayrixDoc back;
  ASSERT_TRUE(back.OnOpenDocument(path, error)) << error;
  EXPECT_EQ(Values(back.FatMCRel), expected(storedFatigue));
  EXPECT_EQ(Values(back.RutMCRel), expected(storedRut));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReliabilityAfterChangeTest,
    testing::Values(ChangeCase{"LifetimeEsals", false, Visit::LifetimeEsals, false},
                    ChangeCase{"GrowthRate", false, Visit::GrowthRate, false},
                    ChangeCase{"LoadSpectrumType", true, Visit::SpectrumType, false},
                    ChangeCase{"ClimateLocation", false, Visit::MapLocation, false},
                    ChangeCase{"TrafficVisitedUnchanged", false, Visit::TrafficUnchanged, true},
                    // Nothing typed, but "Finished Traffic" proposes a
                    // structure of its own for the first design's ESALs.
                    ChangeCase{"StructureProposedByFinishedTraffic", false, Visit::TrafficUnchanged, false, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// The output's own writes to the project (the run storing its
// reliabilities, the quick estimate, the update's corrections, the way back)
// leave what a run has just computed: back on the page after a visit that
// changes nothing.
TEST_F(ReliabilityVisitTest, ARunsReliabilitiesStayThroughTheWayBackAndAnUnchangedVisit) {
  StepClock clock;  // the run's generator seeded with 1
  platform::ScopedService<platform::IClock> clocks{clock};
  LayrixDocData data = FinishedDesign(false);
  data.ResearchMode = 1;
  data.MCCycles = 3;
  OpenOutput(data);
  ReliabilityPage();
  UiDriver(view->Sheet().m_Page2).Click(RelIds::kRunMonteCarlo);  // the quick estimate first
  UiDriver::Flush();
  const PageTexts computed = ReliabilityPage();
  for (const std::string& text : computed) EXPECT_NE(text, "0") << testing::PrintToString(computed);
  const std::vector<double> fatigue = Values(doc->FatMCRel), rut = Values(doc->RutMCRel);
  EXPECT_EQ(view->Data().m_FatigueReliability, fatigue);
  GoBack();
  EXPECT_EQ(Values(doc->FatMCRel), fatigue);
  EXPECT_EQ(Values(doc->RutMCRel), rut);

  MakeChange(Visit::TrafficUnchanged);
  Press(dlg::ControlPanel::kOutputButton);
  EXPECT_EQ(ReliabilityPage(), computed);
  EXPECT_EQ(Values(doc->FatMCRel), fatigue);
  EXPECT_EQ(Values(doc->RutMCRel), rut);
}

}  // namespace
