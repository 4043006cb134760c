/*
 * A simple module view: a title, and a button that leads back to the control panel. The
 * constructor builds the widgets and registers the mode commands, which only show a message, while
 * the menu's check marks follow the mode of the view's document.
 */
#include "app/ui/ModuleStandInView.h"

#include <QLabel>
#include <QPushButton>

#include "app/LayrixDoc.h"
#include "app/ProgramModes.h"
#include "app/ui/ControlPanel.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/MessageBox.h"
#include "res/Ids.h"

ModuleStandInView::ModuleStandInView(const std::string& moduleName) {
  // The control panel's size (form 170 in dialog units at 6 x 13 base units).
  resize(630, 406);
  // Title and button are children of the view, so Qt deletes them with it.
  auto* title = new QLabel(QString::fromStdString(moduleName), this);
  QFont font = title->font();
  font.setPixelSize(20);
  font.setBold(true);
  title->setFont(font);
  title->setGeometry(20, 20, 590, 30);
  finished_ = new QPushButton("Finished", this);
  finished_->setGeometry(20, 66, 96, 26);
  connect(finished_, &QPushButton::clicked, this, [this] { OnFinished(); });

  for (int id : {cmd::kModeDesign, cmd::kModeResearch}) {
    OnCommand(id, [] { platform::MessageBox("Return to the Main Control Panel to change modes."); });
  }
  // The item of the mode that is active carries the check mark.
  const std::pair<int, ProgramMode> modes[] = {{cmd::kModeDesign, ProgramMode::Design},
                                               {cmd::kModeResearch, ProgramMode::Research}};
  for (const auto& [id, mode] : modes)
    OnUpdateUI(id, [this, mode = mode](platform::CmdUI& ui) {
      // Looked up at each menu update, so the mark follows the current mode; without a CLayrixDoc
      // neither item is checked.
      const auto* doc = dynamic_cast<const CLayrixDoc*>(GetDocument());
      ui.SetCheck(doc && ModeOf(*doc) == mode);
    });
}

void ModuleStandInView::OnFinished() { ReturnToControlPanel(GetActiveChildFrame()); }
