/*
 * Asks which of up to four layers a tool should work on and returns the index of its row.
 * SelectMaterialRow fills the dialog's members before DoModal, OnInitDialog hides the rows past
 * the last one, and each click on a radio reads the choice again so that the OK button follows it.
 */
#include "structure/ui/SelectMaterialDialog.h"

#include <algorithm>

#include "inputs/SelectMaterial.h"

namespace {

using Ids = dlg::SelectMaterial;

constexpr int kRadios[] = {Ids::kRow1, Ids::kRow2, Ids::kRow3, Ids::kRow4};
constexpr int kLayers[] = {Ids::kLayer1, Ids::kLayer2, Ids::kLayer3, Ids::kLayer4};
constexpr int kMaterials[] = {Ids::kMaterial1, Ids::kMaterial2, Ids::kMaterial3, Ids::kMaterial4};

}  // namespace

CSelectMaterialDialog::CSelectMaterialDialog() : LayrixDialog(Ids::kTemplate) {
  for (int id : kRadios) OnClicked(id, [this] { OnRow(); });
}

bool CSelectMaterialDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  for (int row = 0; row < 4; ++row)
    for (int id : {kRadios[row], kLayers[row], kMaterials[row]}) ShowControl(id, SelectMaterialRowShown(m_LastRow, row));
  EnableControl(cmd::kOk, SelectMaterialCanConfirm(m_Choice, m_LastRow));
  return true;
}

void CSelectMaterialDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kRow1, m_Choice);
  for (int row = 0; row < 4; ++row) {
    dx.Text(kLayers[row], m_Layer[row]);
    dx.Text(kMaterials[row], m_Material[row]);
  }
}

// OK waits for a row: the opener always gets a layer.
void CSelectMaterialDialog::OnRow() {
  UpdateData(true);
  EnableControl(cmd::kOk, SelectMaterialCanConfirm(m_Choice, m_LastRow));
}

void CSelectMaterialDialog::OnOK() {
  // The button's condition is tested again, so closing with OK needs a chosen row however the call
  // arrives.
  if (!UpdateData(true) || !SelectMaterialCanConfirm(m_Choice, m_LastRow)) return;
  LayrixDialog::OnOK();
}

int SelectMaterialRow(const std::vector<MaterialRow>& rows, int preset) {
  CSelectMaterialDialog dialog;
  const int count = std::clamp(static_cast<int>(rows.size()), 2, 4);
  dialog.m_LastRow = count - 1;
  // A preset outside the rows offered, such as 3 with three rows, starts with none chosen.
  dialog.m_Choice = preset >= 0 && preset < count ? preset : -1;
  // The smaller count keeps the loop inside both `rows` and the four-element arrays.
  for (int row = 0; row < std::min(count, static_cast<int>(rows.size())); ++row) {
    dialog.m_Layer[row] = rows[row].layer;
    dialog.m_Material[row] = rows[row].material;
  }
  return dialog.DoModal() == cmd::kOk ? dialog.m_Choice : -1;
}
