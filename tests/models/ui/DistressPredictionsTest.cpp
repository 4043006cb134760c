// The distress predictions opened on the first design: the functional-type
// question while the project has none the models know, the grid of either
// view for the year chosen with the spin or the edit, and a project left as
// it was except for the type the user chose.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/LayrixDoc.h"
#include "models/ui/DistressPredictionsDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/Projects.h"
#include "support/UiDriver.h"

namespace {

using Ids = dlg::DistressPredictions;
using TypeIds = dlg::FunctionalType;

class DistressPredictionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static_cast<LayrixDocData&>(doc) = fixture::FinishedFirstDesign();
    doc.m_SetupValue3 = 5;  // the HMA thickness the output view derives
    doc.m_ExtraInt13 = 25;  // a prediction year past the table's 20
    doc.SetModifiedFlag(false);
  }
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }

  // The grid's texts, row by row.
  static std::vector<std::vector<std::string>> Shown(CDistressPredictionsDialog& dialog) {
    grid::CGridCtrl& grid = dialog.Grid();
    std::vector<std::vector<std::string>> rows(grid.GetRowCount());
    for (int row = 0; row < grid.GetRowCount(); ++row)
      for (int col = 0; col < grid.GetColumnCount(); ++col) rows[row].push_back(grid.GetItemText(row, col));
    return rows;
  }
  static std::vector<std::vector<std::string>> Expected(PredictionView view, DistressInputs in, int year) {
    in.years = year;
    const DistressGrid g = BuildDistressGrid(view, in);
    std::vector<std::vector<std::string>> rows(kDistressGridRows);
    for (int row = 0; row < kDistressGridRows; ++row) rows[row].assign(g.text[row].begin(), g.text[row].begin() + g.columns);
    return rows;
  }

  CLayrixDoc doc;
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
};

TEST_F(DistressPredictionsTest, CancellingTheFunctionalTypeQuestionShowsNothingAndKeepsTheProject) {
  ASSERT_EQ(doc.m_EsalDataSet, 4);  // Other
  std::vector<int> opened;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    opened.push_back(dialog.TemplateId());
    UiDriver(dialog).Click(2);
  });
  ShowDistressPredictions(doc);
  EXPECT_EQ(opened, std::vector<int>{TypeIds::kTemplate});
  EXPECT_EQ(doc.m_EsalDataSet, 4);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DistressPredictionsTest, TheChosenTypeIsStoredAndTheGridFollowsYearAndView) {
  std::vector<int> opened;
  std::vector<std::vector<std::string>> values20, values19, coefficients19;
  std::string captionType, captionDistress, yearAtOpen, yearAfterUp, yearAfterRefusal;
  bool noteAbsent = true;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    opened.push_back(dialog.TemplateId());
    UiDriver drive(dialog);
    if (dialog.TemplateId() == TypeIds::kTemplate) {
      captionType = dialog.windowTitle().toStdString();
      // OK before a type is chosen is refused and the question stays.
      recorder.Expect(kChooseFunctionalTypeMessage);
      drive.Click(1);
      EXPECT_TRUE(dialog.isVisible());
      drive.Pick(TypeIds::kType, 2);  // Minor Arterial
      drive.Click(1);
      return;
    }
    auto& distress = dynamic_cast<CDistressPredictionsDialog&>(dialog);
    captionDistress = dialog.windowTitle().toStdString();
    yearAtOpen = drive.Text(Ids::kYears);
    values20 = Shown(distress);
    drive.Spin(Ids::kYearSpin, +1);  // at 20 the year stays
    yearAfterUp = drive.Text(Ids::kYears);
    drive.Spin(Ids::kYearSpin, -1);
    values19 = Shown(distress);
    drive.Click(Ids::kCoefficientsView);  // the year stays
    coefficients19 = Shown(distress);
    // A year outside 0..20 is refused; the year before it stays.
    recorder.Expect("Please enter");
    drive.Enter(Ids::kYears, "21");
    yearAfterRefusal = drive.Text(Ids::kYears);
    noteAbsent = distress.Grid().GetItemText(1, 1) != kNoCategoryNote;
    drive.Click(1);
  });
  ShowDistressPredictions(doc);

  EXPECT_EQ(opened, (std::vector<int>{TypeIds::kTemplate, Ids::kTemplate}));
  EXPECT_EQ(captionType, "Layrix - Pavement Functional Type");
  EXPECT_EQ(captionDistress, "Layrix - Distress Predictions");
  EXPECT_EQ(doc.m_EsalDataSet, 2);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_ExtraInt13, 25) << "the dialog's year is its own";

  const DistressInputs in = DistressInputsOf(doc);
  EXPECT_EQ(in.category, 0);  // HMA on aggregate base
  EXPECT_EQ(yearAtOpen, "20");
  EXPECT_EQ(yearAfterUp, "20");
  EXPECT_EQ(yearAfterRefusal, "19");
  EXPECT_EQ(values20, Expected(PredictionView::Values, in, 20));
  EXPECT_EQ(values19, Expected(PredictionView::Values, in, 19));
  EXPECT_EQ(coefficients19, Expected(PredictionView::Coefficients, in, 19));
  EXPECT_NE(values20, values19);
  ASSERT_EQ(values20.size(), 16u);
  EXPECT_EQ(values20[0].size(), 4u);
  EXPECT_EQ(coefficients19[0].size(), 7u);
  EXPECT_FALSE(values20[1][1].empty()) << "the PSR has a value";
  EXPECT_TRUE(noteAbsent);
}

TEST_F(DistressPredictionsTest, AStructureTheModelsDoNotCoverShowsTheNoteInPlaceOfNumbers) {
  doc.m_EsalDataSet = 0;  // Interstate: no question
  doc.nMat[1] = 6;        // bedrock under the asphalt
  std::vector<std::vector<std::string>> shown;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDistressPredictionsDialog&>(d);
    shown = Shown(dialog);
    UiDriver(dialog).Click(2);
  });
  ShowDistressPredictions(doc);
  ASSERT_EQ(shown.size(), 16u);
  EXPECT_EQ(shown[1][0], "PSR (Present Serviceability Rating)");
  EXPECT_EQ(shown[1][1], kNoCategoryNote);
  EXPECT_EQ(shown[2][1], "");
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
