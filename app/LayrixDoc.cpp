#include "app/LayrixDoc.h"

#include "app/ProjectFile.h"

CLayrixDoc::CLayrixDoc() {
  OnCommand(kCmdThicknessWarning, [this] { OnThicknessWarning(); });
  OnCommand(kCmdBinderWarning, [this] { OnBinderWarning(); });
  OnCommand(kCmdCriticalStress1, [this] { OnCriticalStress1(); });
  OnCommand(kCmdCriticalStress2, [this] { OnCriticalStress2(); });
  OnUpdate(kCmdThicknessWarning,
           [this](platform::CmdUI& ui) { ui.SetCheck(ThicknessWarning != 0); });
  OnUpdate(kCmdBinderWarning, [this](platform::CmdUI& ui) { ui.SetCheck(BinderWarning != 0); });
  OnUpdate(kCmdCriticalStress1, [this](platform::CmdUI& ui) { ui.SetCheck(CriticalStress1 != 0); });
  OnUpdate(kCmdCriticalStress2, [this](platform::CmdUI& ui) { ui.SetCheck(CriticalStress2 != 0); });
}

bool CLayrixDoc::OnOpenDocument(const std::string& path, std::string& error) {
  if (!LoadProjectFile(path, *this, error)) return false;
  SetModifiedFlag(false);
  return true;
}

bool CLayrixDoc::OnSaveDocument(const std::string& path, std::string& error) {
  if (!SaveProjectFile(path, *this, error)) return false;
  m_FileVersion = kProjectFileVersion;
  SetModifiedFlag(false);
  return true;
}

void CLayrixDoc::OnThicknessWarning() {
  ThicknessWarning = !ThicknessWarning;
  SetModifiedFlag();
}

void CLayrixDoc::OnBinderWarning() {
  BinderWarning = !BinderWarning;
  SetModifiedFlag();
}

// The two allowable-stress options are never both on; both may be off.
void CLayrixDoc::OnCriticalStress1() {
  CriticalStress1 = !CriticalStress1;
  if (CriticalStress1) CriticalStress2 = 0;
  SetModifiedFlag();
}

void CLayrixDoc::OnCriticalStress2() {
  CriticalStress2 = !CriticalStress2;
  if (CriticalStress2) CriticalStress1 = 0;
  SetModifiedFlag();
}

CLayrixDoc* GetDoc() { return dynamic_cast<CLayrixDoc*>(platform::ActiveDocument()); }
