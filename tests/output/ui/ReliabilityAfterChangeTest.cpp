// The reliabilities stored with a finished design (a Monte Carlo run's and
// the quick estimates), after the designer leaves the output and changes an
// input in another module, where no output view is open: the Reliability
// page, the values the design summaries print and the saved file show none
// of them from before the change. A visit that changes nothing keeps them,
// and so does a choice of how the inputs are shown (units, the season a
// spectrum page shows, the functional type) and a "Finished Traffic" that
// leaves what the runs read: the output then computes the damage it did.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "app/EsalAxle.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputViewFixture.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

using RelIds = dlg::OutputReliability;

constexpr int kNewWindow = 57648;

// The design the reliabilities were stored with (FinishedDesign).
enum class Design {
  Esal,               // the first design, its ESAL traffic finished
  EsalResearch,       // the same in research mode, where the view offers units and functional type
  EsalDualTandem,     // a custom Dual Tandem, wheels 14 in. and axles 60 in. apart, the point between the axles
  EsalPickedUnfinished,  // that Dual Tandem, the Single Tire picked and saved without "Finished Traffic"
  EsalLifetimeUnfinished,  // the first design, its lifetime ESALs changed on a traffic not finished since
  Spectrum,           // the first design's load spectrum as written, never finished
  SpectrumFinished,   // that spectrum finished once in the program
  SeasonalSpectrum,   // that spectrum at the Advanced level, made seasonal and finished in the program
};

enum class Visit {
  LifetimeEsals,
  GrowthRate,
  SpectrumType,
  MapLocation,
  TrafficUnchanged,        // the traffic view opened and "Finished Traffic"
  EsalUnits,               // the ESAL view's "SI", the output read in a new window
  EsalFunctionalType,      // every functional type picked in turn, then "Finished Traffic"
  SpectrumUnits,           // the load-spectrum view's "SI", then "Finished Traffic"
  AdvancedSeasonButton,    // the Advanced page's season button round every season, then "Finished Traffic"
  IntermediateSeasonButton,  // the Intermediate page's season button, the output read in a new window
  ClimateWeeks,            // the climate view's season lengths in weeks, then "Finished Climate"
};

