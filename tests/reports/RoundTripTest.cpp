// A design reads the same after it is saved and opened again. Each design is
// built as its windows build it (the climate finished, the traffic
// finished, the mix dialog's OK, the structure refreshed and finished), then
// taken to Output, whose first update runs the real engine; the project is
// saved, read back as the program opens a file and taken to Output again.
// Everything a designer reads of it must be the same to the bit and the
// byte: the run's moduli, strains, damages and result texts, the rut-depth
// model's inputs and result, the reports, the selected axle's details, the
// structure's Advanced page, the FWD data dialog's structural number and
// AADT estimate, and the temperatures the tools opened from the output take.
// The output's first update reads the same as a Recalculate that follows
// it, to the bit, where the asphalt's temperature depths follow design
// thicknesses that differ from the mean ones.

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/DocChange.h"
#include "app/EsalAxle.h"
#include "app/LayrixDoc.h"
#include "app/ProgramModes.h"
#include "app/ProjectFile.h"
#include "inputs/Climate.h"
#include "inputs/ClimateDetails.h"
#include "inputs/ClimateLocation.h"
#include "inputs/EsalTraffic.h"
#include "inputs/PavementTempDepths.h"
#include "inputs/SpectrumPage.h"
#include "inputs/SpectrumTraffic.h"
#include "inputs/SpectrumTypes.h"
#include "output/BasicPage.h"
#include "platform/Services.h"
#include "reports/ReportFixtures.h"
#include "reports/ReportingOutput.h"
#include "structure/AdvancedStructure.h"
#include "structure/DefaultStructures.h"
#include "structure/DerivedLayerData.h"
#include "structure/FinishStructure.h"
#include "structure/MaterialCommands.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureEdits.h"
#include "tools/AadtEstimate.h"
#include "tools/DeflectionSimTable.h"
#include "tools/FwdProject.h"
#include "tools/HmaMix.h"
#include "tools/HmaMixProject.h"

namespace {

using namespace reportfixture;

// ---------------------------------------------------------------- building a design

// The climate view's refresh, then "Finished Climate" with the lengths it shows.
void FinishClimateAsTheViewDoes(LayrixDocData& d) {
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  const ClimateFinish finish = FinishClimate(d, shown.lengths);
  ASSERT_TRUE(finish.finished);
  EXPECT_TRUE(finish.messages.empty());
}

// The ESAL view's refresh, then "Finished Traffic" (which proposes the
// structure while the designer has built none).
void FinishEsalAsTheViewDoes(LayrixDocData& d) {
  RefreshEsalDerivedValues(d, TrafficStructuralNumber(d));
  FinishEsalTraffic(d);
  ASSERT_EQ(d.m_TrafficDone, 1);
}

// The load-spectrum view's refresh (with the default spectrum built), then
// "Finished Traffic".
void FinishSpectrumAsTheViewDoes(LayrixDocData& d) {
  SpectrumRefreshRequest request;
  request.rebuildDefaultSpectrum = true;
  request.advancedPageReady = true;
  request.structuralNumber = TrafficStructuralNumber(d);
  RefreshLoadSpectrum(d, request);
  const FinishTrafficResult finish = FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d));
  ASSERT_EQ(finish.outcome, FinishTrafficOutcome::Finished) << finish.message;
}

// The structure view's refresh, then "Finished Structure", pressed again
// while it turns a page to values it asks to be looked at.
void FinishStructureAsTheViewDoes(LayrixDocData& d) {
  StructureRefresh refresh = RefreshStructure(d, {});
  ASSERT_FALSE(refresh.openTopLifts);
  int page = d.StrucMode;
  std::string said;
  for (int press = 0; press < 3; ++press) {
    const FinishCheck check = FinishStructure(d, refresh.rows, page);
    if (check.done) return;
    for (const std::string& message : check.messages) said += "\n" + message;
    page = check.page;
    RefreshRequest again;
    again.previousLastLayer = d.HMALayers;
    refresh = RefreshStructure(d, again);
  }
  FAIL() << "the structure is not finished:" << said;
}

