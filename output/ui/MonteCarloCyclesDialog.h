#pragma once
// "Monte Carlo Cycles": the number of cycles of the Monte Carlo simulation.
// The count is checked when its edit loses the focus (and before OK takes
// it): more than 30,000 is not allowed, and fewer than 5,000 is not allowed
// for pavement design, or in research mode only warned about. A decimal
// comma is refused, and OK then keeps the dialog open.

#include <string>

#include "app/ui/LayrixWindow.h"

class CMonteCarloCyclesDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CMonteCarloCyclesDialog(int cycles, bool allowFewCycles);

  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  int m_nCycles = 0;
  std::string m_strCycles;
  bool m_bAllowFewCycles = false;

 private:
  // The count checked and taken; false when its text was refused.
  bool OnCyclesLeft();
};
