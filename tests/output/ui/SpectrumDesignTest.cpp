// A load-spectrum design from start to result: the first design's project
// with load-spectrum traffic still to do; the traffic view's Basic page
// chooses Rural Highway and finishes the module; the output view then runs
// the design over the spectrum's axles and shows its damage and life.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>

#include "app/LayrixDoc.h"
#include "support/AppFixture.h"
#include "app/ui/WelcomeView.h"
#include "base/Numbers.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputView.h"
#include "support/Projects.h"

namespace {

class SpectrumDesignTest : public LayrixAppTest {
 protected:
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  void Press(int button) {
    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr);
    UiDriver(*panel).Click(button);
    UiDriver::Flush();
  }
};

TEST_F(SpectrumDesignTest, ALoadSpectrumFinishedOnItsBasicPageRunsToTheDamageShownInTheOutput) {
  LayrixDocData data = fixture::FinishedFirstDesign();
  data.m_InfoDone = data.m_ClimateDone = data.m_StructureDone = 1;
  DeriveStationClimate(data);  // as the climate view leaves it before "Finished Climate"
  data.LoadSpectrum = 1;
  data.m_TrafficDone = 0;
  const std::string path = dir.filePath("spectrum.lrv").toStdString();
  {
    CLayrixDoc file;
    static_cast<LayrixDocData&>(file) = data;
    std::string error;
    ASSERT_TRUE(file.OnSaveDocument(path, error)) << error;
  }
  Start({path}, /*realDocument=*/true);
  auto* doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(doc, nullptr);

  Press(dlg::ControlPanel::kTrafficButton);
  auto* traffic = dynamic_cast<CLoadView*>(Active());
  ASSERT_NE(traffic, nullptr);
  traffic->Sheet().SetActivePage(0);
  UiDriver(traffic->Sheet().m_Page1).Click(dlg::LoadBasic::kRuralHighway);
  traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
  UiDriver::Flush();
  ASSERT_EQ(doc->m_TrafficDone, 1);

  Press(dlg::ControlPanel::kOutputButton);
  COutputView* view = COutputView::GetOutputView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  const OutputWork& w = view->Work();

  // The run went over the spectrum: every season in use has the damage of
  // its axles, and the totals are positive and finite.
  for (double damage : {w.m_dFatigueDamageResult[0], w.m_dRutDamageResult[0]}) {
    EXPECT_TRUE(std::isfinite(damage));
    EXPECT_GT(damage, 0);
  }
  // The life shown is the one of that damage, in whole years.
  const std::vector<COutputView::ResultRow> rows = view->ResultRows();
  ASSERT_EQ(rows.size(), 2u);
  for (const COutputView::ResultRow& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_TRUE(row.result.ends_with(" years")) << row.result;
  }
  UiDriver ui(*view);
  EXPECT_FALSE(ui.Enabled(dlg::Output::kRecalculate));

  // The result box names the spectrum and counts its axles.
  EXPECT_EQ(ui.Text(dlg::Output::kLoadType), "Rural Highway");
  EXPECT_EQ(ui.Text(dlg::Output::kRepetitions), IntToText(true, std::llround(doc->m_TrafficValue1), 0));
}

}  // namespace
