/*
 * Connects the transfer-function dialog's controls to an editor object that holds the working
 * models and applies the rules. Most handlers follow one path: read the controls into the editor,
 * call the editor's method for the event, then write its state back. Adding and deleting models
 * also keep the combo boxes in step with the model lists. The project itself is changed after OK,
 * through one edit whose hint tells whether more than the selected models changed.
 */
#include "models/ui/TransferFunctionsDialog.h"

#include <QComboBox>
#include <QPushButton>

#include "models/ui/CorrectionFactorsDialog.h"
#include "models/ui/KimRutModelDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/DataExchange.h"

namespace {

using Ids = dlg::TransferFunctions;
using platform::Notification;

// Makes the button the one Enter presses; a control that is not found is passed over.
void MakeDefault(platform::ControlHost& host, int id) {
  if (auto* button = host.Control<QPushButton>(id)) button->setDefault(true);
}

// Adding asks OK or Cancel, deleting asks Yes or No. An answer other than OK or Yes, such as
// closing the box, counts as a refusal.
bool Confirmed(const char* text, const char* caption, bool add) {
  platform::MessageRequest box;
  box.text = text;
  box.caption = caption;
  box.help = true;
  if (add) {
    box.buttons = platform::MbButtons::OkCancel;
    box.icon = platform::MbIcon::Information;
    return platform::MessageBox(box) == platform::MbAnswer::Ok;
  }
  box.buttons = platform::MbButtons::YesNo;
  box.icon = platform::MbIcon::Question;
  box.defaultButton = 1;
  return platform::MessageBox(box) == platform::MbAnswer::Yes;
}

}  // namespace

// The project must not be null here, although the base class takes a pointer: the editor is built
// from the object itself.
CTransferFunctionsDialog::CTransferFunctionsDialog(CLayrixDoc* project, const KimSite& site)
    : EquationDialog(Ids::kTemplate, project, TransferFunctionEquations()), editor_(*project, site) {
  editor_.title = project->GetTitle();
  m_WindowName = editor_.title;
  OnNotify(Ids::kFatigueC, Notification::KillFocus, [this] { OnFatigueCEdited(); });
  OnNotify(Ids::kRuttingC, Notification::KillFocus, [this] { OnRuttingCEdited(); });
  // The arrays tie a coefficient's control to its index in the editor, so one handler serves them
  // all; the index is captured by value.
  const int fatigueK[3] = {Ids::kKF1, Ids::kKF2, Ids::kKF3};
  for (int i = 0; i < 3; ++i) OnNotify(fatigueK[i], Notification::KillFocus, [this, i] { OnFatigueKEdited(i); });
  const int rutK[2] = {Ids::kKR1, Ids::kKR2};
  for (int i = 0; i < 2; ++i) OnNotify(rutK[i], Notification::KillFocus, [this, i] { OnRuttingKEdited(i); });
  OnNotify(Ids::kFatigueModel, Notification::SelChange, [this] { OnSelectFatigue(); });
  OnNotify(Ids::kRuttingModel, Notification::SelChange, [this] { OnSelectRutting(); });
  // Both buttons of a pair share a handler, because the exchange has already stored which one is
  // chosen when the editor's method runs.
  for (int id : {Ids::kFatigueConstant, Ids::kFatigueCalculated})
    OnClicked(id, [this] { AfterRead([this] { editor_.FatigueCModeChosen(); }); });
  for (int id : {Ids::kRuttingConstant, Ids::kRuttingCalculated})
    OnClicked(id, [this] { AfterRead([this] { editor_.RuttingCModeChosen(); }); });
  for (int id : {Ids::kFatigueViewC, Ids::kRuttingViewC}) OnClicked(id, [this] { OnViewCEquation(); });
  OnClicked(Ids::kAddFatigue, [this] { OnAddFatigue(); });
  OnClicked(Ids::kDeleteFatigue, [this] { OnDeleteFatigue(); });
  OnClicked(Ids::kAddRutting, [this] { OnAddRutting(); });
  OnClicked(Ids::kDeleteRutting, [this] { OnDeleteRutting(); });
  OnNotify(Ids::kFatigueModel, Notification::EditChange, [this] { OnModelNameTyped(Ids::kAddFatigue); });
  OnNotify(Ids::kRuttingModel, Notification::EditChange, [this] { OnModelNameTyped(Ids::kAddRutting); });
  for (int id : {Ids::kFatigueLayer1, Ids::kFatigueLayer2, Ids::kFatigueLayer3})
    OnClicked(id, [this] { AfterRead([this] { editor_.FatigueLayerChosen(); }); });
  for (int id : {Ids::kRuttingLayer1, Ids::kRuttingLayer2, Ids::kRuttingLayer3})
    OnClicked(id, [this] { AfterRead([this] { editor_.RuttingLayerChosen(); }); });
  OnClicked(Ids::kFatiguePolymer, [this] { AfterRead([this] { editor_.FatiguePolymerChosen(); }); });
  OnClicked(Ids::kRuttingPolymer, [this] { AfterRead([this] { editor_.RuttingPolymerChosen(); }); });
  OnClicked(Ids::kKimModel, [this] { OnKimModel(); });
  EnableScreenCapture("_Eq");
  // A typed name is a model to add, never an entry of the list by itself.
  for (int id : {Ids::kFatigueModel, Ids::kRuttingModel})
    if (auto* combo = Control<QComboBox>(id)) combo->setInsertPolicy(QComboBox::NoInsert);
}

