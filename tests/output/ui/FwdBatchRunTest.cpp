// The deflection-simulation batch from the Batch Mode page, as a user runs
// it: each case writes one row per season in use to the batch data file,
// after its header; a file that cannot be written is said once and leaves
// the view in the user's hands.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"

namespace {

using BatchIds = dlg::OutputBatch;

class FwdBatchRunTest : public OutputViewTest {
 protected:
  // The first design in research mode with the deflectometer's 9 kips,
  // its Batch Mode page set to the deflection simulation of layer 1 at 5
  // and 6 in.
  UiDriver OpenFwdBatch() {
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.ResearchMode = 1;
    d.m_LWDValues.SetSize(40);
    d.m_LWDValues[10] = 9;
    OpenOutput(d);
    view->Sheet().SetActivePage(COutputPSheet::kBatchMode);
    UiDriver::Flush();
    UiDriver ui(view->Sheet().m_Page4);
    {
      // The kind opens the batch's deflection set-up; Cancel keeps the project's.
      platform::ScopedModalHook cancel([](QDialog& shown) { shown.done(2); });
      ui.Click(BatchIds::kKindFwd);
    }
    ui.Click(BatchIds::kVaryThickness1);
    ui.Enter(BatchIds::kThicknessEnd1, "6");
    ui.Enter(BatchIds::kThicknessBegin1, "5");
    ui.Enter(BatchIds::kThicknessIncr1, "1");
    return ui;
  }
  static QStringList Lines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split("\r\n");
  }
};

TEST_F(FwdBatchRunTest, EachCaseWritesARowPerSeasonToTheBatchFile) {
  UiDriver ui = OpenFwdBatch();
  EXPECT_EQ(doc->m_OutputInt6, 4);
  const std::string path = dir.filePath("fwd.txt").toStdString();
  fileDialog.Answer(path);
  ui.Click(BatchIds::kSaveBatchTxt);
  EXPECT_TRUE(recorder.Satisfied());
  // The rows follow the report the file starts with (its last line the date).
  const QStringList lines = Lines(path);
  QStringList rows;
  for (qsizetype i = lines.lastIndexOf(QRegularExpression("^Date:.*")) + 1; i > 0 && i < lines.size(); ++i)
    if (!lines[i].isEmpty()) rows << lines[i];
  // Fall and Summer are the seasons in use: two rows per case, each of
  // case, 4 thicknesses, 5 moduli, 5 Poisson's ratios and 9 deflections.
  ASSERT_EQ(rows.size(), 4) << Lines(path).join("|").toStdString();
  const char* starts[4] = {"1\t5.00\t8.00\t", "1\t5.00\t8.00\t", "2\t6.00\t8.00\t", "2\t6.00\t8.00\t"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(rows[i].startsWith(starts[i])) << rows[i].toStdString();
    EXPECT_EQ(rows[i].count('\t'), 15 + 9) << rows[i].toStdString();
  }
  // Under the plate the thicker asphalt deflects less, season by season.
  for (int s = 0; s < 2; ++s) {
    const double thin = rows[s].split('\t')[15].toDouble(), thick = rows[2 + s].split('\t')[15].toDouble();
    EXPECT_GT(thin, thick);
    EXPECT_GT(thick, 0.0);
  }
  EXPECT_TRUE(view->isEnabled());
}

TEST_F(FwdBatchRunTest, AFileThatCannotBeWrittenIsSaidOnceAndTheViewStaysUsable) {
  UiDriver ui = OpenFwdBatch();
  const std::string path = dir.filePath("missing/fwd.txt").toStdString();
  fileDialog.Answer(path);
  recorder.Expect("The file " + path + " cannot be written: No such file or directory.");
  ui.Click(BatchIds::kSaveBatchTxt);
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(recorder.Log().size(), 1u);
  EXPECT_TRUE(view->isEnabled());
  EXPECT_TRUE(UiDriver(*view).Enabled(dlg::Output::kGoBack));
}

}  // namespace
