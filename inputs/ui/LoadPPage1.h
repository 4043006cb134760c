#pragma once
// Load-spectrum traffic, page "Basic": the traffic type whose default vehicle
// mix and spectrum stand for the project's traffic, and the reliability of
// that mix.

#include "app/ui/LayrixWindow.h"

class ILoadViewLink;

class CLoadPPage1 : public LayrixPage {
  Q_OBJECT
 public:
  explicit CLoadPPage1(ILoadViewLink* view);

  void DoDataExchange(platform::DataExchange& dx) override;
  // Takes the project's values into the members (the view's update).
  void Refresh(const LayrixDocData& d);
  // Shows the radios of the program mode.
  void UpdateControls();

  int m_TrafficType = -1;  // radios 1119-1127
  int m_Reliability = -1;  // 0 95 %, 1 50 %
  bool m_Trtable = false;

 private:
  void OnTrafficType(int trafficType);
  void OnReliability();

  ILoadViewLink* view_;
};
