#pragma once
// What the load-spectrum pages ask of the view their sheet sits in. The view
// implements it; a page holds and includes only this, so it can be read and
// tested without the view.

namespace platform {
class DocumentObserver;
class PropertySheet;
}  // namespace platform

class ILoadViewLink {
 public:
  virtual ~ILoadViewLink() = default;
  // The sheet of the pages (a page brings another one to the front).
  virtual platform::PropertySheet& Sheet() = 0;
  // The default spectrum is rebuilt at the next update.
  virtual void RequestRecalc() = 0;
  // The structural number the ESALs and the load equivalency factors use.
  virtual double StructuralNumber() const = 0;
  // The view as the project's observer: a change made with it as sender
  // leaves the view alone (a paste refreshes the views once, at its end).
  virtual platform::DocumentObserver* AsObserver() = 0;
};
