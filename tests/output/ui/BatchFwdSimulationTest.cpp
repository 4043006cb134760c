// The Batch Mode page's "FWD Simulation": the deflection simulation opens on
// the batch's plate, load and sensors; what OK takes goes into the project,
// and the batch kind becomes the FWD simulation.
#include <gtest/gtest.h>

#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"
#include "tools/ui/DeflectionSimDialog.h"

namespace {

using BatchIds = dlg::OutputBatch;

class BatchFwdSimulationTest : public OutputViewTest {};

TEST_F(BatchFwdSimulationTest, FwdSimulationKindOpensTheBatchInput) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  OpenOutput(d);
  view->Sheet().SetActivePage(COutputPSheet::kBatchMode);
  UiDriver::Flush();
  std::vector<std::string> okTexts;
  platform::ScopedModalHook hook([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(shown);
    UiDriver drive(dialog);
    okTexts.push_back(drive.Text(cmd::kOk));
    drive.Enter(dlg::DeflectionSim::kAppliedLoad, "10");
    drive.Click(cmd::kOk);
  });
  UiDriver(view->Sheet().m_Page4).Click(BatchIds::kKindFwd);
  UiDriver::Flush();
  EXPECT_EQ(okTexts, std::vector<std::string>{"OK"});
  EXPECT_EQ(doc->m_LWDValues[10], 10.0);
  EXPECT_EQ(doc->m_OutputInt6, 4);
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
