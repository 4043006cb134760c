/*
 * Edits the modulus and related parameters of up to five layers over five seasons, at one of three
 * design levels. Refresh keeps the view's data in m_Data, copies it to the exchanged members and
 * sets the controls from it; m_Data stays the record of what the project last showed, while the
 * members may hold unsaved input. A handler reads the controls into the members, applies one
 * project change and lets the resulting refresh redraw the page. When the project ends up
 * unchanged no refresh is relied on, and ShowProject restores the controls instead.
 */
#include "structure/ui/StrucPPage3.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/LayrixDoc.h"
#include "inputs/ClimateSeasons.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "output/OutputLoad.h"
#include "platform/MessageBox.h"
#include "structure/LayerPropertyChecks.h"
#include "structure/ui/PavementTempDialog.h"
#include "structure/ui/StrucView.h"
#include "tools/ui/AggregateMoisture.h"
#include "tools/ui/DeflectionSimRuns.h"

namespace {

using Ids = dlg::AdvancedStructure;

// The table's cells [season][layer]: Fall, Winter, Early Spring, Late
// Spring, Summer; layers from the top.
constexpr int kCells[5][5] = {
    {Ids::kFall1, Ids::kFall2, Ids::kFall3, Ids::kFall4, Ids::kFall5},
    {Ids::kWinter1, Ids::kWinter2, Ids::kWinter3, Ids::kWinter4, Ids::kWinter5},
    {Ids::kEarlySpring1, Ids::kEarlySpring2, Ids::kEarlySpring3, Ids::kEarlySpring4, Ids::kEarlySpring5},
    {Ids::kLateSpring1, Ids::kLateSpring2, Ids::kLateSpring3, Ids::kLateSpring4, Ids::kLateSpring5},
    {Ids::kSummer1, Ids::kSummer2, Ids::kSummer3, Ids::kSummer4, Ids::kSummer5}};
constexpr int kLayerNumbers[5] = {Ids::kLayerNumber1, Ids::kLayerNumber2, Ids::kLayerNumber3, Ids::kLayerNumber4,
                                  Ids::kLayerNumber5};
constexpr int kDistributions[5] = {Ids::kDistribution1, Ids::kDistribution2, Ids::kDistribution3,
                                   Ids::kDistribution4, Ids::kDistribution5};
// The week tables use the season order of kCells, as one season index addresses the cells, the
// week edit and both of its arrows.
constexpr int kWeekEdits[5] = {Ids::kFallWeek, Ids::kWinterWeek, Ids::kEarlySpringWeek, Ids::kLateSpringWeek,
                               Ids::kSummerWeek};
constexpr int kWeekDown[5] = {Ids::kFallWeekDown, Ids::kWinterWeekDown, Ids::kEarlySpringWeekDown,
                              Ids::kLateSpringWeekDown, Ids::kSummerWeekDown};
constexpr int kWeekUp[5] = {Ids::kFallWeekUp, Ids::kWinterWeekUp, Ids::kEarlySpringWeekUp, Ids::kLateSpringWeekUp,
                            Ids::kSummerWeekUp};
// The position is the level number: 0 basic, 1 intermediate, 2 advanced. The handlers compare the
// level with 2 for the advanced one.
constexpr int kLevelRadios[3] = {Ids::kBasicLevel, Ids::kIntermediateLevel, Ids::kAdvancedLevel};
constexpr int kParameterRadios[5] = {Ids::kDesignModulus, Ids::kPoissonRatio, Ids::kMultipliers, Ids::kModulusCov,
                                     Ids::kAdjusted};
constexpr int kTestConditions[4] = {Ids::kAggregateConditionLabel, Ids::kAggregateCondition,
                                    Ids::kSoilConditionLabel, Ids::kSoilCondition};
constexpr int kImports[3] = {Ids::kImportHma, Ids::kImportBasic, Ids::kImportIntermediate};
constexpr int kResearchButtons[5] = {Ids::kViewDamageEquations, Ids::kViewPavementTemp, Ids::kSimulateFwd,
                                     Ids::kSimulateLwd, Ids::kInputMoisture};

}  // namespace

