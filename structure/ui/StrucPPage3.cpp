#include "structure/ui/StrucPPage3.h"

#include "app/LayrixDoc.h"
#include "models/ui/TransferFunctionsDialog.h"

using Ids = dlg::AdvancedStructure;

CStrucPPage3::CStrucPPage3() : LayrixPage(Ids::kTemplate, "Advanced") {
  OnClicked(Ids::kViewDamageEquations, [this] { OnViewDamageEquations(); });
}

void CStrucPPage3::DoDataExchange(platform::DataExchange& dx) { dx.Text(Ids::kStructuralNumber, m_strStructuralNumber); }

void CStrucPPage3::Refresh(const std::string& structuralNumber, bool research) {
  m_strStructuralNumber = structuralNumber;
  m_bResearchMode = research;
  if (!IsCreated()) return;
  UpdateData(false);
  UpdateControls();
}

void CStrucPPage3::UpdateControls() { ShowControl(Ids::kViewDamageEquations, m_bResearchMode); }

void CStrucPPage3::OnViewDamageEquations() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The structure has no analysis of its own: the rut-depth model's site
  // values come from the output view's update.
  EditTransferFunctions(*doc, KimSite{});
}
