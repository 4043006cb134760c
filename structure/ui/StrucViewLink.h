#pragma once
// What the structure pages and the aggregate tools ask of the structure view:
// the requests they leave for its next refresh, and the refresh itself. The
// view implements it; they find the active project window's view as this
// (ActiveFrameViewOf<IStrucViewLink>, engine/ui/ViewHelpers.h) and include
// only this, so they can be read and tested without the view.

namespace platform {
class View;
}

class IStrucViewLink {
 public:
  virtual ~IStrucViewLink() = default;
  // HMALayers before the Basic page's default structure changes it.
  virtual void SetPrevLastLayer(int lastLayer) = 0;
  // The prompt the next refresh shows: 0 "Please select a subtype", 1
  // "Please select a binder grade".
  virtual void SetPendingPrompt(int prompt) = 0;
  // The next update runs the aggregate base modulus iteration of aggregate
  // layer `layer` (0..3).
  virtual void RequestAggregateModulus(int layer) = 0;
  // The view's update, as after a change of the project.
  virtual void OnUpdate(platform::View* sender, long hint) = 0;
};
