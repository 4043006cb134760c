#include "structure/ui/StrucPPage3.h"

using Ids = dlg::AdvancedStructure;

CStrucPPage3::CStrucPPage3() : LayrixPage(Ids::kTemplate, "Advanced") {}

void CStrucPPage3::DoDataExchange(platform::DataExchange& dx) { dx.Text(Ids::kStructuralNumber, m_strStructuralNumber); }

void CStrucPPage3::Refresh(const std::string& structuralNumber) {
  m_strStructuralNumber = structuralNumber;
  if (IsCreated()) UpdateData(false);
}