CStrucPPage3::CStrucPPage3() : LayrixPage(Ids::kTemplate, "Advanced") {
  using platform::Notification;
  for (int id : kLevelRadios) OnClicked(id, [this] { OnLevel(); });
  for (int id : kParameterRadios) OnClicked(id, [this] { OnParameter(); });
  // Season and layer are captured by value, so one handler serves all 25 cells and knows which one
  // was left.
  for (int s = 0; s < 5; ++s) {
    for (int layer = 0; layer < 5; ++layer)
      OnNotify(kCells[s][layer], Notification::KillFocus, [this, s, layer] { OnCellLeft(s, layer); });
    OnNotify(kWeekEdits[s], Notification::KillFocus, [this, s] { OnWeekLeft(s); });
    OnClicked(kWeekDown[s], [this, s] { OnWeekStep(s, -1); });
    OnClicked(kWeekUp[s], [this, s] { OnWeekStep(s, +1); });
  }
  for (int layer = 0; layer < 5; ++layer)
    OnNotify(kDistributions[layer], Notification::SelChange, [this, layer] { OnDistribution(layer); });
  OnClicked(Ids::kImportHma, [this] { OnImport(AdvancedImport::CalculatedHma); });
  OnClicked(Ids::kImportBasic, [this] { OnImport(AdvancedImport::BasicLayers); });
  OnClicked(Ids::kImportIntermediate, [this] { OnImport(AdvancedImport::IntermediateLayers); });
  OnClicked(Ids::kWeekly, [this] { OnWeekly(); });
  OnClicked(Ids::kViewDamageEquations, [this] { OnViewDamageEquations(); });
  OnClicked(Ids::kViewPavementTemp, [this] { OnViewPavementTempEquation(); });
  OnClicked(Ids::kSimulateFwd, [this] { OnSimulateFWD(); });
  OnClicked(Ids::kSimulateLwd, [this] { OnSimulateLWD(); });
  OnClicked(Ids::kInputMoisture, [this] { OnInputMoistureCharacteristics(); });
}

bool CStrucPPage3::OnInitDialog() {
  LayrixPage::OnInitDialog();
  // Data may have arrived before the controls existed, when Refresh could only store it, so
  // visibility is worked out once more here.
  UpdateControls();
  return true;
}

// Every exchange covers the whole page. A handler that reads the controls therefore overwrites all
// these members, and one that needs an old value must save it first.
void CStrucPPage3::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kBasicLevel, m_nLevel);
  dx.Check(Ids::kWeekly, m_bWeekly);
  dx.Radio(Ids::kDesignModulus, m_nParameter);
  dx.Text(Ids::kUnitLabel, m_strUnitLabel);
  dx.Text(Ids::kStructuralNumber, m_strStructuralNumber);
  for (int s = 0; s < 5; ++s)
    for (int layer = 0; layer < 5; ++layer) dx.Text(kCells[s][layer], m_dValue[s][layer]);
  for (int s = 0; s < 5; ++s) dx.Text(kWeekEdits[s], m_nWeek[s]);
  dx.Text(Ids::kAggregateCondition, m_strAggCondition);
  dx.Text(Ids::kSoilCondition, m_strSoilCondition);
}

void CStrucPPage3::Refresh(const AdvancedPageData& data) {
  // Kept even while the page has no controls. ShowProject may pass m_Data itself, in which case
  // this assignment changes nothing and the call simply undoes unsaved input.
  m_Data = data;
  TakeData();
  if (!IsCreated()) return;
  UpdateData(false);
  UpdateControls();
}

// Overwrites the exchanged members, so anything typed but not stored is dropped.
void CStrucPPage3::TakeData() {
  m_nLevel = m_Data.level;
  m_nParameter = m_Data.parameter;
  m_bWeekly = m_Data.weekly ? 1 : 0;
  for (int s = 0; s < 5; ++s) {
    for (int layer = 0; layer < 5; ++layer) m_dValue[s][layer] = m_Data.value[s][layer];
    m_nWeek[s] = m_Data.week[s];
  }
  m_strUnitLabel = m_Data.unitLabel;
  m_strAggCondition = m_Data.aggregateCondition;
  m_strSoilCondition = m_Data.soilCondition;
  m_strStructuralNumber = m_Data.structuralNumber;
}