bool CTransferFunctionsDialog::OnInitDialog() {
  // The lists are filled before Write, which selects entries by index and needs them to exist.
  EquationDialog::OnInitDialog();
  FillModelLists();
  Write();
  return true;
}

void CTransferFunctionsDialog::FillModelLists() {
  // Works for both record types, as it uses just their name. Items go in list order, so a combo
  // index is also a model index.
  auto fill = [this](int id, const auto& models) {
    auto* combo = Control<QComboBox>(id);
    if (!combo) return;
    combo->clear();
    for (const auto& m : models) combo->addItem(QString::fromStdString(m.name));
  };
  fill(Ids::kFatigueModel, editor_.models.fatigue);
  fill(Ids::kRuttingModel, editor_.models.rutting);
}

void CTransferFunctionsDialog::DoDataExchange(platform::DataExchange& dx) {
  TransferFunctionEditor& e = editor_;
  dx.Text(Ids::kFatigueC, e.cFat);
  dx.Text(Ids::kKF1, e.kF[0]);
  dx.Text(Ids::kKF2, e.kF[1]);
  dx.Text(Ids::kKF3, e.kF[2]);
  dx.Text(Ids::kKR1, e.kR[0]);
  dx.Text(Ids::kKR2, e.kR[1]);
  dx.Text(Ids::kRuttingC, e.cRut);
  // A radio group is exchanged through its first button and holds the chosen position from 0: the
  // constant C gives 0, the calculated C gives 1.
  dx.Radio(Ids::kFatigueConstant, e.fatCMode);
  dx.Radio(Ids::kRuttingConstant, e.rutCMode);
  // For the model lists the exchange carries the text, not the index. A typed name reaches the
  // editor this way, and the Add handlers take it from there.
  dx.Text(Ids::kFatigueModel, e.fatModelName);
  dx.Text(Ids::kRuttingModel, e.rutModelName);
  dx.Radio(Ids::kFatigueLayer1, e.fatLayer);
  dx.Radio(Ids::kRuttingLayer1, e.rutLayer);
  dx.Check(Ids::kStructureDependent, e.structureDependent);
  dx.Text(Ids::kThreshold, e.threshold);
  dx.Text(Ids::kThresholdUnit, e.lengthUnit);
  dx.Radio(Ids::kThickHma, e.thickThin);
  dx.Check(Ids::kFatiguePolymer, e.fatPolymer);
  dx.Check(Ids::kRuttingPolymer, e.rutPolymer);
  dx.Text(Ids::kStrainCaption, e.captions.strain);
  dx.Text(Ids::kModulusCaption, e.captions.modulus);
  dx.Text(Ids::kVerticalCaption, e.captions.verticalStrain);
}

