#pragma once
// A project window: no caption, no border, no system menu; a plain rectangle
// in the main window placed and sized by its view.

#include "platform/qt/ChildFrame.h"

class CChildFrame : public platform::ChildFrame {
  Q_OBJECT
 public:
  CChildFrame();
};