void CStrucPPage3::UpdateControls() {
  if (!IsCreated()) return;
  // Visibility follows from m_Data alone and not from the members, so a choice the project has not
  // accepted cannot alter which controls show.
  const AdvancedPageControls c = AdvancedControlsOf(m_Data);
  for (int id : kImports) ShowControl(id, c.imports);
  for (int id : kTestConditions) ShowControl(id, c.testConditions);
  ShowControl(Ids::kMultipliersNote, c.multipliersNote);
  ShowControl(Ids::kDistributionGroup, c.distributionGroup);
  for (int layer = 0; layer < 5; ++layer) {
    ShowControl(kLayerNumbers[layer], c.row[layer]);
    ShowControl(kDistributions[layer], c.combo[layer]);
    EnableControl(kDistributions[layer], c.comboEnabled[layer]);
    for (int s = 0; s < 5; ++s) {
      ShowControl(kCells[s][layer], c.cell[s][layer]);
      EnableControl(kCells[s][layer], c.cellsEnabled);
    }
  }
  ShowControl(Ids::kWeekLabel, c.weeks);
  for (int s = 0; s < 5; ++s) {
    for (int id : {kWeekEdits[s], kWeekDown[s], kWeekUp[s]}) ShowControl(id, c.weeks);
    EnableControl(kWeekDown[s], c.weekDown[s]);
    EnableControl(kWeekUp[s], c.weekUp[s]);
  }
  for (int id : kResearchButtons) ShowControl(id, c.research);
  ShowControl(Ids::kWeekly, c.weeklyCheck);
  ShowControl(Ids::kAdjusted, c.adjusted);
  // The distribution lists are not part of DoDataExchange, so their selection is set separately.
  SelectDistributionCombos();
}

void CStrucPPage3::SelectDistributionCombos() {
  for (int layer = 0; layer < 5; ++layer)
    if (auto* box = Control<QComboBox>(kDistributions[layer])) {
      // Setting the index would otherwise signal a selection as if the user had made it, and a
      // refresh could start a project change through OnDistribution.
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(m_Data.distribution[layer]);
    }
}

// ---- actions

void CStrucPPage3::ShowProject(int prompt) {
  CStrucView* view = GetStrucView();
  if (!view) {
    Refresh(m_Data);
    return;
  }
  // Handed over before the update below, so the view has it when that runs; a negative prompt
  // leaves one already pending untouched.
  if (prompt >= 0) view->m_nPendingPrompt = prompt;
  view->OnUpdate(nullptr, 0);
}

// A warning with Yes and No, No the default, and a Help button.
bool CStrucPPage3::Ask(const char* question) {
  const platform::MessageRequest request{question, kWeeklyLimitationCaption, platform::MbButtons::YesNo,
                                         platform::MbIcon::Exclamation, 1, true};
  // Any answer other than Yes counts as No.
  return platform::MessageBox(request) == platform::MbAnswer::Yes;
}

// A level refused or left as it was shows the project's level again; an
// incomplete choice of materials is asked for by the view.
void CStrucPPage3::OnLevel() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Copied out because a refresh during the edit rewrites m_nLevel.
  const int level = m_nLevel;
  // Weekly moduli and the advanced level exclude each other. With weekly on, picking level 2 asks
  // first, and No sends the radio back to the stored level; OnWeekly guards the opposite
  // direction.
  if (level == 2 && m_Data.weekly && !Ask(kDisableWeeklyQuestion)) {
    ShowProject();
    return;
  }
  LevelChoice choice;
  const bool changed =
      doc->Edit(DocField::Structure, [&](LayrixDocData& d) { choice = ChooseAdvancedPageLevel(d, level); });
  // An edit without effect brings no refresh, so the radio would stay on the level just clicked.
  if (!changed || choice.prompt >= 0) ShowProject(choice.prompt);
  // Told last, when the page already shows the level that remains in force.
  if (!choice.refusal.empty()) platform::MessageBox(choice.refusal);
}

void CStrucPPage3::OnParameter() {
  CLayrixDoc* doc = Project();
  // Changes which quantity the cells show; the choice is kept in the project, and the new numbers
  // come back with the refresh.
  if (doc && UpdateData(true)) doc->Apply(DocField::Structure, ShowSeasonalParameter, m_nParameter);
}

