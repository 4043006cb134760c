// The load-spectrum traffic view driven as a user would: a project from the
// Basic page to a finished traffic module, the axle pictures of the grid's
// header, a tab-separated block pasted into the Advanced page's spectrum
// grid, the refusals with their messages, and the ESALs of a saved project's
// structure.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include "support/AppFixture.h"
#include "app/LayrixDoc.h"
#include "base/Numbers.h"
#include "app/ui/WelcomeView.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/LoadView.h"
#include "inputs/ui/NoAxlesDialog.h"
#include "platform/Clipboard.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtDeviceContext.h"
#include "support/Projects.h"

namespace {

using platform::MbAnswer;

class LoadViewTest : public LayrixAppTest {
 protected:
  void SetUp() override {
    Start({}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->m_InfoDone = doc->m_ClimateDone = 1;
    doc->LoadSpectrum = 1;
    doc->UpdateAllViews(nullptr);
    OpenTraffic();
    doc->SetModifiedFlag(false);
  }
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  CLoadView* View() const { return dynamic_cast<CLoadView*>(Active()); }
  CLoadPPage3& Advanced() const { return View()->Sheet().m_Page3; }
  void OpenTraffic() {
    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr);
    panel->Control<QAbstractButton>(dlg::ControlPanel::kTrafficButton)->click();
    UiDriver::Flush();
    ASSERT_NE(View(), nullptr);
  }
  void Finish() {
    View()->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    UiDriver::Flush();
  }
  // The Advanced level through the "Traffic Mode:" combo: its page comes up.
  void GoAdvanced() {
    UiDriver(*View()).Pick(dlg::LoadView::kTrafficMode, 2);
    UiDriver::Flush();
    ASSERT_EQ(doc->SpecMode, 2);
    ASSERT_EQ(View()->Sheet().GetActiveIndex(), 2);
  }
  std::string Cell(int row, int col) { return Advanced().SpectrumGrid().GetItemText(row, col); }

  CLayrixDoc* doc = nullptr;
  MemoryClipboard clipboard;
  platform::ScopedService<platform::IClipboard> clipboards{clipboard};
};

TEST_F(LoadViewTest, FromTheBasicPageToAFinishedTrafficModule) {
  // Opening and refreshing the view changes nothing the user did.
  doc->UpdateAllViews(nullptr);
  EXPECT_FALSE(doc->IsModified());

  View()->Sheet().SetActivePage(0);
  UiDriver basic(View()->Sheet().m_Page1);
  basic.Click(dlg::LoadBasic::kRuralHighway);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->SpecMode, 0);
  EXPECT_EQ(doc->SpecTrafficType, 3);
  basic.Click(dlg::LoadBasic::kReliability50);
  EXPECT_EQ(doc->m_TrafficInt1, 1);

  // The default spectrum of Rural Highway: the dual and steer types checked
  // and loaded, shown on the Advanced page with its ESALs.
  EXPECT_EQ(doc->bAxle[0], 1);
  EXPECT_EQ(doc->bAxle[3], 1);
  EXPECT_EQ(doc->bAxle[4], 0);
  EXPECT_GT(doc->nLoadRange[0][5], 0);
  EXPECT_EQ(Cell(6, 1), IntToText(true, doc->nLoadRange[0][5], 0));
  EXPECT_EQ(Cell(0, 0), "Axle Weight (kips)");
  EXPECT_EQ(Cell(45, 0), "89 +");
  EXPECT_EQ(UiDriver(Advanced()).Text(dlg::LoadAdvanced::kGridTitle), "Rural Highway");
  EXPECT_NE(UiDriver(Advanced()).Text(dlg::LoadAdvanced::kEsalText).find("Calculated ESALs = "), std::string::npos);

  Finish();
  ASSERT_NE(dynamic_cast<CWelcomeView*>(Active()), nullptr) << "Finished Traffic returns to the control panel";
  EXPECT_EQ(doc->m_TrafficDone, 1);
  EXPECT_GT(doc->m_TrafficIntList1.GetSize(), 1) << "the design load list: the reference load and the loaded cells";
  EXPECT_GT(doc->m_TrafficValue1, 0) << "the total axles";
  EXPECT_GT(doc->ESAL, 0) << "the spectrum's ESALs in the ESAL load mode";
  EXPECT_EQ(doc->ESAL, doc->m_LifetimeESALs);
}

