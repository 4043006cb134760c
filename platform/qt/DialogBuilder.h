#pragma once
// The one builder that turns a dialog template into widgets: every control at
// its absolute position (dialog units through the fixed base units), in
// template order, with its id in the property "ctlId".

#include <QWidget>
#include <functional>
#include <map>

#include "platform/DialogTemplate.h"
#include "platform/qt/Controls.h"

namespace platform {

// Creates the controls of `dialog` as children of `host` and sizes `host` to
// the template (the template size is the client size). Controls report to
// `notify`; `byId` receives every control whose id is not -1.
void BuildDialogControls(const DialogTemplate& dialog, QWidget* host, const Notifier& notify,
                         std::map<int, QWidget*>& byId);

// Window classes of "custom" controls, by the template's class name (the grid
// registers "MFCGridCtrl"). An unregistered class gets a framed placeholder.
using CustomControlFactory = std::function<QWidget*(const DialogControl&, QWidget* parent)>;
void RegisterCustomControl(const std::string& className, CustomControlFactory factory);

// The template id a control was built from, or -1.
int ControlId(const QWidget* control);

}  // namespace platform
