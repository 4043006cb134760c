#include "app/ui/LayrixWindow.h"

#include "app/ui/PrntScreen.h"

std::string ProjectCaptureName(const platform::Document* project) {
  if (!project) return {};
  return project->GetPathName().empty() ? project->GetTitle() : project->GetPathName();
}

LayrixView::LayrixView(int templateId, QWidget* parent) : platform::FormView(templateId, parent) {}

CLayrixDoc* LayrixView::Project() const { return dynamic_cast<CLayrixDoc*>(GetDocument()); }

void LayrixView::OnUpdate(platform::View*, long) {
  if (!Project()) return;
  OnRefresh();
  UpdateData(false);
}

bool LayrixView::ShowsSI() const { return Project() && Project()->SIUnits; }

void LayrixView::EnableScreenCapture(std::string suffix) {
  OnCommand(cmd::kScreenCapture, [this, suffix] { CaptureWindow(this, CaptureBaseName(), suffix); });
}

LayrixDialog::LayrixDialog(int templateId, CLayrixDoc* project, QWidget* parent)
    : platform::Dialog(templateId, parent), project_(project) {}

bool LayrixDialog::OnInitDialog() {
  OnRefresh();
  return platform::Dialog::OnInitDialog();
}

bool LayrixDialog::ShowsSI() const { return project_ && project_->SIUnits; }

void LayrixDialog::EnableScreenCapture(std::string suffix) {
  OnCommand(cmd::kScreenCapture, [this, suffix] { CaptureWindow(this, CaptureBaseName(), suffix); });
}

std::string LayrixDialog::CaptureBaseName() const {
  return m_WindowName.empty() ? ProjectCaptureName(project_) : m_WindowName;
}

LayrixPage::LayrixPage(int templateId, std::string title) : platform::PropertyPage(templateId, std::move(title)) {}

CLayrixDoc* LayrixPage::Project() const {
  if (project_) return project_;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<platform::View*>(w)) return dynamic_cast<CLayrixDoc*>(view->GetDocument());
    if (auto* dialog = qobject_cast<LayrixDialog*>(w)) return dialog->Project();
  }
  return nullptr;
}

bool LayrixPage::OnInitDialog() {
  OnRefresh();
  return platform::PropertyPage::OnInitDialog();
}

bool LayrixPage::ShowsSI() const { return Project() && Project()->SIUnits; }
