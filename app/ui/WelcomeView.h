#pragma once
// The control panel: the first view of every project window. For now an empty
// form of the control panel's size.

#include "platform/qt/View.h"

class CWelcomeView : public platform::FormView {
  Q_OBJECT
 public:
  CWelcomeView();
};