// The HMA mix dialog of the top layer opened from the structure view: two
// lifts, 2.5 and 2.0 in., then OK.
void TwoLiftsThroughTheMixDialog(LayrixDocData& d) {
  HmaLayer h = HmaLayerFromProject(d, 0, "design");
  RecomputeLifts(h);
  ASSERT_TRUE(LiftsOffered(h));
  SetLiftCount(h, 2);
  h.lifts[0].thickness = 2.5;
  h.lifts[1].thickness = 2.0;
  RecomputeLifts(h);
  ASSERT_EQ(AcceptHmaLayer(h), "");
  ASSERT_TRUE(h.binderAccepted);
  StoreHmaLayer(d, 0, h);
}

// The Basic page's subtype column, row by row, as a designer fills it in:
// the asphalt's binder PG58-34 in its HMA mix dialog (OK), a Class 5 base,
// a Class 4 subbase and Clay Loam soils from the subtype menus; the view
// refreshes after each. Nothing is asked on the way.
void ChooseSubtypes(LayrixDocData& d) {
  MessageRecorder boxes;
  const platform::ScopedService<platform::IMessageBox> answered(boxes);
  RefreshStructure(d, {});
  for (int row = 0; row <= d.HMALayers; ++row) {
    const SubtypeClick click = ClickSubtype(d, row);
    if (click.kind == SubtypeClick::HmaMix) {
      HmaLayer h = HmaLayerFromProject(d, click.layer, "design");
      RecomputeLifts(h);
      ChooseBinderGrade(h, 0, kDefaultBinder);
      ASSERT_EQ(AcceptHmaLayer(h), "");
      ASSERT_TRUE(h.binderAccepted);
      StoreHmaLayer(d, click.layer, h);
    } else if (click.kind == SubtypeClick::Menu) {
      const int command = click.menu == kSoilMenu ? 32820 : click.menu == kAggSbMenu ? 32788 : 32789;
      ASSERT_EQ(ApplyMaterialCommand(d, click.layer, command).kind, MaterialOutcome::Written) << row;
    }
    RefreshStructure(d, {});
  }
  EXPECT_TRUE(boxes.Satisfied());
}

void Research(LayrixDocData& d) { ApplyProgramMode(d, ProgramMode::Research); }

// The default map point's climate and the new project's ESALs on the standard axle.
void EsalDesign(LayrixDocData& d) {
  FinishClimateAsTheViewDoes(d);
  FinishEsalAsTheViewDoes(d);
  ChooseSubtypes(d);
}

void StandardAxle(LayrixDocData& d) {
  EsalDesign(d);
  FinishStructureAsTheViewDoes(d);
}

// Research mode: the ESAL view's Custom Axle, its Dual Tandem picked in the picture.
void CustomDualTandem(LayrixDocData& d) {
  Research(d);
  FinishClimateAsTheViewDoes(d);
  SetEsalLoadMode(d, 1);
  SetEsalPictureCell(d, kDualTandem + 1);
  FinishEsalAsTheViewDoes(d);
  ChooseSubtypes(d);
  FinishStructureAsTheViewDoes(d);
}

// The load spectrum at the Basic level: traffic type 3 (Rural Highway) and
// the first-year design-lane traffic; the Basic page's first default
// structure.
void SpectrumBasic(LayrixDocData& d) {
  FinishClimateAsTheViewDoes(d);
  TrafficKindField{}.Set(d, 1);
  ChooseBasicTrafficType(d, 3);
  StoreFirstYearTraffic(d, 1500);
  FinishSpectrumAsTheViewDoes(d);
  ApplyStructureTemplate(d, 0);
  ChooseSubtypes(d);
  FinishStructureAsTheViewDoes(d);
}

