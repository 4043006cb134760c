/*
 * Edits a copy of two numbers for each of four layers, gathered from the project for the given
 * opener. The controls and m_Inputs are kept in step through DoDataExchange, and the project
 * changes only when the dialog ends with OK.
 */
#include "structure/ui/OverburdenDialog.h"

namespace {

using Ids = dlg::Overburden;

constexpr int kNames[4] = {Ids::kLayerName1, Ids::kLayerName2, Ids::kLayerName3, Ids::kLayerName4};
constexpr int kUnitWeights[4] = {Ids::kUnitWeight1, Ids::kUnitWeight2, Ids::kUnitWeight3, Ids::kUnitWeight4};
constexpr int kKo[4] = {Ids::kKo1, Ids::kKo2, Ids::kKo3, Ids::kKo4};

}  // namespace

COverburdenDialog::COverburdenDialog(const OverburdenInputs& inputs, CLayrixDoc* project)
    : LayrixDialog(Ids::kTemplate, project), m_Inputs(inputs) {
  // Any number is taken as it is; the edit shows it again as read.
  for (int layer = 0; layer < 4; ++layer)
    for (int id : {kUnitWeights[layer], kKo[layer]})
      OnNotify(id, platform::Notification::KillFocus, [this] {
        // All eight edits are exchanged, whichever one was left. If reading fails nothing is
        // written back, so the typed text stays.
        if (UpdateData(true)) UpdateData(false);
      });
  OnClicked(Ids::kRestoreDefaults, [this] {
    RestoreOverburdenDefaults(m_Inputs);
    UpdateData(false);
  });
  EnableScreenCapture("_Overburden");
}

bool COverburdenDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  SetDlgItemText(Ids::kUnitWeightTitle, m_Inputs.unitWeightTitle);
  // Names and title are set once here, outside DoDataExchange, because they are never read back.
  for (int layer = 0; layer < 4; ++layer) SetDlgItemText(kNames[layer], m_Inputs.layerNames[layer]);
  return true;
}

void COverburdenDialog::DoDataExchange(platform::DataExchange& dx) {
  for (int layer = 0; layer < 4; ++layer) {
    dx.Text(kUnitWeights[layer], m_Inputs.unitWeight[layer]);
    dx.Text(kKo[layer], m_Inputs.ko[layer]);
  }
}

int EditOverburden(CLayrixDoc& doc, OverburdenOpener opener) {
  COverburdenDialog dialog(OverburdenInputsOf(doc, opener), &doc);
  const int result = dialog.DoModal();
  // Any other result drops the copy.
  if (result == cmd::kOk) doc.Apply(DocField::Structure, TakeBackOverburden, dialog.m_Inputs);
  return result;
}
