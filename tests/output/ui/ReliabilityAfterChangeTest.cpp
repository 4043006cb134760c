// The reliabilities stored with a finished design (a Monte Carlo run's and
// the quick estimates) belong to the run inputs they were computed for.
// After the designer leaves the output and changes an input in another
// module, where no output view is open, or a view's refresh moves an input
// with no change of the user, or a file whose values are held to their
// ranges, or whose climate opening brings back to the year, is opened: the
// Reliability page, the values the design summaries print and the saved
// file show none of them from before. A visit that changes nothing keeps
// them, and so does a choice of how the inputs are shown (units, the
// season a spectrum page shows, the functional type, the model shown,
// which clears only its list's quick estimate), a "Finished Traffic" or
// "Finished Climate" that leaves what the runs read, a save under another
// name, another Monte Carlo cycle count and the output shown and
// recalculated: the output then computes the damage it did.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "app/ui/WelcomeView.h"
#include "app/EsalAxle.h"
#include "inputs/Climate.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/EsalTraffic.h"
#include "inputs/SpectrumEntry.h"
#include "inputs/SpectrumPage.h"
#include "inputs/SpectrumTraffic.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/LoadView.h"
#include "models/TransferFunctionEditor.h"
#include "models/TransferModels.h"
#include "output/OutputLoad.h"
#include "output/OutputReset.h"
#include "output/ui/MonteCarloCyclesDialog.h"
#include "output/ui/OutputViewFixture.h"
#include "structure/RefreshStructure.h"
#include "platform/qt/Dialog.h"
#include "structure/DerivedLayerData.h"
#include "structure/ui/StrucView.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

using RelIds = dlg::OutputReliability;

constexpr int kNewWindow = 57648;
constexpr int kFileSaveAs = 57604;

// The design the reliabilities were stored with (fixture::FirstDesignAsLeft).
enum class Design {
  Esal,               // the first design, its ESAL traffic finished
  EsalResearch,       // the same in research mode, where the view offers units and functional type
  EsalDualTandem,     // a custom Dual Tandem, wheels 14 in. and axles 60 in. apart, the point between the axles
  EsalPickedUnfinished,  // that Dual Tandem, the Single Tire picked and saved without "Finished Traffic"
  EsalLifetimeUnfinished,  // the first design, its lifetime ESALs changed on a traffic not finished since
  Spectrum,           // the first design's load spectrum as written, never finished
  SpectrumFinished,   // that spectrum finished once in the program
  SeasonalSpectrum,   // that spectrum at the Advanced level, made seasonal and finished in the program
  TwoAsphaltLayers,          // the first design's asphalt as two layers with a thickness COV
  OverlappingSpectrum,       // a seasonal spectrum whose Dual Tires overlap at the heaviest levels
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
  ClimateShown,            // the climate view shown, then "Finished Climate"
  SeasonsBrowsed,          // the Advanced page's season button twice, the output read in a new window
  SaveAs,                  // File > Save As under another name
  MonteCarloCycles,        // the Reliability page's cycle count changed in its dialog
  OutputRecalculated,      // the output shown and recalculated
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

// A Monte Carlo run's 39.7 / 0.7 for the models shown, the quick estimates
// 91 / 88 last, as the page shows them; and none.
void StoreReliabilities(LayrixDocData& d) {
  d.FatMCRel[d.FatSel] = 39.7;
  d.RutMCRel[d.RutSel] = 0.7;
  d.FatMCRel[d.FatMCRel.GetSize() - 1] = 91;
  d.RutMCRel[d.RutMCRel.GetSize() - 1] = 88;
}
const PageTexts kStoredShown{"39.7", "0.7", "91.0", "88.0"};
const PageTexts kNoneShown{"0", "0", "0", "0"};

// The message of a spectrum refresh that sets counts of overlapping tires to
// 0, answered; every other box goes to `others`. Whether it comes depends
// on whether browsing the seasons still zeroes counts.
class OverlapMessages : public platform::IMessageBox {
 public:
  explicit OverlapMessages(platform::IMessageBox& others) : others_(others) {}
  platform::MbAnswer Show(const platform::MessageRequest& request) override {
    if (request.text.find("would overlap at the heaviest load levels") == std::string::npos)
      return others_.Show(request);
    return platform::MbAnswer::Ok;
  }

