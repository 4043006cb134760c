#pragma once
// What the output pages ask of the output view their sheet sits in: its
// working members, where a page leaves its requests and reads what to show,
// and the two calls a page makes on it. The view implements it; a page finds
// it among its parent windows and includes only this, so it can be read and
// tested without the view.

struct OutputWork;
struct OutputViewData;

class IOutputViewLink {
 public:
  virtual ~IOutputViewLink() = default;
  // The view's copies of the project and its pages' members.
  virtual const OutputWork& Work() const = 0;
  virtual OutputViewData& Data() = 0;
  virtual const OutputViewData& Data() const = 0;
  // A file the user chose could not (true) or can (false) be written: while
  // set, no report and no data row is written.
  virtual void SetFileInUse(bool inUse) = 0;
  // "Recalculate now?": Yes recalculates; No leaves the results cleared.
  virtual void PromptRecalculate() = 0;
  // Before the results are printed or exported: results and stored
  // reliabilities computed for other run inputs than the project's now are
  // cleared (Recalculate offered), the stored reliabilities also after a
  // look at the structure view since the last update, and the view and its
  // pages show it. True when results were cleared: there is nothing of them
  // to print or export.
  virtual bool DropStaleResults() = 0;
};
