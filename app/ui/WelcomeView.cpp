#include "app/ui/WelcomeView.h"

#include "app/ui/CommandIds.h"

CWelcomeView::CWelcomeView() : platform::FormView(cmd::kControlPanelForm) {}
