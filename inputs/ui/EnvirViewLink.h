#pragma once
// What the climate pages ask of the view their sheet sits in. The view
// implements it; a page holds and includes only this, so it can be read and
// tested without the view.

struct ClimateViewState;

class IEnvirViewLink {
 public:
  virtual ~IEnvirViewLink() = default;
  // What the view keeps between refreshes; the pages set its requests.
  virtual ClimateViewState& State() = 0;
};