// Research mode: the load spectrum at the Advanced level, Dual Tire axles
// of 10 and 18 kips and Dual Tandem axles of 32 kips typed into the grid;
// the Basic page's second default structure (with a subbase).
void SpectrumAdvanced(LayrixDocData& d) {
  Research(d);
  FinishClimateAsTheViewDoes(d);
  TrafficKindField{}.Set(d, 1);
  d.SpecMode = kAdvancedLevel;
  d.SpecTrafficType = kCustomTrafficType;
  ToggleAxleType(d, AxleType::DualTire);
  StoreSpectrumCount(d, AxleType::DualTire, 4, 60000);
  StoreSpectrumCount(d, AxleType::DualTire, 8, 20000);
  ToggleAxleType(d, AxleType::DualTandem);
  StoreSpectrumCount(d, AxleType::DualTandem, 15, 15000);
  FinishSpectrumAsTheViewDoes(d);
  ApplyStructureTemplate(d, 1);
  ChooseSubtypes(d);
  FinishStructureAsTheViewDoes(d);
}

// The structure view's edits of asphalt layer `layer`: its type HMA (below
// the top layer), its thickness and its thickness COV typed.
void AsphaltLayer(LayrixDocData& d, int layer, double thickness, double cov) {
  if (layer > 0) ChooseLayerType(d, layer, LayerType::Hma);
  ASSERT_EQ(EditLayerThickness(d, layer, thickness, ThicknessView::Thickness).message, "");
  ASSERT_EQ(EditLayerThickness(d, layer, cov, ThicknessView::Cov).message, "");
}

// The pavement temperature dialog's depths: every layer's at `fraction` of
// its thickness below its top, or one depth for all at that fraction of
// the asphalt, then OK.
void TemperatureDepths(LayrixDocData& d, double fraction, bool oneForAll) {
  PavementDepths p = PavementDepthsOf(d);
  p.sameDepth = oneForAll;
  for (int i = 0; i < 4; ++i) {
    p.fraction[i] = fraction;
    p.constant[i] = false;
  }
  ASSERT_TRUE(UpdatePavementDepths(p).empty());
  TakeBackPavementDepths(d, p);
}

// The new project's ESALs over asphalt of two layers, 2.0 and 3.0 in. with
// a thickness COV of 10 %, on the proposed engineered soil (12 in., COV
// 15 %).
void TwoAsphaltLayers(LayrixDocData& d) {
  EsalDesign(d);
  AsphaltLayer(d, 0, 2.0, 10);
  AsphaltLayer(d, 1, 3.0, 10);
}

// Finished so: the temperature depths at the top of each layer (a new
// project's), taken at the design thicknesses.
void TwoAsphaltLayersWithCov(LayrixDocData& d) {
  TwoAsphaltLayers(d);
  ChooseSubtypes(d);
  FinishStructureAsTheViewDoes(d);
}

void TwoAsphaltLayersWeekly(LayrixDocData& d) {
  TwoAsphaltLayersWithCov(d);
  d.m_WeeklyHMA = 1;  // the Basic page's "Weekly Output"
}

// Three asphalt layers (2.0, 3.0 and 2.5 in., COV 10 %) over the soil, each
// temperature taken half way down its layer.
void ThreeAsphaltLayersAtHalfDepth(LayrixDocData& d) {
  TwoAsphaltLayers(d);
  AsphaltLayer(d, 2, 2.5, 10);
  ChooseSubtypes(d);
  TemperatureDepths(d, 0.5, false);
  FinishStructureAsTheViewDoes(d);
}

// The two asphalt layers with one temperature depth for all: half the
// asphalt's thickness.
void OneDepthForAllAsphalt(LayrixDocData& d) {
  TwoAsphaltLayers(d);
  ChooseSubtypes(d);
  TemperatureDepths(d, 0.5, true);
  FinishStructureAsTheViewDoes(d);
}

// The Basic page's fourth default structure: new asphalt over old asphalt
// (4 in. each, the default thickness COVs 5 and 8 %), each temperature taken
// a third of the way down its layer, weekly output (a seasonal run takes
// no asphalt temperature at these depths, and the rut-depth model's E_AC
// rounds to the same 4 digits at both).
void NewOverOldAsphalt(LayrixDocData& d) {
  EsalDesign(d);
  ApplyStructureTemplate(d, 3);
  ChooseSubtypes(d);
  TemperatureDepths(d, 1.0 / 3, false);
  FinishStructureAsTheViewDoes(d);
  d.m_WeeklyHMA = 1;
}