// A typed value is checked, held within its layer's range and stored at
// the page's level; the cell then shows what the project holds, and a value
// that had to be corrected is told with the focus back in the cell.
void CStrucPPage3::OnCellLeft(int season, int layer) {
  CLayrixDoc* doc = Project();
  // Saved first because UpdateData overwrites the member. A cell left with the same number ends at
  // the next test and makes no change.
  const double before = m_dValue[season][layer];
  if (!doc || !UpdateData(true) || m_dValue[season][layer] == before) return;
  PropertyOutcome out;
  const bool changed = doc->Edit(DocField::Structure, [&](LayrixDocData& d) {
    // Uses the level and parameter of the last refresh, those the cells on screen were filled for.
    out = ValidateSeasonalValue(d, m_Data.si, m_Data.level, m_Data.parameter, season, layer,
                                m_dValue[season][layer]);
  });
  // A correction can lead back to the stored value. With 100 stored as the upper limit, a typed
  // 150 is brought down to 100, the project does not change, and the cell would go on showing 150.
  if (!changed) ShowProject();
  TellAtControl(*this, kCells[season][layer], out.message);
}

void CStrucPPage3::OnDistribution(int layer) {
  CLayrixDoc* doc = Project();
  const auto* box = Control<QComboBox>(kDistributions[layer]);
  // The list's position is the distribution number, stored for the level and layer on show.
  if (doc && box) doc->Apply(DocField::Structure, SetModulusDistribution, m_Data.level, layer, box->currentIndex());
}

void CStrucPPage3::OnImport(AdvancedImport what) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The import may return a text for the user, and an empty one means there is nothing to tell.
  const std::string prompt = doc->Apply(DocField::Structure, ImportIntoAdvanced, what);
  if (!prompt.empty()) platform::MessageBox(prompt);
}

void CStrucPPage3::OnWeekLeft(int season) {
  const int before = m_nWeek[season];
  // The order of the tests matters: the member holds the typed week only after UpdateData has
  // succeeded.
  if (Project() && UpdateData(true) && m_nWeek[season] != before) SetWeekOfSeason(season, m_nWeek[season]);
}

// The sum may fall outside the season and is brought back by SetSelectedWeek: stepping down from
// week 1 asks for 0, which becomes 1 again and leaves the project unchanged.
void CStrucPPage3::OnWeekStep(int season, int delta) { SetWeekOfSeason(season, m_nWeek[season] + delta); }

// The week is held within its season (at least 1, at most the season's
// length in weeks); the edit shows the week the project keeps.
void CStrucPPage3::SetWeekOfSeason(int season, int week) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const bool changed = doc->Edit(DocField::Structure, [&](LayrixDocData& d) { SetSelectedWeek(d, season, week); });
  // A week brought back to the one already stored changes nothing, so the edit has to be reset
  // here.
  if (!changed) ShowProject();
}

void CStrucPPage3::OnWeekly() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  const bool on = m_bWeekly != 0;
  // Only switching on at the advanced level needs consent, as weekly moduli are not kept there. On
  // No, the check box returns to its stored state.
  if (on && m_Data.level == 2 && !Ask(kWeeklyToBasicQuestion)) {
    ShowProject();
    return;
  }
  doc->Apply(DocField::Structure, SetWeeklyAsphaltModuli, on);
}

// The transfer functions of the project; the rut-depth model reads the
// current design as the output view's update finds it.
void CStrucPPage3::OnViewDamageEquations() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  EditTransferFunctions(*doc, KimSiteOfProject(*doc));
}

// The depths at which the asphalt layers' temperatures are taken; OK stores
// the choices as one change of the project.
void CStrucPPage3::OnViewPavementTempEquation() {
  if (CLayrixDoc* doc = Project()) EditPavementTempDepths(*doc);
}

void CStrucPPage3::OnSimulateFWD() {
  if (CLayrixDoc* doc = Project()) RunFwdSimulation(*doc);
}

void CStrucPPage3::OnSimulateLWD() {
  if (CLayrixDoc* doc = Project()) RunLwdSimulation(*doc);
}

void CStrucPPage3::OnInputMoistureCharacteristics() {
  if (CLayrixDoc* doc = Project()) InputMoistureCommand(*doc, GetStrucView());
}
