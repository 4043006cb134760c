#pragma once
// Helpers every module window uses to live in the one child frame of a
// project: find the active project window, and switch its view from one
// module's view to another's on the same document.

#include <functional>
#include <typeinfo>

#include "platform/qt/ChildFrame.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/View.h"

// The active project window of the main window, or null when there is none.
platform::ChildFrame* GetActiveChildFrame();

// The active project window's view when it is a V, else null.
template <class V>
V* ActiveFrameViewOf() {
  platform::ChildFrame* frame = GetActiveChildFrame();
  return frame ? dynamic_cast<V*>(frame->GetActiveView()) : nullptr;
}

// Replaces the frame's active view by a view that `make` creates, on the same
// document and in the same rectangle, unless the active view already is of
// the class `isTarget` accepts (then nothing is created, destroyed or
// updated). The old view is deleted once control is back in the event loop,
// so a handler of that view may call this and return at once. Returns the new
// view, or null when nothing was switched.
platform::View* SwitchFrameView(platform::ChildFrame* frame, const std::function<bool(platform::View*)>& isTarget,
                                const std::function<platform::View*()>& make);

template <class V>
platform::View* SwitchFrameView(platform::ChildFrame* frame) {
  return SwitchFrameView(
      frame, [](platform::View* view) { return dynamic_cast<V*>(view) != nullptr; },
      [] { return static_cast<platform::View*>(new V()); });
}

// Creates `sheet` as a visible child window of the form view, reachable from
// the view's controls with Tab. Returns 1, or 0 (nothing changed) when the
// sheet cannot be created.
int CreateSheetInView(platform::FormView* view, platform::PropertySheet* sheet);

// Moves the sheet to the rectangle (view client coordinates, right and bottom
// exclusive), sizes its tab control to keep the margins the sheet had around
// it, then activates every page once so that every page exists, and the page
// that was active before again.
void SizeSheetToRect(platform::FormView* view, platform::PropertySheet* sheet, int left, int top, int right,
                     int bottom);

// Lays the sheet over the view's placeholder control `controlId`; without
// that control nothing moves.
void PlaceSheetOnControl(platform::FormView* view, platform::PropertySheet* sheet, int controlId);