void TwoHmaLifts(LayrixDocData& d) {
  EsalDesign(d);
  TwoLiftsThroughTheMixDialog(d);
  FinishStructureAsTheViewDoes(d);
}

void IntermediateLevel(LayrixDocData& d) {
  EsalDesign(d);
  ASSERT_EQ(SetStructureDesignLevel(d, 1), "");
  FinishStructureAsTheViewDoes(d);
  EXPECT_EQ(d.StrucMode, 1);
}

// The Advanced level with the Basic level's moduli and the calculated HMA
// moduli imported into it.
void AdvancedLevel(LayrixDocData& d) {
  EsalDesign(d);
  ASSERT_EQ(SetStructureDesignLevel(d, 2), "");
  RefreshStructure(d, {});
  ASSERT_EQ(ImportIntoAdvanced(d, AdvancedImport::BasicLayers), "");
  ASSERT_EQ(ImportIntoAdvanced(d, AdvancedImport::CalculatedHma), "");
  FinishStructureAsTheViewDoes(d);
  EXPECT_EQ(d.StrucMode, 2);
}

// Research mode: a user-defined climate whose pavement temperatures are typed
// on the Details page.
void TypedPavementTemperatures(LayrixDocData& d) {
  Research(d);
  ASSERT_TRUE(SelectUserDefined(d));
  ChooseTemperatureInput(d, 0);
  const double typed[5] = {52, 18, 35, 61, 84};
  for (int s = 0; s < 5; ++s) ASSERT_EQ(EditSeasonTemperature(d, s, /*pavement=*/true, typed[s]), "");
  EsalDesign(d);
  FinishStructureAsTheViewDoes(d);
}

// ---------------------------------------------------------------- what a designer reads

// The output view of one project with the real engine, its reports written
// on the same date into `folder`.
struct OutputSession : ReportingOutput {
  OutputSession(LayrixDocData& d, const TempFolder& folder)
      : ReportingOutput(d, "/projects/design.lrx"), folder_(folder) {}

  // A save button of the Basic page: the design summary (choice 0) or the
  // damage details (1), as text.
  std::string Save(int outputChoice) {
    view.m_nActivePage = 1;
    view.m_nOutputChoice = view.basic.m_nOutputChoice = outputChoice;
    doc.m_ExportFileName[0] = "design.txt";
    doc.m_ExportFileExt[0] = "txt";
    doc.m_ExportPathName[0] = folder_ / "design.txt";
    view.req.m_bBasicSave = 1;
    EXPECT_TRUE(update.Update(doc));
    return ReadFile(folder_ / "design.txt");
  }
  // Research mode: the selected axle's responses shown, an axle picked (its
  // simulation runs), then its details saved.
  std::string SelectedAxleDetails() {
    doc.m_ResultView = BasicPlotKind::Responses;
    view.req.m_bAxleRequest = 1;
    EXPECT_TRUE(update.Update(doc));
    view.m_nOutputChoice = view.basic.m_nOutputChoice = OutputChoice::SelectedAxle;
    doc.m_ExportFileName[1] = "design_Ax0_Loc1.txt";
    doc.m_ExportFileExt[1] = "txt";
    doc.m_ExportPathName[1] = folder_ / "design_Ax0_Loc1.txt";
    view.req.m_bWriteAxleDetails = 1;
    EXPECT_TRUE(update.Update(doc));
    EXPECT_TRUE(view.basic.m_bAxleReportWritten);
    return ReadFile(folder_ / "design_Ax0_Loc1.txt");
  }

 private:
  const TempFolder& folder_;
};

struct Reading {
  std::unique_ptr<OutputWork> work;  // after the first update
  std::string shownResult[2];        // the fatigue and rutting result boxes
  std::string lifeSummary, damageReport, axleDetails;
  StructureRefresh page[5];  // the structure view's refresh, by parameter shown
  double fwdStructuralNumber = 0;
  std::string fwdAadt;
  DeflSimData fwdSimulation;  // the batch page's "FWD Simulation"
  HmaLayer outputMix;         // the HMA mix dialog from the output's thickness spin
};