// Each axle picture of the grid's header, checked or not, keeps its check
// box clear of its tires: above the label, the columns the picture paints
// make two runs, the box and then the tires, with blank columns between.
TEST_F(LoadViewTest, EveryAxlePictureKeepsItsBoxClearOfItsTires) {
  grid::IGridImageList* pictures = Advanced().SpectrumGrid().GetImageList();
  ASSERT_NE(pictures, nullptr);
  const QRgb background = qRgb(255, 0, 255);
  for (int index = 0; index < 14; ++index) {
    platform::Size size;
    ASSERT_TRUE(pictures->GetImageSize(index, size)) << index;
    // Room around the picture for what it draws into the cell's margins.
    QImage image(size.cx + 8, size.cy, QImage::Format_RGB32);
    image.fill(background);
    {
      platform::qt::QtDeviceContext dc(&image);
      dc.SetBkColor(platform::Rgb(255, 0, 255));
      pictures->Draw(dc, index, {4, 0});
    }
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
      bool painted = false;
      for (int y = 0; y < 20; ++y) painted = painted || image.pixel(x, y) != background;
      runs += painted && !inRun;
      inRun = painted;
    }
    EXPECT_EQ(runs, 2) << "picture " << index;
  }
}

// Draws all a picture draws but its label.
class NoTextDC : public platform::qt::QtDeviceContext {
 public:
  using QtDeviceContext::QtDeviceContext;
  void TextOut(platform::Point, std::string_view) override {}
};

// Each axle picture's label, the active and the greyed, is clear of the
// picture's tires and box: the box around what the label paints holds nothing
// else the picture paints (the tridems' third tire reaches lowest); and all
// the picture paints stays inside the header's row. The pictures are drawn as
// the grid draws them, at the top left of the header cell within its raised
// edge, text without a background.
TEST_F(LoadViewTest, EveryAxlePictureKeepsItsLabelClearOfItsTiresInsideTheHeader) {
  CLoadGrid& grid = Advanced().SpectrumGrid();
  grid::IGridImageList* pictures = grid.GetImageList();
  ASSERT_NE(pictures, nullptr);
  const int inside = grid.GetRowHeight(0) - 2;  // the cell within its raised edge
  const QRgb background = qRgb(255, 0, 255);
  constexpr int kRoom = 4;  // around the picture, for what it draws into the cell's margins
  for (int index = 0; index < 14; ++index) {
    platform::Size size;
    ASSERT_TRUE(pictures->GetImageSize(index, size)) << index;
    EXPECT_LE(size.cy, inside) << "picture " << index << " is taller than the header row";
    auto draw = [&](auto& dc) {
      dc.SetBkColor(platform::Rgb(255, 0, 255));
      dc.SetBkMode(platform::BkMode::Transparent);
      pictures->Draw(dc, index, {kRoom, kRoom});
    };
    QImage whole(size.cx + 2 * kRoom, inside + 2 * kRoom, QImage::Format_RGB32), bare = whole;
    whole.fill(background);
    bare.fill(background);
    {
      platform::qt::QtDeviceContext dc(&whole);
      draw(dc);
    }
    {
      NoTextDC dc(&bare);
      draw(dc);
    }
    QRect label, painted;  // what the label paints; what the picture paints
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) {
        if (whole.pixel(x, y) != bare.pixel(x, y)) label |= QRect(x, y, 1, 1);
        if (whole.pixel(x, y) != background) painted |= QRect(x, y, 1, 1);
      }
    ASSERT_FALSE(label.isEmpty()) << "picture " << index << " has no label";
    EXPECT_GE(painted.top(), kRoom) << "picture " << index;
    EXPECT_LT(painted.bottom(), kRoom + inside) << "picture " << index << " paints below the header row";
    int overlap = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
      for (int x = label.left(); x <= label.right(); ++x) overlap += bare.pixel(x, y) != background;
    EXPECT_EQ(overlap, 0) << "picture " << index << ": its tires or box reach into its label's rows "
                          << label.top() - kRoom << "-" << label.bottom() - kRoom;
  }
}