struct ChangeCase {
  const char* name;
  Design design;
  Visit visit;
  bool kept;       // the stored reliabilities still hold
  bool modified;   // the project is marked modified
  bool designersStructure = true;  // else "Finished Traffic" proposes its own
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The page's Monte Carlo reliabilities and quick estimates, fatigue first.
using PageTexts = std::array<std::string, 4>;

std::vector<double> Values(const DoubleArray& a) { return {a.begin(), a.end()}; }

class ReliabilityVisitTest : public OutputViewTest {
 protected:
  PageTexts ReliabilityPage() {
    view = COutputView::GetOutputView();
    if (!view) return {};
    view->Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    UiDriver page(view->Sheet().m_Page2);
    return {page.Text(RelIds::kFatigueReliability), page.Text(RelIds::kRuttingReliability),
            page.Text(RelIds::kFatigueEstimate), page.Text(RelIds::kRuttingEstimate)};
  }
  void NewWindow() {
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
  }
  std::pair<double, double> Damages() const {
    const OutputWork& w = view->Work();
    return {w.m_dFatigueDamageResult.at(0), w.m_dRutDamageResult.at(0)};
  }
  void FinishSpectrum(CLoadView& traffic) {
    traffic.Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    UiDriver::Flush();
  }
  // The season buttons of the load-spectrum pages, pressed: each shows the
  // next season that takes part.
  void PressSeasonButton(platform::ControlHost& page, int button, int& season) {
    UiDriver driver(page);
    ASSERT_TRUE(driver.Visible(button));
    driver.Click(button);
    UiDriver::Flush();
    EXPECT_NE(doc->m_SelectedSeason(), season) << "the button shows another season";
    season = doc->m_SelectedSeason();
  }
  // The designer's change in its module, finished there (or the project
  // looked at from a new window), back on the control panel.
  void MakeChange(Visit visit) {
    if (visit == Visit::SpectrumUnits || visit == Visit::AdvancedSeasonButton ||
        visit == Visit::IntermediateSeasonButton) {
      Press(dlg::ControlPanel::kTrafficButton);
      auto* traffic = dynamic_cast<CLoadView*>(Active());
      ASSERT_NE(traffic, nullptr);
      int season = doc->m_SelectedSeason();
      if (visit == Visit::SpectrumUnits) {
        UiDriver(*traffic).Click(dlg::LoadView::kSI);
        UiDriver::Flush();
        ASSERT_EQ(doc->SIUnits, 1);
        FinishSpectrum(*traffic);
      } else if (visit == Visit::AdvancedSeasonButton) {
        ASSERT_EQ(traffic->Sheet().GetActiveIndex(), 2);
        // Every season that takes part (the first design's Fall and
        // Summer), then All Seasons again, the level kept.
        std::vector<int> shown;
        for (int press = 0; press < 6 && (shown.empty() || season != 5); ++press) {
          PressSeasonButton(traffic->Sheet().m_Page3, dlg::LoadAdvanced::kSeasonButton, season);
          shown.push_back(season);
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 4, 5}));
        EXPECT_EQ(doc->SpecMode, 2);
        FinishSpectrum(*traffic);
      } else {
        traffic->Sheet().SetActivePage(1);
        UiDriver::Flush();
        // The traffic at the Intermediate level has no seasonal spectra:
        // the refresh turns them off and shows All Seasons again.
        UiDriver page(traffic->Sheet().m_Page2);
        ASSERT_TRUE(page.Visible(dlg::LoadIntermediate::kSeasonButton));
        page.Click(dlg::LoadIntermediate::kSeasonButton);
        UiDriver::Flush();
        EXPECT_EQ(doc->SpecMode, 1) << "the Intermediate page's button puts the traffic at its level";
        NewWindow();
      }
    } else if (visit == Visit::ClimateWeeks) {
      Press(dlg::ControlPanel::kClimateButton);
      auto* climate = dynamic_cast<CEnvirView*>(Active());
      ASSERT_NE(climate, nullptr);
      UiDriver view(*climate);
      view.Click(dlg::EnvirView::kWeeks);
      UiDriver::Flush();
      ASSERT_EQ(doc->m_SeasonUnit, kSeasonWeeks);
      view.Click(dlg::EnvirView::kFinishedClimate);
    } else if (visit == Visit::MapLocation) {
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
      if (visit == Visit::EsalFunctionalType) {
        // Interstate ... Other, and back to the design's own.
        const int own = doc->m_EsalDataSet;
        for (int type : {0, 1, 2, 3, 4, own}) {
          esal.Pick(dlg::EsalTraffic::kFunctionalType, type);
          UiDriver::Flush();
          EXPECT_EQ(doc->m_EsalDataSet, type);
        }
      }
      if (visit == Visit::EsalUnits) {
        esal.Click(dlg::EsalTraffic::kSiUnits);
        UiDriver::Flush();
        ASSERT_EQ(doc->SIUnits, 1);
        NewWindow();
      } else {
        UiDriver::Flush();
        esal.Click(dlg::EsalTraffic::kFinishedTraffic);
      }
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

// A finished custom Dual Tandem of wheels 14 in. and axles 60 in. apart,
// the output's selected-axle point between its axles (code 9).
LayrixDocData FinishedDualTandem() {
  LayrixDocData d = FinishedDesign(false);
  d.ResearchMode = 1;
  d.m_EsalLoadMode = 1;
  d.AxleSelection = kDualTandem;
  d.xSpace[9] = 14;
  d.ySpace[9] = 60;
  d.m_ExtraInt18 = 9;
  d.m_ExtraInt17 = 2;
  d.m_ExtraPair1 = {353, 140};
  CompleteEsalTraffic(d);
  return d;
}

class ReliabilityAfterChangeTest : public ReliabilityVisitTest, public testing::WithParamInterface<ChangeCase> {
 protected:
  // The first design's load spectrum opened in the program, made seasonal
  // at the Advanced level when asked, its traffic finished there, and read
  // back.
  LayrixDocData FinishedInTheProgram(bool seasonal) {
    const std::string path = dir.filePath("spectrum.lrv").toStdString();
    {
      CLayrixDoc file;
      static_cast<LayrixDocData&>(file) = FinishedDesign(true);
      file.m_InfoDone = file.m_ClimateDone = file.m_StructureDone = 1;
      std::string error;
      EXPECT_TRUE(file.OnSaveDocument(path, error)) << error;
    }
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    if (!doc) return {};
    Press(dlg::ControlPanel::kTrafficButton);
    auto* traffic = dynamic_cast<CLoadView*>(Active());
    if (!traffic) return {};
    if (seasonal) {
      UiDriver(*traffic).Pick(dlg::LoadView::kTrafficMode, 2);
      UiDriver::Flush();
      EXPECT_EQ(doc->SpecMode, 2);
      recorder.Expect("to calculate seasonal load spectra?", platform::MbAnswer::Yes);
      UiDriver(traffic->Sheet().m_Page3).Click(dlg::LoadAdvanced::kSeasonalTraffic);
      UiDriver::Flush();
      EXPECT_EQ(doc->SeasonalSpectra(), 1);
    }
    FinishSpectrum(*traffic);
    EXPECT_NE(dynamic_cast<CWelcomeView*>(Active()), nullptr) << "the spectrum was not finished";
    LayrixDocData finished = *doc;
    app.reset();
    UiDriver::Flush();
    doc = nullptr;
    return finished;
  }
  LayrixDocData DesignOf(const ChangeCase& c) {
    switch (c.design) {
      case Design::Esal: return FinishedDesign(false, c.designersStructure);
      case Design::EsalResearch: {
        LayrixDocData d = FinishedDesign(false);
        d.ResearchMode = 1;
        return d;
      }
      case Design::EsalDualTandem: return FinishedDualTandem();
      case Design::EsalPickedUnfinished: {
        // The pick in the view's picture (cell 4) writes the Single Tire's
        // design load; its unused spacings and the point stay.
        LayrixDocData d = FinishedDualTandem();
        SetEsalPictureCell(d, 4);
        EXPECT_EQ(d.xSpace[9], 14);
        EXPECT_EQ(d.m_ExtraInt18, 9);
        return d;
      }
      case Design::EsalLifetimeUnfinished: {
        // Opened again (a change of traffic kind and back), the lifetime
        // changed; the traffic counts as finished only for the output to
        // open, as a file saved in between holds it.
        LayrixDocData d = FinishedDesign(false);
        d.m_TrafficDone = 0;
        SetLifetimeEsalMillions(d, 2.5);
        return d;
      }
      case Design::Spectrum: return FinishedDesign(true);
      case Design::SpectrumFinished: return FinishedInTheProgram(false);
      case Design::SeasonalSpectrum: return FinishedInTheProgram(true);
    }
    return {};
  }
};

TEST_P(ReliabilityAfterChangeTest, NoReliabilityFromBeforeTheChangeIsShownPrintedOrSaved) {
  const ChangeCase& c = GetParam();
  LayrixDocData data = DesignOf(c);
  ASSERT_FALSE(HasFatalFailure());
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
  const std::pair<double, double> damages = Damages();
  GoBack();

  MakeChange(c.visit);
  EXPECT_EQ(doc->IsModified(), c.modified);

  Press(dlg::ControlPanel::kOutputButton);
  const PageTexts shown = ReliabilityPage();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(shown, c.kept ? stored : (PageTexts{"0", "0", "0", "0"}));
  // What is kept was computed for these inputs: the damages are the same.
  if (c.kept) EXPECT_EQ(Damages(), damages);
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
    testing::Values(
        ChangeCase{"LifetimeEsals", Design::Esal, Visit::LifetimeEsals, false, true},
        ChangeCase{"GrowthRate", Design::Esal, Visit::GrowthRate, false, true},
        ChangeCase{"LoadSpectrumType", Design::Spectrum, Visit::SpectrumType, false, true},
        ChangeCase{"ClimateLocation", Design::Esal, Visit::MapLocation, false, true},
        ChangeCase{"TrafficVisitedUnchanged", Design::Esal, Visit::TrafficUnchanged, true, false},
        // Nothing typed, but "Finished Traffic" proposes a structure of its
        // own for the first design's ESALs.
        ChangeCase{"StructureProposedByFinishedTraffic", Design::Esal, Visit::TrafficUnchanged, false, true, false},
        // Display choices: no run reads them. (Finished in SI, the custom
        // axle's contact radius is rounded from the weight shown in kN: a
        // real change.)
        ChangeCase{"EsalUnitsOfACustomDualTandem", Design::EsalDualTandem, Visit::EsalUnits, true, true},
        ChangeCase{"SpectrumUnitsThenFinished", Design::SpectrumFinished, Visit::SpectrumUnits, true, true},
        ChangeCase{"AdvancedPageSeasons", Design::SeasonalSpectrum, Visit::AdvancedSeasonButton, true, true},
        ChangeCase{"EsalFunctionalTypesThenFinished", Design::EsalResearch, Visit::EsalFunctionalType, true, true},
        // The climate finished in weeks writes its summary for the reports
        // in weeks; the seasons' shares the runs read stay.
        ChangeCase{"ClimateWeeksThenFinished", Design::Esal, Visit::ClimateWeeks, true, true},
        // The Intermediate page's button also puts the traffic at the
        // Intermediate level: a traffic input.
        ChangeCase{"IntermediatePageSeasonAtAdvancedLevel", Design::SeasonalSpectrum,
                   Visit::IntermediateSeasonButton, false, true},
        // "Finished Traffic" writes 0 for the spacings the Single Tire does
        // not use and brings the point to its wheel, but what the runs read
        // stays.
        ChangeCase{"PickSavedUnfinishedThenFinished", Design::EsalPickedUnfinished, Visit::TrafficUnchanged, true,
                   true},
        // The ESAL count and the design load list follow the new lifetime.
        ChangeCase{"FinishedAfterTheLifetimeChanged", Design::EsalLifetimeUnfinished, Visit::TrafficUnchanged,
                   false, true}),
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