// The AADT "Est. AADT" gives for 14,600 first-year ESALs of traffic type 3
// on the FWD data dialog's structural number.
std::string FirstYearAadt(const FwdDialogData& data) {
  AadtEstimate e = AadtEstimateOf(data.traffic, data.structuralNumber);
  e.esalMode = 1;
  e.trafficType = 3;
  e.firstYearEsals = e.firstYearCount = 14600;
  RecalcAadt(e);
  return AadtText(e.aadt);
}

// What the designer reads of `doc`, right after the output's first update
// (`session` has run it). The dialogs and the structure view run on copies.
Reading Read(OutputSession& session, bool research) {
  Reading r;
  r.work = std::make_unique<OutputWork>(session.work);
  r.shownResult[0] = ShownResultText(session.work, true);
  r.shownResult[1] = ShownResultText(session.work, false);
  LayrixDocData& doc = session.doc;

  const LayrixDocData shown = doc;
  for (int parameter = 0; parameter < 5; ++parameter) {
    LayrixDocData copy = shown;
    ShowSeasonalParameter(copy, parameter);
    r.page[parameter] = RefreshStructure(copy, {});
  }
  LayrixDocData fwd = shown;
  const FwdDialogData data = PrepareFwdDialog(fwd);
  r.fwdStructuralNumber = data.structuralNumber;
  r.fwdAadt = FirstYearAadt(data);
  r.fwdSimulation = PrepareDeflSim(shown, DeflSimMode::FwdBatch);
  r.outputMix = HmaLayerFromProject(shown, 0, "design");

  r.lifeSummary = session.Save(OutputChoice::DesignSummary);
  r.damageReport = session.Save(OutputChoice::DamageDetails);
  if (research) r.axleDetails = session.SelectedAxleDetails();
  EXPECT_TRUE(session.services.messages.Satisfied());
  // Something to compare: results shown, reports written, a structural number.
  EXPECT_NE(r.shownResult[0], "");
  EXPECT_GT(r.work->m_dKimAllowedTraffic, 0);
  EXPECT_NE(r.lifeSummary, "");
  EXPECT_NE(r.damageReport, "");
  EXPECT_NE(r.axleDetails.empty(), research);
  EXPECT_GT(r.fwdStructuralNumber, 0);
  return r;
}

// ---------------------------------------------------------------- comparisons

template <std::size_t R, std::size_t C>
std::span<const double> Flat(const double (&a)[R][C]) {
  return {&a[0][0], R * C};
}

std::string Exact(double v) {
  std::ostringstream out;
  out << std::setprecision(17) << v;
  return out.str();
}

// The two readings compared.
struct Moments {
  const char* before;
  const char* after;
};
constexpr Moments kSavedAndReopened{"before saving", "after reopening"};
constexpr Moments kFirstAndRecalculated{"on the first update", "after Recalculate"};

// Doubles equal to the bit; the first that differs is named.
void ExpectSameBits(const std::string& what, std::span<const double> before, std::span<const double> after,
                    const Moments& m = kSavedAndReopened) {
  ASSERT_EQ(before.size(), after.size()) << what;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (std::bit_cast<std::uint64_t>(before[i]) != std::bit_cast<std::uint64_t>(after[i])) {
      ADD_FAILURE() << what << "[" << i << "]: " << Exact(before[i]) << " " << m.before << ", " << Exact(after[i])
                    << " " << m.after;
      return;
    }
}
void ExpectSameBits(const std::string& what, double before, double after, const Moments& m = kSavedAndReopened) {
  ExpectSameBits(what, std::span<const double>(&before, 1), std::span<const double>(&after, 1), m);
}

// Texts equal to the byte; the line where they part is shown.
void ExpectSameText(const std::string& what, const std::string& before, const std::string& after) {
  if (before == after) return;
  std::size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  const std::size_t newline = at == 0 ? std::string::npos : before.rfind('\n', at - 1);
  const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
  const auto line = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  ADD_FAILURE() << what << " differs at byte " << at << ":\n  before saving:   \"" << line(before)
                << "\"\n  after reopening: \"" << line(after) << "\"";
}