TEST_F(LoadViewTest, DesignLifeEditsAskToRecalculateAndNoKeepsTheProject) {
  UiDriver view(*View());
  // Basic level, a default mix with trucks: the question comes; No keeps 20.
  recorder.Expect("Do you want to recalculate the spectrum using vehicle type data?", MbAnswer::No);
  view.Enter(dlg::LoadView::kDesignLife, "30");
  EXPECT_EQ(doc->BitDesignLife, 20);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(view.Text(dlg::LoadView::kDesignLife), "20");

  const int before = doc->nLoadRange[0][5];
  recorder.Expect("Do you want to recalculate the spectrum using vehicle type data?", MbAnswer::Yes);
  view.Enter(dlg::LoadView::kDesignLife, "30");
  EXPECT_EQ(doc->BitDesignLife, 30);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_GT(doc->nLoadRange[0][5], before) << "a longer life carries more axles";

  recorder.Expect("Design Life must be at least 1 year");
  recorder.Expect("Do you want to recalculate", MbAnswer::Yes);
  view.Enter(dlg::LoadView::kDesignLife, "0");
  EXPECT_EQ(doc->BitDesignLife, 1);
}

TEST_F(LoadViewTest, PasteATabSeparatedBlockIntoTheAdvancedGrid) {
  GoAdvanced();
  doc->SetModifiedFlag(false);
  CLoadGrid& grid = Advanced().SpectrumGrid();
  // Rows 1-2 (levels 0-1), columns Dual Tire and Dual Tandem; blanks and
  // commas as a spreadsheet leaves them, CR LF line ends and a last line end.
  clipboard.text = "100\t 1,500 \r\n300\t400\r\n";
  grid.SetFocusCell(1, 1);
  grid.SetSelectedRange(1, 1, 1, 1);
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  EXPECT_EQ(doc->nLoadRange[0][0], 100);
  EXPECT_EQ(doc->nLoadRange[1][0], 1500);
  EXPECT_EQ(doc->nLoadRange[0][1], 300);
  EXPECT_EQ(doc->nLoadRange[1][1], 400);
  EXPECT_EQ(Cell(1, 2), "1,500");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->SpecMode, 2);

  // Dual Tire at 100 psi and 13.5 in. carries levels 0-27 (n = 28): a paste
  // over level 27 and 28 fills the first and skips the overlap cell.
  EXPECT_EQ(Cell(29, 1), "overlap");
  EXPECT_EQ(Cell(30, 1), "");
  clipboard.text = "5\n6\n7";
  grid.SetFocusCell(28, 1);
  grid.SetSelectedRange(28, 1, 28, 1);
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  EXPECT_EQ(doc->nLoadRange[0][27], 5);
  EXPECT_EQ(doc->nLoadRange[0][28], 0);
  EXPECT_EQ(Cell(29, 1), "overlap");

  // A block with refused numbers: the good ones go in, one message at the end.
  recorder.Expect("An axle count must be at least 0");
  const int kept = doc->nLoadRange[0][2];
  clipboard.text = "-5\t7\n-6\t8";
  grid.SetFocusCell(3, 1);
  grid.SetSelectedRange(3, 1, 3, 1);
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  EXPECT_EQ(doc->nLoadRange[0][2], kept);
  EXPECT_EQ(doc->nLoadRange[1][2], 7);
  EXPECT_EQ(doc->nLoadRange[1][3], 8);
  EXPECT_EQ(Cell(3, 1), IntToText(true, kept, 0));
}

