#include "app/ui/ModuleStandInView.h"

#include <QLabel>
#include <QPushButton>

#include "app/LayrixDoc.h"
#include "app/ui/LayrixWindow.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"
#include "res/Ids.h"

ModuleStandInView::ModuleStandInView(const std::string& moduleName) {
  // The control panel's size (form 170 in dialog units at 6 x 13 base units).
  resize(630, 406);
  auto* title = new QLabel(QString::fromStdString(moduleName), this);
  QFont font = title->font();
  font.setPixelSize(20);
  font.setBold(true);
  title->setFont(font);
  title->setGeometry(20, 20, 590, 30);
  finished_ = new QPushButton("Finished", this);
  finished_->setGeometry(20, 66, 96, 26);
  connect(finished_, &QPushButton::clicked, this, [this] { OnFinished(); });

  for (const ModeCommand& m : kModeCommands) {
    OnCommand(m.id, RefuseModeChange);
    OnUpdateUI(m.id, ModeItemCheck([this] { return dynamic_cast<const CLayrixDoc*>(GetDocument()); }, m.mode));
  }
}

void ModuleStandInView::OnFinished() { SwitchFrameView<CWelcomeView>(GetActiveChildFrame()); }