// The asphalt's temperature depths the run took, its strains of every
// season and step, and its damages.
void ExpectSameDepthsStrainsAndDamages(const OutputWork& b, const OutputWork& a, const Moments& m) {
  ExpectSameBits("temperature depths", b.m_dTempDepth, a.m_dTempDepth, m);
  ExpectSameBits("season strains", Flat(b.m_dSeasonStrain), Flat(a.m_dSeasonStrain), m);
  ExpectSameBits("step strains", Flat(b.m_dStepStrain), Flat(a.m_dStepStrain), m);
  ExpectSameBits("fatigue damage totals", b.m_dFatigueTotal, a.m_dFatigueTotal, m);
  ExpectSameBits("rutting damage totals", b.m_dRutTotal, a.m_dRutTotal, m);
  ExpectSameBits("fatigue damage results", b.m_dFatigueDamageResult, a.m_dFatigueDamageResult, m);
  ExpectSameBits("rutting damage results", b.m_dRutDamageResult, a.m_dRutDamageResult, m);
}

void ExpectSameRun(const OutputWork& b, const OutputWork& a) {
  ExpectSameBits("season moduli", Flat(b.m_dSeasonE), Flat(a.m_dSeasonE));
  ExpectSameBits("design moduli", Flat(b.m_dDesignE), Flat(a.m_dDesignE));
  ExpectSameBits("step asphalt moduli", Flat(b.m_dStepHmaE), Flat(a.m_dStepHmaE));
  ExpectSameBits("step asphalt design moduli", Flat(b.m_dStepHmaDesignE), Flat(a.m_dStepHmaDesignE));
  ExpectSameDepthsStrainsAndDamages(b, a, kSavedAndReopened);
  EXPECT_EQ(b.m_strFatigueResult, a.m_strFatigueResult);
  EXPECT_EQ(b.m_strRutResult, a.m_strRutResult);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(b.m_strTableRowLabel[row], a.m_strTableRowLabel[row]);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(b.m_strTable[row][s], a.m_strTable[row][s]) << "results table " << row << ", " << s;
  }
}

// The rut-depth model: T, E_AC, H_AC, the viscosity, the subgrade's modulus,
// the rut depth and coefficients, then its repetitions and result.
void ExpectSameRutDepthModel(const OutputWork& b, const OutputWork& a, const Moments& m = kSavedAndReopened) {
  ExpectSameBits("rut-depth T", b.m_dAnalysisTemp, a.m_dAnalysisTemp, m);
  ExpectSameBits("rut-depth E_AC", b.m_dGoverningE, a.m_dGoverningE, m);
  ExpectSameBits("rut-depth H_AC", b.m_dEquivThickness, a.m_dEquivThickness, m);
  ExpectSameBits("rut-depth KV", b.m_dKimKV, a.m_dKimKV, m);
  ExpectSameBits("rut-depth E_SG", b.m_dKimESG, a.m_dKimESG, m);
  ExpectSameBits("rut depth at failure", b.m_dKimRutDepth, a.m_dKimRutDepth, m);
  ExpectSameBits("rut-depth coefficients", b.m_KimRutCoefs, a.m_KimRutCoefs, m);
  ExpectSameBits("rut-depth structure", b.m_dStructureH, a.m_dStructureH, m);
  ExpectSameBits("rut-depth allowed traffic", b.m_dKimAllowedTraffic, a.m_dKimAllowedTraffic, m);
  ExpectSameBits("rut-depth result", b.m_dKimResult, a.m_dKimResult, m);
  EXPECT_EQ(b.m_strKimPrefix, a.m_strKimPrefix);
}

const char* const kParameterNames[5] = {"moduli", "Poisson's ratios", "multipliers", "modulus COVs",
                                        "design moduli"};

void ExpectSameStructurePage(const StructureRefresh (&b)[5], const StructureRefresh (&a)[5]) {
  for (int p = 0; p < 5; ++p)
    ExpectSameBits(std::string("Advanced page ") + kParameterNames[p], Flat(b[p].seasonTable), Flat(a[p].seasonTable));
  EXPECT_EQ(b[0].structuralNumber, a[0].structuralNumber);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(b[0].weekNumber[s], a[0].weekNumber[s]) << "week shown, season " << s;
}

