#pragma once
// The "Advanced" page of the structure sheet. Its seasonal value table,
// weeks and imports are not built yet; it shows the structural number of
// the structure ("Structural Number = 4.9"), which the structure view hands
// it after each of its refreshes.

#include <string>

#include "app/ui/LayrixWindow.h"

class CStrucPPage3 : public LayrixPage {
  Q_OBJECT
 public:
  CStrucPPage3();

  void DoDataExchange(platform::DataExchange& dx) override;
  // The view's copy, then the page's display refresh.
  void Refresh(const std::string& structuralNumber);

  std::string m_strStructuralNumber;
};