void CTransferFunctionsDialog::UpdateControls() {
  const TransferFunctionControls c = editor_.Controls();
  // Adding is off after every write of the state and becomes available when a name is typed, see
  // OnModelNameTyped.
  EnableControl(Ids::kAddFatigue, false);
  EnableControl(Ids::kAddRutting, false);
  // These controls follow whether the selected fatigue model is a user's, since built-in models
  // keep their constants.
  for (int id : {Ids::kDeleteFatigue, Ids::kFatigueC, Ids::kKF1, Ids::kKF2, Ids::kKF3, Ids::kFatigueConstant,
                 Ids::kFatigueCalculated, Ids::kThreshold})
    EnableControl(id, c.fatigueUserModel);
  ShowControl(Ids::kFatiguePolymer, c.fatiguePolymerShown);
  EnableControl(Ids::kFatigueViewC, c.fatigueViewC);
  for (int id : {Ids::kDeleteRutting, Ids::kKR1, Ids::kKR2, Ids::kRuttingC, Ids::kRuttingConstant,
                 Ids::kRuttingCalculated})
    EnableControl(id, c.ruttingUserModel);
  ShowControl(Ids::kRuttingPolymer, c.ruttingPolymerShown);
  EnableControl(Ids::kRuttingViewC, c.ruttingViewC);
  for (int id : {Ids::kFatigueLayerGroup, Ids::kFatigueLayer1, Ids::kFatigueLayer2, Ids::kRuttingLayerGroup,
                 Ids::kRuttingLayer1, Ids::kRuttingLayer2})
    ShowControl(id, c.layerGroups);
  for (int id : {Ids::kFatigueLayer3, Ids::kRuttingLayer3}) ShowControl(id, c.thirdLayer);
  // The structure dependency is never shown: the thick variant is always used.
  for (int id : {Ids::kDependencyGroup, Ids::kThickHma, Ids::kThinHma, Ids::kThresholdSign, Ids::kThreshold,
                 Ids::kThresholdUnit})
    ShowControl(id, false);
  EnableControl(Ids::kFatigueModel, c.modelLists);
  EnableControl(Ids::kRuttingModel, c.modelLists);
}

// Selecting an entry also sets the combo's text, so the exchange comes last and the editor's model
// name is what stays shown.
void CTransferFunctionsDialog::Write() {
  UpdateControls();
  if (auto* combo = Control<QComboBox>(Ids::kFatigueModel)) combo->setCurrentIndex(editor_.fatSel);
  if (auto* combo = Control<QComboBox>(Ids::kRuttingModel)) combo->setCurrentIndex(editor_.rutSel);
  UpdateData(false);
}

// The common path of the handlers: when the read is refused, neither the edit nor the write back
// takes place.
template <class Edit>
void CTransferFunctionsDialog::AfterRead(Edit edit) {
  if (!UpdateData(true)) return;
  edit();
  Write();
}

void CTransferFunctionsDialog::OnFatigueCEdited() {
  // The read overwrites cFat, so the former value is taken first and handed to the editor.
  // Capturing by reference is sound because AfterRead runs the edit before it returns.
  const double before = editor_.cFat;
  AfterRead([&] { editor_.FatigueCEdited(before); });
}

void CTransferFunctionsDialog::OnRuttingCEdited() {
  const double before = editor_.cRut;
  AfterRead([&] { editor_.RuttingCEdited(before); });
}

// The coefficients are taken without being written back.
void CTransferFunctionsDialog::OnFatigueKEdited(int i) {
  const double before = editor_.kF[i];
  if (UpdateData(true)) editor_.FatigueKEdited(i, before);
}

void CTransferFunctionsDialog::OnRuttingKEdited(int i) {
  // Here i is 0 for KR1 and 1 for KR2, the same order as in the constructor's array.
  const double before = editor_.kR[i];
  if (UpdateData(true)) editor_.RuttingKEdited(i, before);
}

void CTransferFunctionsDialog::OnSelectFatigue() {
  auto* combo = Control<QComboBox>(Ids::kFatigueModel);
  // The index is asked from the combo itself, as the exchange brings just its text. Without the
  // control the first model is taken.
  const int index = combo ? combo->currentIndex() : 0;
  AfterRead([&] { editor_.SelectFatigue(index); });
}

void CTransferFunctionsDialog::OnSelectRutting() {
  auto* combo = Control<QComboBox>(Ids::kRuttingModel);
  const int index = combo ? combo->currentIndex() : 0;
  AfterRead([&] { editor_.SelectRutting(index); });
}

// Enter now adds the typed model instead of closing the dialog with OK. The Add handlers give the
// default back to OK when they finish.
void CTransferFunctionsDialog::OnModelNameTyped(int addButton) {
  EnableControl(addButton, true);
  MakeDefault(*this, addButton);
}