// The temperatures of the tools opened from the output.
void ExpectSameToolTemperatures(const Reading& b, const Reading& a) {
  ExpectSameBits("FWD simulation HMA temperatures", Flat(b.fwdSimulation.hmaTempBySeason),
                 Flat(a.fwdSimulation.hmaTempBySeason));
  ExpectSameBits("mix dialog air temperatures", b.outputMix.seasonAirTemp, a.outputMix.seasonAirTemp);
  ExpectSameBits("mix dialog lift temperatures", Flat(b.outputMix.liftTemp), Flat(a.outputMix.liftTemp));
  for (int k = 0; k < kHmaLifts; ++k)
    ExpectSameBits("mix dialog temperature depth of lift " + std::to_string(k + 1), b.outputMix.lifts[k].tempDepth,
                   a.outputMix.lifts[k].tempDepth);
}

// ---------------------------------------------------------------- the round trip

struct Design {
  const char* name;
  bool research;  // the selected axle is a research-mode view
  void (*build)(LayrixDocData&);
  // No aggregate base the allowable-stress check can test: the output's
  // first update asks whether to silence its warnings (answered Yes).
  bool noTestableBase = false;
};

// The question of an output opened on a design without a testable base,
// answered Yes.
void AnswerTheAllowableStressQuestion(const Design& design, OutputSession& session) {
  if (design.noTestableBase) session.services.messages.Expect(kAllowableStressQuestion, platform::MbAnswer::Yes);
}

const Design kDesigns[] = {
    {"ESAL standard axle", false, StandardAxle},
    {"ESAL custom Dual Tandem", true, CustomDualTandem},
    {"load spectrum Basic", false, SpectrumBasic},
    {"load spectrum Advanced", true, SpectrumAdvanced},
    {"two HMA lifts through the mix dialog", false, TwoHmaLifts},
    {"Intermediate level", false, IntermediateLevel},
    {"Advanced level", false, AdvancedLevel},
    {"user climate with typed pavement temperatures", true, TypedPavementTemperatures},
    {"two asphalt layers with a thickness COV", false, TwoAsphaltLayersWithCov, true},
};

void PrintTo(const Design& design, std::ostream* out) { *out << design.name; }

class RoundTrip : public ::testing::TestWithParam<Design> {
 protected:
  FixedClock clock_{TestMoment()};
  platform::ScopedService<platform::IClock> clockInstalled_{clock_};
  MessageRecorder boxes_;
  platform::ScopedService<platform::IMessageBox> boxesInstalled_{boxes_};
};

TEST_P(RoundTrip, ADesignReadsTheSameAfterItIsSavedAndReopened) {
  const Design& design = GetParam();
  TempFolder folder;
  const std::string path = (folder.Path() / "design.lrx").string();

  auto built = std::make_unique<LayrixDocData>();
  design.build(*built);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(built->m_ClimateDone, 1);
  ASSERT_EQ(built->m_TrafficDone, 1);
  ASSERT_EQ(built->m_StructureDone, 1);

  auto first = std::make_unique<OutputSession>(*built, folder);
  AnswerTheAllowableStressQuestion(design, *first);
  first->Open();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, *built, error)) << error;
  const Reading before = Read(*first, design.research);

  auto reopened = std::make_unique<CLayrixDoc>(&RestoreUnstoredMembers);
  ASSERT_TRUE(reopened->OnOpenDocument(path, error)) << error;
  for (const platform::MessageRequest& box : boxes_.Log()) ADD_FAILURE() << "the opening said: " << box.text;
  auto second = std::make_unique<OutputSession>(*reopened, folder);
  AnswerTheAllowableStressQuestion(design, *second);
  second->Open();
  const Reading after = Read(*second, design.research);

  ExpectSameRun(*before.work, *after.work);
  for (int k : {0, 1}) EXPECT_EQ(before.shownResult[k], after.shownResult[k]) << (k ? "rutting" : "fatigue");
  ExpectSameRutDepthModel(*before.work, *after.work);
  ExpectSameText("life summary", before.lifeSummary, after.lifeSummary);
  ExpectSameText("damage report", before.damageReport, after.damageReport);
  ExpectSameText("selected axle details", before.axleDetails, after.axleDetails);
  ExpectSameStructurePage(before.page, after.page);
  ExpectSameBits("FWD dialog structural number", before.fwdStructuralNumber, after.fwdStructuralNumber);
  EXPECT_EQ(before.fwdAadt, after.fwdAadt) << "FWD dialog AADT estimate";
  ExpectSameToolTemperatures(before, after);
}