// In seasonal mode with All Seasons shown, the question to leave seasonal
// mode comes once per paste, whatever its size.
TEST_F(LoadViewTest, APasteInAllSeasonsAsksOnce) {
  GoAdvanced();
  doc->Edit(DocField::SpectrumTraffic, [](LayrixDocData& d) {
    d.SeasonalSpectra() = 1;
    d.m_SelectedSeason() = 5;
  });
  const int before = doc->nLoadRange[0][0];
  recorder.Expect("You are about to change a value in \"All Seasons\" mode.", MbAnswer::No);
  clipboard.text = "1\t2\t3\n4\t5\t6";
  Advanced().SpectrumGrid().SetFocusCell(1, 1);
  Advanced().SpectrumGrid().SetSelectedRange(1, 1, 1, 1);
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  EXPECT_EQ(doc->SeasonalSpectra(), 1);
  EXPECT_EQ(doc->nLoadRange[0][0], before);
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].caption, "Editing All Seasons");
  EXPECT_EQ(recorder.Log()[0].defaultButton, 1) << "No is the default";

  recorder.Expect("You are about to change a value in \"All Seasons\" mode.", MbAnswer::Yes);
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  EXPECT_EQ(doc->SeasonalSpectra(), 0);
  EXPECT_EQ(doc->nLoadRange[2][1], 6);
}

TEST_F(LoadViewTest, RefusalsAndTheirMessages) {
  GoAdvanced();
  CLoadGrid& geometry = Advanced().GeometryGrid();
  // A wheel spacing of 40 in. is held at 36.
  recorder.Expect("Wheel spacing must be no greater than 36 in.");
  geometry.ValidateAndSetItemText(1, 1, "40");
  EXPECT_EQ(doc->xSpace[0], 36);
  EXPECT_EQ(geometry.GetItemText(1, 1), "36.00");

  // Lowering the pressure of a type that overlaps asks first; No keeps it.
  recorder.Expect("This change may cause load overlap", MbAnswer::No);
  geometry.ValidateAndSetItemText(0, 2, "30");
  EXPECT_EQ(doc->Pressure[1], 100);
  EXPECT_EQ(geometry.GetItemText(0, 2), "100");
  // Spacing cells a type has not, and unchecked types, cannot be edited.
  geometry.ValidateAndSetItemText(1, 4, "20");
  geometry.ValidateAndSetItemText(0, 5, "90");
  EXPECT_EQ(doc->xSpace[3], 0);
  EXPECT_EQ(doc->Pressure[4], 100);

  // A count beyond the int range in a cell.
  recorder.Expect("An axle count must be no greater than 2,147,483,647");
  const int kept = doc->nLoadRange[1][1];
  Advanced().SpectrumGrid().ValidateAndSetItemText(2, 2, "3000000000");
  EXPECT_EQ(doc->nLoadRange[1][1], kept);
  EXPECT_EQ(Cell(2, 2), IntToText(true, kept, 0));

  // WIM data without a duration.
  UiDriver page(Advanced());
  page.Click(dlg::LoadAdvanced::kUseWim);
  EXPECT_EQ(doc->WIM2Spec(), 1);
  recorder.Expect("Duration information must be entered before traffic can be calculated.");
  page.Click(dlg::LoadAdvanced::kCalculateTraffic);
  page.Enter(dlg::LoadAdvanced::kWimDays, "3");
  page.Enter(dlg::LoadAdvanced::kWimHours, "12");
  EXPECT_DOUBLE_EQ(doc->WIMdays[5], 3.5);
  recorder.Expect("WIM hours must be less than 24");
  page.Enter(dlg::LoadAdvanced::kWimHours, "30");
  EXPECT_DOUBLE_EQ(doc->WIMdays[5], 3.5);
  EXPECT_EQ(page.Text(dlg::LoadAdvanced::kWimHours), "12");
}