void CTransferFunctionsDialog::OnAddFatigue() {
  // The question comes first: after Cancel the controls are not read, and Write shows the editor's
  // own state again.
  if (Confirmed(kAddModelMessage, kAddFatigueModelCaption, true) && UpdateData(true)) {
    editor_.AddFatigueModel(editor_.fatModelName);
    // The name is appended without refilling the list. The combo does not add it by itself, since
    // its insert policy is NoInsert.
    if (auto* combo = Control<QComboBox>(Ids::kFatigueModel)) combo->addItem(QString::fromStdString(editor_.fatModelName));
  }
  Write();
  MakeDefault(*this, cmd::kOk);
}

void CTransferFunctionsDialog::OnAddRutting() {
  if (Confirmed(kAddModelMessage, kAddRuttingModelCaption, true) && UpdateData(true)) {
    editor_.AddRuttingModel(editor_.rutModelName);
    if (auto* combo = Control<QComboBox>(Ids::kRuttingModel)) combo->addItem(QString::fromStdString(editor_.rutModelName));
  }
  Write();
  MakeDefault(*this, cmd::kOk);
}

void CTransferFunctionsDialog::OnDeleteFatigue() {
  if (Confirmed(kDeleteModelMessage, kDeleteFatigueModelCaption, false) && UpdateData(true)) {
    // The index is kept because the editor moves its selection when it deletes. A lower selection
    // afterwards is the sign that the model went: if 6 becomes 5, item 6 is removed; if it stays
    // 6, the combo is left alone.
    const int deleted = editor_.fatSel;
    editor_.DeleteFatigueModel();
    if (auto* combo = Control<QComboBox>(Ids::kFatigueModel); combo && editor_.fatSel < deleted)
      combo->removeItem(deleted);
  }
  Write();
}

void CTransferFunctionsDialog::OnDeleteRutting() {
  if (Confirmed(kDeleteModelMessage, kDeleteRuttingModelCaption, false) && UpdateData(true)) {
    const int deleted = editor_.rutSel;
    editor_.DeleteRuttingModel();
    // As for fatigue, the item goes only when the selection has dropped, so the combo and the list
    // keep the same indexes.
    if (auto* combo = Control<QComboBox>(Ids::kRuttingModel); combo && editor_.rutSel < deleted)
      combo->removeItem(deleted);
  }
  Write();
}

// Serves both View C buttons, since one dialog shows both factors. It works on data the editor
// hands out, which is dropped on Cancel; the controls are rewritten either way.
void CTransferFunctionsDialog::OnViewCEquation() {
  CorrectionFactorsData data = editor_.CorrectionFactorsForDialog();
  if (EditCorrectionFactors(data) == cmd::kOk) editor_.TakeCorrectionFactors(data);
  Write();
}

void CTransferFunctionsDialog::OnKimModel() {
  // The model works on its own data, and the editor takes it over after OK alone.
  KimDialogData data = editor_.KimDialogForDialog();
  if (EditKimRutModel(data) == cmd::kOk) editor_.TakeKimDialog(data);
}

namespace {

// The hint of what OK stores: the models shown alone are a display choice,
// as the output's model combos report them (every run computes every
// model's results), so that an open output keeps the results it shows.
DocField HintOfStore(const LayrixDocData& before, const TransferFunctionEditor& editor) {
  // Two copies are compared: one with everything OK would store, one with just the two selections
  // taken from it. Moving FatSel from 2 to 4 leaves them equal and gives OutputDisplay; changing a
  // user model's K as well makes them differ and gives TransferFunctions. No change at all also
  // gives OutputDisplay.
  LayrixDocData stored = before;
  editor.StoreInto(stored);
  LayrixDocData picked = before;
  picked.FatSel = stored.FatSel;
  picked.RutSel = stored.RutSel;
  return stored == picked ? DocField::OutputDisplay : DocField::TransferFunctions;
}

}  // namespace

TransferFunctionsResult EditTransferFunctions(CLayrixDoc& doc, const KimSite& site) {
  CTransferFunctionsDialog dialog(&doc, site);
  TransferFunctionsResult result;
  result.dialogResult = dialog.DoModal();
  // Leaving here on any result but OK keeps the project as it was, with the two change flags at
  // their initial values.
  if (result.dialogResult != cmd::kOk) return result;
  result.modelsChanged = dialog.Editor().modelsChanged;
  // The hint is an argument and so is worked out before Edit runs, while doc still holds the
  // former values to compare with. The lambda then stores the same editor state into the project.
  result.projectChanged = doc.Edit(HintOfStore(doc, dialog.Editor()),
                                   [&](LayrixDocData& d) { dialog.Editor().StoreInto(d); });
  return result;
}
