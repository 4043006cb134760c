#include "engine/ui/ViewHelpers.h"

#include "platform/qt/Application.h"
#include "platform/qt/MdiFrame.h"

platform::ChildFrame* GetActiveChildFrame() {
  platform::Application* app = platform::Application::Instance();
  platform::MdiFrame* main = app ? app->MainFrame() : nullptr;
  return main ? main->ActiveChild() : nullptr;
}

platform::View* SwitchFrameView(platform::ChildFrame* frame, const std::function<bool(platform::View*)>& isTarget,
                                const std::function<platform::View*()>& make) {
  if (!frame) return nullptr;
  platform::View* active = frame->GetActiveView();
  if (!active || isTarget(active)) return nullptr;
  // The frame keeps the document alive across the switch; the old view leaves
  // it at once and is deleted later.
  return frame->ReplaceView(make());
}