// Clear All leaves no axle type: Finished Traffic offers the ESAL input.
TEST_F(LoadViewTest, NoAxlesOffersTheEsalInput) {
  GoAdvanced();
  recorder.Expect("Do you want to delete all axle data?", MbAnswer::Yes);
  UiDriver(Advanced()).Click(dlg::LoadAdvanced::kClearAll);
  for (int t = 0; t < 8; ++t) EXPECT_EQ(doc->bAxle[t], 0) << t;
  EXPECT_EQ(Cell(1, 1), "");

  std::string shown;
  int answer = cmd::kCancel;  // "Return to Load Spectrum"
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CNoAxlesDialog&>(d);
    shown = UiDriver(dialog).Text(dlg::NoAxles::kMessage);
    UiDriver(dialog).Click(answer);
  });
  Finish();
  EXPECT_EQ(shown, "At least one axle type must be checked.");
  ASSERT_NE(View(), nullptr) << "Return to Load Spectrum stays";
  EXPECT_EQ(doc->m_TrafficDone, 0);
  EXPECT_EQ(doc->LoadSpectrum, 1);

  answer = cmd::kOk;  // "Switch to ESAL input"
  Finish();
  EXPECT_NE(dynamic_cast<CESALView*>(Active()), nullptr);
  EXPECT_EQ(doc->LoadSpectrum, 0);
  EXPECT_EQ(doc->m_TrafficDone, 0);
}

// A project saved with its structure and opened again, its traffic view
// opened before the structure view: the ESALs shown, the ESALs "Finished
// Traffic" stores and the factors of "Show LEF" take that structure's
// structural number. The Rural Highway default spectrum (AADT 5,000, 20
// years, pt 2.5); the ESALs recomputed by hand from its counts.
class SavedProjectTrafficTest : public LayrixAppTest {
 protected:
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
};

TEST_F(SavedProjectTrafficTest, TheEsalsTakeTheStructuresStructuralNumber) {
  struct Case {
    const char* name;
    double baseModulus;  // psi, Fall at the Basic level
    const char* sn;
    const char* esals;
    const char* factor30;  // of a 30-kip single axle
  };
  const Case cases[] = {
      // Asphalt 5 in. (its mix is above 500,000 psi at 68 F: coefficient
      // 0.465) over base 8 in.: 2.325 + 8 (0.249 log 30,000 - 0.977) = 3.43.
      {"the first design", 30000, "3.4", "10,826,812", "7.31"},
      // A placeholder modulus of 1 psi: 2.325 - 8 x 0.977 < 0, used as 0.
      {"a negative sum", 1, "0", "10,106,816", "10.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData data = fixture::FinishedFirstDesign();
    data.m_InfoDone = data.m_ClimateDone = data.m_StructureDone = 1;
    DeriveStationClimate(data);  // as the climate view leaves it before "Finished Climate"
    data.LoadSpectrum = 1;
    data.SpecMode = 0;
    data.SpecTrafficType = 3;  // Rural Highway
    data.AADT = 5000;
    data.m_LevelProps[0][0][0][1] = c.baseModulus;
    const std::string path = dir.filePath(QString(c.name) + ".lrv").toStdString();
    {
      CLayrixDoc file;
      static_cast<LayrixDocData&>(file) = data;
      std::string error;
      ASSERT_TRUE(file.OnSaveDocument(path, error)) << error;
    }
    if (!app) Start({path}, /*realDocument=*/true);
    else ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    auto* doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetPathName(), path);

    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr);
    UiDriver(*panel).Click(dlg::ControlPanel::kTrafficButton);
    UiDriver::Flush();
    auto* view = dynamic_cast<CLoadView*>(Active());
    ASSERT_NE(view, nullptr);
    CLoadPPage3& advanced = view->Sheet().m_Page3;
    UiDriver page(advanced);
    EXPECT_EQ(page.Text(dlg::LoadAdvanced::kEsalText), std::string("Calculated ESALs = ") + c.esals);

    page.Click(dlg::LoadAdvanced::kShowLef);
    EXPECT_EQ(page.Text(dlg::LoadAdvanced::kColumnHeader), std::string("Structural Number = ") + c.sn);
    EXPECT_EQ(advanced.SpectrumGrid().GetItemText(15, 4), c.factor30) << "Steer, 30 kips";

    view->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    UiDriver::Flush();
    ASSERT_EQ(doc->m_TrafficDone, 1);
    EXPECT_EQ(IntToText(true, doc->ESAL, 0), c.esals);
    EXPECT_EQ(doc->m_LifetimeESALs, doc->ESAL);
  }
}

}  // namespace
