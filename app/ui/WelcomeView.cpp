#include "app/ui/WelcomeView.h"

#include "app/LayrixDoc.h"
#include "app/Lr7Export.h"
#include "app/ui/CommandIds.h"
#include "app/ui/PrntScreen.h"

CWelcomeView::CWelcomeView() : platform::FormView(cmd::kControlPanelForm) {
  OnCommand(cmd::kScreenCapture, [this] { OnScreenCapture(); });
  OnCommand(cmd::kExportVersion7, [this] { OnExportVersion7(); });
  // The export needs a project document.
  OnUpdateUI(cmd::kExportVersion7,
           [this](platform::CmdUI& ui) { ui.Enable(dynamic_cast<CLayrixDoc*>(GetDocument()) != nullptr); });
}

std::string CWelcomeView::CaptureBaseName() const {
  const platform::Document* doc = GetDocument();
  if (!doc) return {};
  return doc->GetPathName().empty() ? doc->GetTitle() : doc->GetPathName();
}

void CWelcomeView::OnScreenCapture() { CaptureWindow(this, CaptureBaseName(), "_Welcome"); }

void CWelcomeView::OnExportVersion7() {
  if (const auto* doc = dynamic_cast<const CLayrixDoc*>(GetDocument())) RunVersion7Export(*doc);
}
