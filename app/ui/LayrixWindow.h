#pragma once
// The pattern every window of Layrix follows; views, property pages and
// dialogs derive from LayrixView, LayrixPage and LayrixDialog:
//
//   Ids                    the template's control ids, generated from its
//                          .dlg file (res/Ids.h): using Ids = dlg::<Name>;
//   Project()              the project the window shows, typed (or null);
//   OnRefresh()            the one place the window takes what it shows into
//                          its members; the controls are written from the
//                          members right after. Views: at their initial update
//                          and after every change of the project; dialogs and
//                          pages: when they open;
//   a value table          ProjectBinding rows (control, member, project field,
//                          unit, range): DoDataExchange hands it to
//                          ExchangeBindings, OnRefresh loads it (LoadBindings),
//                          OK stores it (StoreInProject: one change of the
//                          project through its change path, so only a real
//                          change marks it modified and updates the views);
//   EnableScreenCapture    File > Screen Capture (33052) saves the window as
//                          <CaptureBaseName()><suffix>.bmp.
//
// Values the project stores in US customary units are shown in SI when the
// project's SI flag is set; the table's unit does the conversion.
//
// The example to copy: app/ui/DamageThresholdsDialog.{h,cpp}.

#include <array>
#include <functional>
#include <span>
#include <string>

#include "app/LayrixDoc.h"
#include "platform/DeviceContext.h"
#include "platform/qt/Bindings.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/View.h"
#include "res/Ids.h"

// A row of a window's value table.
template <class Window>
using ProjectBinding = platform::Binding<Window, LayrixDocData>;

// Stores the members of a window's table in the project as one change of
// `field` (CLayrixDoc::Edit): nothing happens when every value is as the
// project has it. True when the project changed.
template <class Window, class Table>
bool StoreInProject(CLayrixDoc& project, DocField field, const Window& window, const Table& table) {
  return project.Edit(field, [&](LayrixDocData& d) { platform::StoreBindings(d, window, table); });
}

// After an input the program stored otherwise than typed (held at a limit,
// adjusted): tells the user `message` and gives control `id` the focus back
// with its text selected, as a refused value does. Nothing when the message
// is empty.
void TellAtControl(platform::ControlHost& window, int id, const std::string& message);

// The number in edit `id` alone (a text the user left alone reads back as
// the value shown); false after text that is not a number, which the user
// was told about, the focus back in the edit.
bool ReadControlNumber(platform::ControlHost& window, int id, double& number);

// For a paintEvent (or a Paint event filtered for `widget`): the widget's
// drawing through a device context, over its background.
void PaintWidgetThroughDeviceContext(QWidget& widget, const std::function<void(platform::DeviceContext&)>& paint);

// The name screen captures of a project's windows are saved under: the
// project's file, or its title while it has none; empty without a project.
std::string ProjectCaptureName(const platform::Document* project);

// A switch of the View menu (the FWD and damage options): the command sets
// one project field to `value`, its menu item is checked while the field
// has that value. Some switches are for research mode: outside it they tell
// the user so (Research) or do nothing (ResearchSilent).
struct OptionCommand {
  enum class Gate { Any, Research, ResearchSilent };
  int id;
  DocField field;
  int LayrixDocData::*member;
  int value;
  Gate gate = Gate::Any;
};
inline constexpr char kResearchModeOnlyMessage[] = "Layrix must be in Research Mode to make this selection.";

// View > FWD Options, shared by the control panel and the module views: the
// test positions (near cracks in research mode only) and the old-HMA
// modulus (its mean in research mode only; going back to the reduced one is
// gated by `reducedModulus`).
std::array<OptionCommand, 4> FwdOptionCommands(OptionCommand::Gate reducedModulus);

class LayrixView : public platform::FormView {
  Q_OBJECT
 public:
  explicit LayrixView(int templateId, QWidget* parent = nullptr);

  CLayrixDoc* Project() const;
  void OnUpdate(platform::View* sender, long hint) override;
  bool ShowsSI() const override;

 protected:
  virtual void OnRefresh() {}
  void EnableScreenCapture(std::string suffix);
  // A module view (every view but the control panel) changes no program
  // mode: the mode commands only send the user back to the control panel,
  // and the menu shows the project's mode checked.
  void RefuseModeCommands();
  // The command and check-mark handlers of the switches.
  void HandleOptionCommands(std::span<const OptionCommand> options);
  virtual std::string CaptureBaseName() const { return ProjectCaptureName(GetDocument()); }
  // For paintEvent: the view's own drawing through a device context, over
  // the view's background.
  void PaintThroughDeviceContext(const std::function<void(platform::DeviceContext&)>& paint);
  // For the paintEvent of a module view: the module's title at the top left
  // (DrawModuleTitle) over the view's background.
  void PaintModuleTitle(const std::string& title, platform::Color face);
};

class LayrixDialog : public platform::Dialog {
  Q_OBJECT
 public:
  // A dialog about a project gets it here (the dialogs are made without a
  // parent window, as the application's own dialogs are).
  explicit LayrixDialog(int templateId, CLayrixDoc* project = nullptr, QWidget* parent = nullptr);

  CLayrixDoc* Project() const { return project_; }
  bool OnInitDialog() override;
  bool ShowsSI() const override;

  // The name screen captures are saved under; empty: the project's.
  std::string m_WindowName;

 protected:
  virtual void OnRefresh() {}
  void EnableScreenCapture(std::string suffix);
  virtual std::string CaptureBaseName() const;

 private:
  CLayrixDoc* project_;
};

class LayrixPage : public platform::PropertyPage {
  Q_OBJECT
 public:
  LayrixPage(int templateId, std::string title);

  // The project of the view (or dialog) the page's sheet sits in.
  CLayrixDoc* Project() const;
  void SetProject(CLayrixDoc* project) { project_ = project; }
  bool OnInitDialog() override;
  bool ShowsSI() const override;

 protected:
  virtual void OnRefresh() {}

 private:
  CLayrixDoc* project_ = nullptr;
};