 private:
  platform::IMessageBox& others_;
};

// The stored reliabilities as a saved file holds them, fatigue first.
using SavedValues = std::pair<std::vector<double>, std::vector<double>>;

class ReliabilityVisitTest : public OutputViewTest {
 protected:
  // The project saved as `name` and read back: its stored reliabilities.
  SavedValues SavedAndReadBack(const char* name) {
    const std::string path = dir.filePath(name).toStdString();
    std::string error;
    EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
    CLayrixDoc back;
    EXPECT_TRUE(back.OnOpenDocument(path, error)) << error;
    return {Values(back.FatMCRel), Values(back.RutMCRel)};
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
    if (visit == Visit::SaveAs) {
      fileDialog.Answer(dir.filePath("another.lrv").toStdString());
      ASSERT_TRUE(Frame()->ExecuteCommand(kFileSaveAs));
      UiDriver::Flush();
      ASSERT_EQ(doc->GetPathName(), dir.filePath("another.lrv").toStdString());
    } else if (visit == Visit::MonteCarloCycles || visit == Visit::OutputRecalculated) {
      Press(dlg::ControlPanel::kOutputButton);
      ReliabilityPage();
      ASSERT_NE(view, nullptr);
      if (visit == Visit::MonteCarloCycles) {
        platform::ScopedModalHook cycles([](QDialog& shown) {
          UiDriver dialog(dynamic_cast<CMonteCarloCyclesDialog&>(shown));
          dialog.Enter(dlg::MonteCarloCycles::kCycles, "6000");
          dialog.Click(1);
        });
        UiDriver(view->Sheet().m_Page2).Click(RelIds::kEditCycles);
        UiDriver::Flush();
        ASSERT_EQ(doc->MCCycles, 6000);
      } else {
        // As Yes to "Recalculate now?" runs it: the button is off while
        // the results shown are those of the inputs.
        view->Recalculate();
        UiDriver::Flush();
      }
      GoBack();
    } else if (visit == Visit::SpectrumUnits || visit == Visit::AdvancedSeasonButton ||
        visit == Visit::IntermediateSeasonButton || visit == Visit::SeasonsBrowsed) {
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
      } else if (visit == Visit::SeasonsBrowsed) {
        // From Fall to Summer and All Seasons; the design load list is the
        // one finished.
        ASSERT_EQ(traffic->Sheet().GetActiveIndex(), 2);
        ASSERT_EQ(season, 0);
        OverlapMessages said(recorder);
        const platform::ScopedService<platform::IMessageBox> answered(said);
        for (int press = 0; press < 2; ++press)
          PressSeasonButton(traffic->Sheet().m_Page3, dlg::LoadAdvanced::kSeasonButton, season);
        EXPECT_EQ(season, 5);
        NewWindow();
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
    } else if (visit == Visit::ClimateWeeks || visit == Visit::ClimateShown) {
      Press(dlg::ControlPanel::kClimateButton);
      auto* climate = dynamic_cast<CEnvirView*>(Active());
      ASSERT_NE(climate, nullptr);
      UiDriver view(*climate);
      if (visit == Visit::ClimateWeeks) {
        view.Click(dlg::EnvirView::kWeeks);
        UiDriver::Flush();
        ASSERT_EQ(doc->m_SeasonUnit, kSeasonWeeks);
      }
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

// A finished custom Dual Tandem of wheels 14 in. and axles 60 in. apart,
// the output's selected-axle point between its axles (code 9).
LayrixDocData FinishedDualTandem() {
  LayrixDocData d = fixture::FirstDesignAsLeft(false);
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

// The first design's 5 in. of asphalt as two layers of its mix, 2.0 and
// 3.0 in., each with a thickness COV of 10 % and taken at its design
// thickness (no mean values), over the base and the soil: the asphalt's
// temperature depths at the layers' tops follow the design thicknesses.
LayrixDocData TwoAsphaltLayers() {
  LayrixDocData d = fixture::FirstDesignAsLeft(false);
  d.HMALayers = 3;
  const int types[5] = {0, 0, 2, 4, 4};
  const double h[4] = {2, 3, 8, 0};
  const double lo[5] = {100000, 100000, 5000, 1000, 1000}, hi[5] = {5000000, 5000000, 100000, 50000, 50000};
  for (int j = 0; j < 5; ++j) {
    d.nMat[j] = types[j];
    d.m_EMin[j] = lo[j];
    d.m_EMax[j] = hi[j];
    for (int s = 0; s < 5; ++s)
      d.m_LevelProps[0][0][s][j] = j < 2 ? 0 : j == 2 ? fixture::kBaseE[s] : fixture::kSoilE[s];
  }
  for (int k = 0; k < 4; ++k) {
    d.H[k] = h[k];
    d.HCOV[k] = k < 2 ? 10 : 0;
  }
  d.LayerMaterialCodes[1][0] = d.LayerMaterialCodes[0][0];
  d.LayerMaterialCodes[2][2] = 2;  // Class 5
  d.LayerMaterialCodes[3][4] = 7;
  d.Va[1] = d.Va[0];
  d.m_MaterialValue10[1] = d.m_MaterialValue10[0];
  d.m_LastHMALayer = d.m_LastAsphaltLayer = 1;
  d.m_EvalLayer = 3;
  d.MeanHE() = 0;
  for (int& typed : d.m_UserTempDepth) typed = 0;
  return d;
}

// A seasonal load spectrum at the Advanced level, strains interpolated:
// Dual Tire axles at levels 10 to 20 copied to the seasons, then the tire
// spacing 8 in. set while Fall was shown. The Dual Tires overlap from level
// 11: the refresh zeroed every season's counts there; "Finished Traffic"
// built the design load list.
LayrixDocData OverlappingSpectrum() {
  LayrixDocData d = fixture::FirstDesignAsLeft(false);
  d.ResearchMode = 1;
  d.InterpolateStrains = 1;
  TrafficKindField{}.Set(d, 1);
  d.SpecMode = kAdvancedLevel;
  d.SpecTrafficType = kCustomTrafficType;
  ToggleAxleType(d, AxleType::DualTire);
  for (int level = 9; level < 20; ++level) StoreSpectrumCount(d, AxleType::DualTire, level, 3000);
  int shown[AxleType::Count] = {};
  shown[AxleType::DualTire] = 1;
  SwitchSeasonalTraffic(d, true, SeasonalCopy::AllYearToSeasons, shown);
  d.m_SelectedSeason() = 0;
  StoreAxleGeometry(d, GeometryRow::TireSpacing, AxleType::DualTire, 8);
  SpectrumRefreshRequest refresh;
  refresh.advancedPageReady = true;
  EXPECT_GT(RefreshLoadSpectrum(d, refresh).overlap.zeroedCounts, 0);
  EXPECT_EQ(FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d)).outcome, FinishTrafficOutcome::Finished);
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
      static_cast<LayrixDocData&>(file) = fixture::FirstDesignAsLeft(true);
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
      case Design::Esal: return fixture::FirstDesignAsLeft(false, c.designersStructure);
      case Design::EsalResearch: {
        LayrixDocData d = fixture::FirstDesignAsLeft(false);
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
        LayrixDocData d = fixture::FirstDesignAsLeft(false);
        d.m_TrafficDone = 0;
        SetLifetimeEsalMillions(d, 2.5);
        return d;
      }
      case Design::Spectrum: return fixture::FirstDesignAsLeft(true);
      case Design::SpectrumFinished: return FinishedInTheProgram(false);
      case Design::SeasonalSpectrum: return FinishedInTheProgram(true);
      case Design::TwoAsphaltLayers: return TwoAsphaltLayers();
      case Design::OverlappingSpectrum: return OverlappingSpectrum();
    }
    return {};
  }
};

TEST_P(ReliabilityAfterChangeTest, NoReliabilityFromBeforeTheChangeIsShownPrintedOrSaved) {
  const ChangeCase& c = GetParam();
  LayrixDocData data = DesignOf(c);
  ASSERT_FALSE(HasFailure());
  StoreReliabilities(data);
  const DoubleArray storedFatigue = data.FatMCRel, storedRut = data.RutMCRel;
  OpenOutput(data);
  const PageTexts stored = ReliabilityPage();
  ASSERT_EQ(stored, kStoredShown) << "the design's reliabilities on the page";
  const std::pair<double, double> damages = Damages();
  GoBack();

  MakeChange(c.visit);
  EXPECT_EQ(doc->IsModified(), c.modified);

  Press(dlg::ControlPanel::kOutputButton);
  const PageTexts shown = ReliabilityPage();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(shown, c.kept ? stored : kNoneShown);
  // What is kept was computed for these inputs: the damages are the same.
  if (c.kept) EXPECT_EQ(Damages(), damages);
  // The values the design summaries print: the page's, one per model and
  // the estimate last; and the file saved, read back.
  auto expected = [&](const DoubleArray& before) {
    return c.kept ? Values(before) : std::vector<double>(before.GetSize(), 0.0);
  };
  EXPECT_EQ(view->Data().m_FatigueReliability, expected(storedFatigue));
  EXPECT_EQ(view->Data().m_RutReliability, expected(storedRut));
  EXPECT_EQ(SavedAndReadBack("changed.lrv"), SavedValues(expected(storedFatigue), expected(storedRut)));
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
        // Display choices: no run reads them. (Finished in SI as well: the
        // contact radius comes from the wheel weight in kips whichever units
        // are shown.)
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
                   false, true},
        // The climate's seasons make the year: the climate view's refresh
        // and "Finished Climate" move no run input.
        ChangeCase{"ClimateShownThenFinished", Design::Esal, Visit::ClimateShown, true, true},
        // The refresh of a season's page stores the tallies the runs read
        // (which types have enough loaded levels to interpolate, the
        // first-year axles). The overlap rule zeroed every season's counts
        // at once, so browsing changes no count: the damage stays and the
        // values are kept.
        ChangeCase{"SeasonsBrowsedOverOverlappingTires", Design::OverlappingSpectrum, Visit::SeasonsBrowsed, true,
                   true},
        ChangeCase{"SavedAsAnotherFile", Design::Esal, Visit::SaveAs, true, false},
        // The cycle count only sets how long a next run takes.
        ChangeCase{"MonteCarloCycleCount", Design::EsalResearch, Visit::MonteCarloCycles, true, true},
        // The output works the temperature depths out at the design
        // thicknesses before every run, the first as well.
        ChangeCase{"TwoAsphaltLayersShownAndRecalculated", Design::TwoAsphaltLayers, Visit::OutputRecalculated,
                   true, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Opening a file whose values are held to their ranges (a Winter of -36.5
// days, which an earlier build wrote), or whose climate opening brings back
// to the year as the climate view's first look would: the reliabilities
// stored with it were computed from the values before, and are zeroed; the
// box that names the held values, or what was brought back, says so, last.
// A file with nothing held keeps its reliabilities, and one with values
// held and none stored shows the box as before.
enum class Stored {
  AsFinished,
  WinterHeld,  // a Winter of -36.5 days
  // Saved right after Summer was typed 155 days beside Fall's 219: evened
  // out on opening, Fall is 210 days.
  LongerThanTheYear,
  // Finished in weeks by an earlier build after Summer was typed 177 days:
  // evened out there, Fall was 27 weeks (189.52 days), 367 days in all;
  // evened out on opening, Fall is 188 days.
  FinishedInWeeksByAnEarlierBuild,
};

struct OpeningCase {
  const char* name;
  Stored stored;
  bool reliabilities;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class ReliabilityOnOpeningTest : public ReliabilityVisitTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(ReliabilityOnOpeningTest, ValuesHeldOnOpeningClearTheReliabilitiesAndTheBoxSaysSo) {
  const OpeningCase& c = GetParam();
  LayrixDocData data = fixture::FirstDesignAsLeft(false);
  std::string said;
  switch (c.stored) {
    case Stored::AsFinished: break;
    case Stored::WinterHeld:
      data.userDur[1] = -36.5 / 365;
      said = "User-defined climate: Winter length -36.5 days held to 0 days\n"
             "User-defined climate: season lengths brought back to a whole year, evened out on the longest "
             "seasons\n";
      break;
    case Stored::LongerThanTheYear:
      data.userDur[4] = 155.0 / 365;
      said = "User-defined climate: season lengths of 374 days brought back to 365, evened out on the longest "
             "season\n";
      break;
    case Stored::FinishedInWeeksByAnEarlierBuild:
      data.userDur[0] = 27.0 / 52;
      data.userDur[4] = 177.0 / 365;
      said = "User-defined climate: season lengths of 367 days brought back to 365, evened out on the longest "
             "season\n";
      break;
  }
  if (c.reliabilities) StoreReliabilities(data);
  const bool cleared = !said.empty() && c.reliabilities;
  const char* const kReliabilitiesZeroedLine =
      "Monte Carlo reliabilities and quick estimates: set to 0, as they were computed from the values before "
      "they were held\n";
  const DoubleArray stored = data.FatMCRel;
  if (!said.empty())
    recorder.Expect(said + (cleared ? kReliabilitiesZeroedLine : "") +
                    "\nThe project file keeps the old values until the project is saved.");
  OpenOutput(data);
  const bool kept = c.reliabilities && !cleared;
  EXPECT_EQ(ReliabilityPage(), kept ? kStoredShown : kNoneShown);
  const std::vector<double> expected = kept ? Values(stored) : std::vector<double>(stored.GetSize(), 0.0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Data().m_FatigueReliability, expected);
  EXPECT_EQ(SavedAndReadBack("opened.lrv").first, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, ReliabilityOnOpeningTest,
    testing::Values(OpeningCase{"ValuesHeldAndReliabilitiesStored", Stored::WinterHeld, true},
                    OpeningCase{"NothingHeld", Stored::AsFinished, true},
                    OpeningCase{"ValuesHeldAndNoReliabilities", Stored::WinterHeld, false},
                    OpeningCase{"ClimateLongerThanTheYear", Stored::LongerThanTheYear, true},
                    OpeningCase{"ClimateFinishedInWeeksByAnEarlierBuild", Stored::FinishedInWeeksByAnEarlierBuild,
                                true}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// The output's own writes to the project (the run storing its
// reliabilities, the quick estimate, the update's corrections, the way back)
// leave what a run has just computed: back on the page after a visit that
// changes nothing.
TEST_F(ReliabilityVisitTest, ARunsReliabilitiesStayThroughTheWayBackAndAnUnchangedVisit) {
  StepClock clock;  // the run's generator seeded with 1
  platform::ScopedService<platform::IClock> clocks{clock};
  LayrixDocData data = fixture::FirstDesignAsLeft(false);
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

// The model shown picks among the results of every model: a pick in the
// output's combo keeps every Monte Carlo value of both lists, and clears
// only the quick estimate of its own list, which was computed for the model
// shown before. A research design with a soil layer, every model's Monte
// Carlo value stored distinct and not 0 (fatigue 10.1, 20.1, ...; rutting
// 5.3, 15.3, ...) and both estimates (91.5, 88.5: no estimate a run rounds).
enum class ModelStep { Fatigue1, Fatigue0, Rutting1, SavedAndReopened, QuickReliability, Lifetime };
enum class Estimate { Stored, Zero, Computed };

struct ModelPickCase {
  const char* name;
  std::vector<ModelStep> steps;
  bool monteCarloKept;
  Estimate fatigue, rutting;
  std::array<std::string, 2> monteCarloShown;  // the page's fatigue and rutting reliability
};

void PrintTo(const ModelPickCase& c, std::ostream* os) { *os << c.name; }

class ModelPickTest : public ReliabilityVisitTest, public testing::WithParamInterface<ModelPickCase> {
 protected:
  void Take(ModelStep step) {
    switch (step) {
      case ModelStep::Fatigue1:
      case ModelStep::Fatigue0:
        UiDriver(*view).Pick(Ids::kFatigueModels, step == ModelStep::Fatigue1 ? 1 : 0);
        break;
      case ModelStep::Rutting1:
        UiDriver(*view).Pick(Ids::kRuttingModels, 1);
        break;
      case ModelStep::SavedAndReopened:
        doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "picked.lrv"));
        ASSERT_NE(doc, nullptr);
        Press(dlg::ControlPanel::kOutputButton);
        break;
      case ModelStep::QuickReliability:
        ReliabilityPage();
        UiDriver(view->Sheet().m_Page2).Click(RelIds::kRunQuick);
        break;
      case ModelStep::Lifetime:
        GoBack();
        MakeChange(Visit::LifetimeEsals);
        Press(dlg::ControlPanel::kOutputButton);
        break;
    }
    UiDriver::Flush();
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
  }
};

TEST_P(ModelPickTest, APickKeepsEveryModelsMonteCarloValueAndClearsOnlyItsOwnEstimate) {
  const ModelPickCase& c = GetParam();
  LayrixDocData data = fixture::FirstDesignAsLeft(false);
  data.ResearchMode = 1;
  StoreEveryModelsReliability(data);
  ASSERT_FALSE(HasFailure());
  const std::vector<double> fatigue = Values(data.FatMCRel), rut = Values(data.RutMCRel);
  OpenOutput(data);
  ASSERT_EQ(ReliabilityPage(), (PageTexts{"10.1", "5.3", "91.5", "88.5"}));
  for (ModelStep step : c.steps) {
    Take(step);
    ASSERT_FALSE(HasFailure());
  }

  const PageTexts page = ReliabilityPage();
  EXPECT_EQ(page[0], c.monteCarloShown[0]);
  EXPECT_EQ(page[1], c.monteCarloShown[1]);
  // Each list as the project holds it, in the view and in the saved file.
  const auto expect = [&](const DoubleArray& now, const std::vector<double>& stored, Estimate estimate,
                          const std::string& shown, const char* list) {
    SCOPED_TRACE(list);
    ASSERT_EQ(now.GetSize(), static_cast<int>(stored.size()));
    const std::vector<double> values = Values(now);
    const std::vector<double> monteCarlo(values.begin(), values.end() - 1);
    EXPECT_EQ(monteCarlo, c.monteCarloKept ? std::vector<double>(stored.begin(), stored.end() - 1)
                                           : std::vector<double>(stored.size() - 1, 0.0));
    switch (estimate) {
      case Estimate::Stored: EXPECT_EQ(values.back(), stored.back()); break;
      case Estimate::Zero: EXPECT_EQ(values.back(), 0.0); break;
      case Estimate::Computed:
        EXPECT_GT(values.back(), 0.0);
        EXPECT_NE(values.back(), stored.back());
        break;
    }
    EXPECT_EQ(shown == "0", values.back() == 0.0) << shown;
  };
  expect(doc->FatMCRel, fatigue, c.fatigue, page[2], "fatigue");
  expect(doc->RutMCRel, rut, c.rutting, page[3], "rutting");
  EXPECT_EQ(view->Data().m_FatigueReliability, Values(doc->FatMCRel));
  EXPECT_EQ(view->Data().m_RutReliability, Values(doc->RutMCRel));
  const SavedValues shown(Values(doc->FatMCRel), Values(doc->RutMCRel));
  EXPECT_EQ(SavedAndReadBack("shown.lrv"), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, ModelPickTest,
    testing::Values(
        ModelPickCase{"AnotherFatigueModel", {ModelStep::Fatigue1}, true, Estimate::Zero, Estimate::Stored,
                      {"20.1", "5.3"}},
        ModelPickCase{"AnotherRuttingModel", {ModelStep::Rutting1}, true, Estimate::Stored, Estimate::Zero,
                      {"10.1", "15.3"}},
        // The estimate cleared stays 0 until a run computes one.
        ModelPickCase{"FatigueModelPickedBack", {ModelStep::Fatigue1, ModelStep::Fatigue0}, true, Estimate::Zero,
                      Estimate::Stored, {"10.1", "5.3"}},
        ModelPickCase{"PickedSavedAndReopened", {ModelStep::Fatigue1, ModelStep::SavedAndReopened}, true,
                      Estimate::Zero, Estimate::Stored, {"20.1", "5.3"}},
        ModelPickCase{"PickedThenQuickReliability", {ModelStep::Fatigue1, ModelStep::QuickReliability}, true,
                      Estimate::Computed, Estimate::Computed, {"20.1", "5.3"}},
        // The estimate computed for model 2 is not that of model 1.
        ModelPickCase{"QuickReliabilityThenPickedBack",
                      {ModelStep::Fatigue1, ModelStep::QuickReliability, ModelStep::Fatigue0}, true, Estimate::Zero,
                      Estimate::Computed, {"10.1", "5.3"}},
        // A run input: every value was computed for the lifetime before.
        ModelPickCase{"LifetimeChanged", {ModelStep::Lifetime}, false, Estimate::Zero, Estimate::Zero, {"0", "0"}}),
    [](const testing::TestParamInfo<ModelPickCase>& info) { return std::string(info.param.name); });

// One rule decides which stored reliabilities go, whatever route wrote the
// change and whatever its hint: every Monte Carlo value when a run input
// moved (a model added, a coefficient edited, the weekly switch, a design
// life), only a list's quick estimate when only that list's model was
// picked. So another model picked in the "Transfer Functions" dialog keeps
// every Monte Carlo value as the output's combo does; a week stepped or
// typed in the climate view (no run reads it) keeps everything, and so does
// a week written as a climate change, with an output open or none; a
// "Finished Traffic" after the PSR age changed on the Basic page keeps them.
// These routes report a display choice (or a completion), and an open output
// keeps the results it shows; the week written as a climate change clears
// them, the stored values staying. A visit of the structure view, whose
// refresh writes nothing new (the structure shown before), keeps them.
enum class Route {
  FatiguePickedInTheDialog,
  RuttingPickedInTheDialog,
  BothPickedInOneOk,
  DialogOkWithNothingChanged,
  CoefficientEditedInTheDialog,
  ModelAddedInTheDialog,
  WeekSteppedInTheClimateView,
  WeekTypedInTheClimateView,
  WeeklySwitchedInTheClimateView,
  WeekWrittenAsAClimateChange,
  WeekWrittenAsAClimateChangeWithNoOutput,
  PsrAgeThenFinishedTraffic,
  DesignLifeThenFinishedTraffic,
  StructureVisited,
};

// What window A's output shows after the change: the results it showed, or
// cleared (Recalculate offered); not looked at.
enum class Results { Kept, Cleared, NotLooked };

struct RouteCase {
  const char* name;
  Route route;
  bool monteCarloKept;
  Estimate fatigue, rutting;
  Results results;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class StoredValuesByRouteTest : public ReliabilityVisitTest, public testing::WithParamInterface<RouteCase> {
 protected:
  // The first design in research mode: with a user fatigue model after the
  // built-in ones for the dialog's routes; on the map point's climate with
  // weekly moduli for the climate view's; as an overlay for the ESAL
  // finish's, whose Basic page shows the PSR age.
  static LayrixDocData Design(Route route) {
    LayrixDocData d;
    switch (route) {
      case Route::WeekSteppedInTheClimateView:
      case Route::WeekTypedInTheClimateView:
      case Route::WeeklySwitchedInTheClimateView:
      case Route::WeekWrittenAsAClimateChange:
      case Route::WeekWrittenAsAClimateChangeWithNoOutput: {
        d = fixture::FirstDesignAsLeft(false);
        d.ResearchMode = 1;  // weekly moduli are a research option
        d.UserClimateData = 0;
        d.m_WeeklyHMA = 1;
        ClimateViewState climate;
        RefreshClimate(d, climate);
        break;
      }
      case Route::PsrAgeThenFinishedTraffic:
      case Route::DesignLifeThenFinishedTraffic:
        d = fixture::OverlayFirstDesign();
        d.UserStruc() = 1;
        RecalcEsals(d);
        CompleteEsalTraffic(d);
        break;
      case Route::StructureVisited:
        d = fixture::FirstDesignAsLeft(false);
        RefreshStructure(d, {});  // shown before the run
        break;
      default: {
        d = fixture::FirstDesignAsLeft(false);
        TransferModels models = ModelsOfProject(d);
        FatigueModel mine = models.fatigue[0];
        mine.name = "Mine";
        models.fatigue.push_back(mine);
        StoreModels(models, d);
        break;
      }
    }
    d.ResearchMode = 1;
    return d;
  }
  // The "Transfer Functions" button of window A's output, the dialog worked
  // by `work` and confirmed with OK.
  void InTheDialog(const std::function<void(UiDriver&)>& work) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      if (!d.inherits("CTransferFunctionsDialog")) return;
      ++opened;
      UiDriver dialog(dynamic_cast<platform::ControlHost&>(d));
      work(dialog);
      dialog.Click(cmd::kOk);
    });
    UiDriver(*view).Click(Ids::kTransferFunctions);
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  // Window B's control panel, its `button` pressed: the module's view.
  template <class V>
  V* InWindowB(int button) {
    NewWindow();
    Press(button);
    return dynamic_cast<V*>(Active());
  }
  void Take(Route route) {
    using Tf = dlg::TransferFunctions;
    using Climate = dlg::EnvirView;
    switch (route) {
      case Route::FatiguePickedInTheDialog:
        InTheDialog([](UiDriver& d) { d.Pick(Tf::kFatigueModel, 1); });
        ASSERT_EQ(doc->FatSel, 1);
        break;
      case Route::RuttingPickedInTheDialog:
        InTheDialog([](UiDriver& d) { d.Pick(Tf::kRuttingModel, 1); });
        ASSERT_EQ(doc->RutSel, 1);
        break;
      case Route::BothPickedInOneOk:
        InTheDialog([](UiDriver& d) {
          d.Pick(Tf::kFatigueModel, 2);
          d.Pick(Tf::kRuttingModel, 1);
        });
        ASSERT_EQ(doc->FatSel, 2);
        ASSERT_EQ(doc->RutSel, 1);
        break;
      case Route::DialogOkWithNothingChanged:
        InTheDialog([](UiDriver&) {});
        break;
      case Route::CoefficientEditedInTheDialog:
        recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
        InTheDialog([](UiDriver& d) {
          d.Pick(Tf::kFatigueModel, 5);
          d.Enter(Tf::kKF1, "2.4");
        });
        ASSERT_EQ(doc->m_FatK[0], 2.4);
        break;
      case Route::ModelAddedInTheDialog:
        recorder.Expect(kAddModelMessage);
        recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
        InTheDialog([](UiDriver& d) {
          auto* name = qobject_cast<QComboBox*>(d.Control(Tf::kFatigueModel));
          ASSERT_NE(name, nullptr);
          name->lineEdit()->selectAll();
          QTest::keyClicks(name->lineEdit(), "Another");
          d.Click(Tf::kAddFatigue);
        });
        ASSERT_EQ(doc->TFat.GetSize(), 2);
        break;
      case Route::WeekSteppedInTheClimateView:
      case Route::WeekTypedInTheClimateView:
      case Route::WeeklySwitchedInTheClimateView: {
        auto* climate = InWindowB<CEnvirView>(dlg::ControlPanel::kClimateButton);
        ASSERT_NE(climate, nullptr);
        UiDriver b(*climate);
        ASSERT_TRUE(b.Visible(Climate::kFallWeek));
        if (route == Route::WeekSteppedInTheClimateView) b.Click(Climate::kFallNext);
        if (route == Route::WeekTypedInTheClimateView) b.Enter(Climate::kFallWeek, "3");
        if (route == Route::WeeklySwitchedInTheClimateView) b.Click(Climate::kWeekly);
        UiDriver::Flush();
        if (route == Route::WeeklySwitchedInTheClimateView) ASSERT_EQ(doc->m_WeeklyHMA, 0);
        else ASSERT_EQ(doc->m_SetupInt4[0], route == Route::WeekSteppedInTheClimateView ? 1 : 2);
        break;
      }
      case Route::WeekWrittenAsAClimateChangeWithNoOutput:
        GoBack();
        [[fallthrough]];
      case Route::WeekWrittenAsAClimateChange:
        doc->Apply(DocField::Climate, SetSelectedWeek, 0, 2);
        UiDriver::Flush();
        ASSERT_EQ(doc->m_SetupInt4[0], 1);
        break;
      case Route::PsrAgeThenFinishedTraffic:
      case Route::DesignLifeThenFinishedTraffic: {
        if (route == Route::PsrAgeThenFinishedTraffic) {
          view->Sheet().SetActivePage(COutputPSheet::kBasic);
          UiDriver::Flush();
          UiDriver(view->Sheet().m_Page1).Enter(dlg::OutputBasic::kAge, "10");
          UiDriver::Flush();
          ASSERT_EQ(doc->m_ExtraInt13, 10);
        }
        auto* traffic = InWindowB<CESALView>(dlg::ControlPanel::kTrafficButton);
        ASSERT_NE(traffic, nullptr);
        UiDriver b(*traffic);
        if (route == Route::DesignLifeThenFinishedTraffic) b.Enter(dlg::EsalTraffic::kDesignPeriod, "25");
        b.Click(dlg::EsalTraffic::kFinishedTraffic);
        UiDriver::Flush();
        ASSERT_NE(dynamic_cast<CWelcomeView*>(Active()), nullptr) << "the traffic was not finished";
        break;
      }
      case Route::StructureVisited:
        ASSERT_NE(InWindowB<CStrucView>(dlg::ControlPanel::kStructureButton), nullptr);
        doc->UpdateAllViews(nullptr);
        UiDriver::Flush();
        break;
    }
  }
};

TEST_P(StoredValuesByRouteTest, OnlyAMovedRunInputClearsTheStoredReliabilities) {
  const RouteCase& c = GetParam();
  LayrixDocData data = Design(c.route);
  StoreEveryModelsReliability(data);
  ASSERT_FALSE(HasFailure());
  const std::vector<double> fatigue = Values(data.FatMCRel), rut = Values(data.RutMCRel);
  OpenOutput(data);
  ReliabilityPage();
  view->Sheet().SetActivePage(COutputPSheet::kBasic);
  UiDriver::Flush();
  ASSERT_EQ(Values(doc->FatMCRel), fatigue);
  const std::vector<std::string> shown = Results();
  ASSERT_FALSE(shown[0].ends_with(":"));

  Take(c.route);
  ASSERT_FALSE(HasFailure());

  // Each list bit for bit: its Monte Carlo values, then its quick estimate.
  const auto expect = [&](const DoubleArray& now, const std::vector<double>& stored, Estimate estimate,
                          const char* list) {
    SCOPED_TRACE(list);
    ASSERT_EQ(now.GetSize(), static_cast<int>(stored.size()));
    const std::vector<double> values = Values(now);
    EXPECT_EQ(std::vector<double>(values.begin(), values.end() - 1),
              c.monteCarloKept ? std::vector<double>(stored.begin(), stored.end() - 1)
                               : std::vector<double>(stored.size() - 1, 0.0));
    EXPECT_EQ(values.back(), estimate == Estimate::Stored ? stored.back() : 0.0);
  };
  if (c.route != Route::ModelAddedInTheDialog) {
    expect(doc->FatMCRel, fatigue, c.fatigue, "fatigue");
  } else {
    EXPECT_EQ(Values(doc->FatMCRel), std::vector<double>(fatigue.size() + 1, 0.0)) << "one value more, all 0";
  }
  expect(doc->RutMCRel, rut, c.rutting, "rutting");
  if (c.results == Results::NotLooked) return;
  if (c.results == Results::Kept) {
    // Window A shows what the project holds, with the results of the same
    // run (of the models now shown).
    EXPECT_EQ(view->Data().m_FatigueReliability, Values(doc->FatMCRel));
    EXPECT_EQ(view->Data().m_RutReliability, Values(doc->RutMCRel));
    EXPECT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate));
    if (c.fatigue == Estimate::Stored && c.rutting == Estimate::Stored) EXPECT_EQ(Results(), shown);
    for (const std::string& row : Results()) EXPECT_FALSE(row.ends_with(":")) << row;
  } else {
    EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));
    for (const std::string& row : Results()) EXPECT_TRUE(row.ends_with(":")) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, StoredValuesByRouteTest,
    testing::Values(
        RouteCase{"FatiguePickedInTheDialog", Route::FatiguePickedInTheDialog, true, Estimate::Zero,
                  Estimate::Stored, Results::Kept},
        RouteCase{"RuttingPickedInTheDialog", Route::RuttingPickedInTheDialog, true, Estimate::Stored,
                  Estimate::Zero, Results::Kept},
        RouteCase{"BothPickedInOneOk", Route::BothPickedInOneOk, true, Estimate::Zero, Estimate::Zero,
                  Results::Kept},
        RouteCase{"DialogOkWithNothingChanged", Route::DialogOkWithNothingChanged, true, Estimate::Stored,
                  Estimate::Stored, Results::Kept},
        RouteCase{"CoefficientEditedInTheDialog", Route::CoefficientEditedInTheDialog, false, Estimate::Zero,
                  Estimate::Zero, Results::Cleared},
        RouteCase{"ModelAddedInTheDialog", Route::ModelAddedInTheDialog, false, Estimate::Zero, Estimate::Zero,
                  Results::Cleared},
        RouteCase{"WeekSteppedInTheClimateView", Route::WeekSteppedInTheClimateView, true, Estimate::Stored,
                  Estimate::Stored, Results::Kept},
        RouteCase{"WeekTypedInTheClimateView", Route::WeekTypedInTheClimateView, true, Estimate::Stored,
                  Estimate::Stored, Results::Kept},
        RouteCase{"WeeklySwitchedInTheClimateView", Route::WeeklySwitchedInTheClimateView, false, Estimate::Zero,
                  Estimate::Zero, Results::Cleared},
        // The output clears what it shows for the hint; the values stay.
        RouteCase{"WeekWrittenAsAClimateChange", Route::WeekWrittenAsAClimateChange, true, Estimate::Stored,
                  Estimate::Stored, Results::Cleared},
        RouteCase{"WeekWrittenAsAClimateChangeWithNoOutput", Route::WeekWrittenAsAClimateChangeWithNoOutput, true,
                  Estimate::Stored, Estimate::Stored, Results::NotLooked},
        RouteCase{"PsrAgeThenFinishedTraffic", Route::PsrAgeThenFinishedTraffic, true, Estimate::Stored,
                  Estimate::Stored, Results::Kept},
        RouteCase{"DesignLifeThenFinishedTraffic", Route::DesignLifeThenFinishedTraffic, false, Estimate::Zero,
                  Estimate::Zero, Results::Cleared},
        RouteCase{"StructureVisited", Route::StructureVisited, true, Estimate::Stored, Estimate::Stored,
                  Results::Kept}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