std::string TestName(const ::testing::TestParamInfo<Design>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Designs, RoundTrip, ::testing::ValuesIn(kDesigns), TestName);

// ---------------------------------------------------------------- the first update and Recalculate

using FirstUpdate = RoundTrip;

// Opened, the output runs at the temperature depths that every later update
// runs at: the design thicknesses' (here not the mean ones the structure
// view leaves the depths at). Recalculate on the same inputs then gives the
// same run to the bit, and leaves the project's depths as the first update
// left them.
TEST_P(FirstUpdate, ReadsWhatRecalculateThenGives) {
  const Design& design = GetParam();
  TempFolder folder;
  LayrixDocData doc;
  design.build(doc);
  ASSERT_FALSE(HasFailure());
  OutputSession session(doc, folder);
  AnswerTheAllowableStressQuestion(design, session);
  session.Open();
  const auto first = std::make_unique<OutputWork>(session.work);
  const std::vector<double> depths(std::begin(doc.zT), std::end(doc.zT));
  ASSERT_TRUE(session.update.Recalculate(doc));
  EXPECT_TRUE(session.services.messages.Satisfied());
  const OutputWork& again = session.work;
  const Moments& m = kFirstAndRecalculated;
  ExpectSameDepthsStrainsAndDamages(*first, again, m);
  ExpectSameBits("rut-depth E_AC", first->m_dGoverningE, again.m_dGoverningE, m);
  ExpectSameBits("rut-depth allowed traffic", first->m_dKimAllowedTraffic, again.m_dKimAllowedTraffic, m);
  ExpectSameBits("the project's temperature depths", depths, doc.zT, m);
}

const Design kDepthDesigns[] = {
    {"two asphalt layers with a thickness COV", false, TwoAsphaltLayersWithCov, true},
    {"the same with weekly output", false, TwoAsphaltLayersWeekly, true},
    {"three asphalt layers at half depth", false, ThreeAsphaltLayersAtHalfDepth, true},
    {"one depth for all asphalt", false, OneDepthForAllAsphalt, true},
    {"new over old asphalt", false, NewOverOldAsphalt},
};

INSTANTIATE_TEST_SUITE_P(Designs, FirstUpdate, ::testing::ValuesIn(kDepthDesigns), TestName);

// The two asphalt layers' figures: the depths at the tops of the second
// asphalt layer and of the layer below it at the design thicknesses (1.895
// and 4.738 in.; the structure view leaves them at 2 and 5), where the
// rut-depth model takes E_AC 439,300 psi and allows 587,600 repetitions,
// and the weekly run's Summer strain at the bottom of the asphalt.
using FirstUpdateFigures = RoundTrip;
TEST_F(FirstUpdateFigures, TwoAsphaltLayersWithAThicknessCov) {
  TempFolder folder;
  LayrixDocData doc;
  TwoAsphaltLayersWeekly(doc);
  ASSERT_FALSE(HasFailure());
  OutputSession session(doc, folder);
  AnswerTheAllowableStressQuestion(kDepthDesigns[1], session);
  session.Open();
  const OutputWork& w = session.work;
  EXPECT_NEAR(w.m_dTempDepth[1], 1.895, 5e-4);
  EXPECT_NEAR(w.m_dTempDepth[2], 4.738, 5e-4);
  EXPECT_EQ(w.m_dGoverningE, 439300);
  EXPECT_EQ(w.m_dKimAllowedTraffic, 587600);
  EXPECT_NEAR(w.m_dSeasonStrain[4][1], -859.50, 5e-3);
}

}  // namespace
