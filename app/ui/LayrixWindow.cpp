/*
 * Common behaviour for the program's views, dialogs and property pages: each finds its project,
 * loads its members through OnRefresh before the controls are written, and takes its unit system
 * from the project's SIUnits flag. Views refresh on every update while they have a project,
 * dialogs and pages when they open. The command handlers registered here look up the project or
 * capture name when they run, so they follow later changes.
 */
#include "app/ui/LayrixWindow.h"

#include <QImage>
#include <QPainter>

#include "app/DrawingHelpers.h"
#include "app/ProgramModes.h"
#include "app/ui/PrntScreen.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDeviceContext.h"

std::string ProjectCaptureName(const platform::Document* project) {
  if (!project) return {};
  return project->GetPathName().empty() ? project->GetTitle() : project->GetPathName();
}

void TellAtControl(platform::ControlHost& window, int id, const std::string& message) {
  if (message.empty()) return;
  platform::DataExchange dx(window, true);
  QWidget* control = nullptr;
  // Called for its effect on `dx`, which learns which control the refusal below concerns; the
  // pointer itself is not used.
  dx.Control(id, control);
  try {
    // Refuse reports the message and leaves by throwing Failure, so the catch is the normal way
    // out.
    dx.Refuse(message);
  } catch (const platform::DataExchange::Failure&) {
    // The control has the focus back; nothing else to undo.
  }
}

bool ReadControlNumber(platform::ControlHost& window, int id, double& number) {
  try {
    platform::DataExchange dx(window, true);
    dx.Text(id, number);
    return true;
  } catch (const platform::DataExchange::Failure&) {
    return false;
  }
}

LayrixView::LayrixView(int templateId, QWidget* parent) : platform::FormView(templateId, parent) {}

// Null when there is no document or it is of another type, so callers test the result.
CLayrixDoc* LayrixView::Project() const { return dynamic_cast<CLayrixDoc*>(GetDocument()); }

void LayrixView::OnUpdate(platform::View*, long) {
  if (!Project()) return;
  OnRefresh();
  UpdateData(false);
}

// Draws into an image of the widget's size first, then copies it to the widget in one step. The
// image starts with the window's background colour, which shows wherever `paint` draws nothing.
void PaintWidgetThroughDeviceContext(QWidget& widget, const std::function<void(platform::DeviceContext&)>& paint) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(widget.palette().color(QPalette::Window));
  {
    // The inner block ends the device context, and with it its work on the image, before the image
    // is drawn.
    platform::qt::QtDeviceContext dc(&image);
    paint(dc);
  }
  QPainter(&widget).drawImage(0, 0, image);
}

void LayrixView::PaintThroughDeviceContext(const std::function<void(platform::DeviceContext&)>& paint) {
  PaintWidgetThroughDeviceContext(*this, paint);
}

void LayrixView::PaintModuleTitle(const std::string& title, platform::Color face) {
  PaintThroughDeviceContext([&](platform::DeviceContext& dc) { DrawModuleTitle(dc, {35, 5}, title, face); });
}

bool LayrixView::ShowsSI() const { return Project() && Project()->SIUnits; }

void LayrixView::EnableScreenCapture(std::string suffix) {
  OnCommand(cmd::kScreenCapture, [this, suffix] { CaptureWindow(this, CaptureBaseName(), suffix); });
}

void LayrixView::RefuseModeCommands() {
  for (int id : {cmd::kModeDesign, cmd::kModeResearch})
    OnCommand(id, [] { platform::MessageBox("Return to the Main Control Panel to change modes."); });
  const std::pair<int, ProgramMode> modes[] = {{cmd::kModeDesign, ProgramMode::Design},
                                               {cmd::kModeResearch, ProgramMode::Research}};
  // The handlers outlive the local `modes` array, so each one keeps its own copy of the mode.
  for (const auto& [id, mode] : modes)
    OnUpdateUI(id, [this, mode = mode](platform::CmdUI& ui) { ui.SetCheck(Project() && ModeOf(*Project()) == mode); });
}

// Each field has two rows, for 1 and 0, so their menu items behave as a pair: with
// m_FWDRegularIntervals at 0, the near-cracks item is checked. The first row names no gate and is
// open in both modes.
std::array<OptionCommand, 4> FwdOptionCommands(OptionCommand::Gate reducedModulus) {
  using Gate = OptionCommand::Gate;
  return {{
      {cmd::kFwdRegularIntervals, DocField::FwdOptions, &LayrixDocData::m_FWDRegularIntervals, 1},
      {cmd::kFwdNearCracks, DocField::FwdOptions, &LayrixDocData::m_FWDRegularIntervals, 0, Gate::Research},
      {cmd::kFwdMeanModulus, DocField::FwdOptions, &LayrixDocData::m_FWDMeanModulus, 1, Gate::Research},
      {cmd::kFwdMeanMinus2SD, DocField::FwdOptions, &LayrixDocData::m_FWDMeanModulus, 0, reducedModulus},
  }};
}

void LayrixView::HandleOptionCommands(std::span<const OptionCommand> options) {
  for (const OptionCommand& o : options) {
    // `o` is copied because the span may refer to a temporary array, such as the one
    // FwdOptionCommands returns, that is gone when the command runs.
    OnCommand(o.id, [this, o] {
      CLayrixDoc* doc = Project();
      if (!doc) return;
      if (o.gate != OptionCommand::Gate::Any && !doc->ResearchMode) {
        if (o.gate == OptionCommand::Gate::Research) platform::MessageBox(kResearchModeOnlyMessage);
        return;
      }
      doc->Change(o.field, o.member, o.value);
    });
    OnUpdateUI(o.id, [this, o](platform::CmdUI& ui) {
      const CLayrixDoc* doc = Project();
      // Compares zero against non-zero, not exact values: a field holding 2 still checks the item
      // whose value is 1.
      ui.SetCheck(doc && ((doc->*o.member != 0) == (o.value != 0)));
    });
  }
}

// The project is kept as a plain pointer and not owned, so it must outlive the dialog.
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

// A project given by SetProject wins. Otherwise the nearest view or LayrixDialog among the parents
// decides, even if its answer is null; a page not yet placed in a window finds none.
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
