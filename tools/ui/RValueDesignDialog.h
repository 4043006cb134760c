#pragma once
// "R-Value Design", as much of it as the structure pages need until the
// R-value design tool is built: the design ESALs, the subgrade's R-value and
// the thicknesses (inches) of the layers above the subgrade. It works on a
// copy that its opener fills and takes back after OK only.

#include "app/ui/LayrixWindow.h"
#include "structure/RValueDesignExchange.h"

class CRValueDesignDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CRValueDesignDialog(const RValueDesignExchange& design);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  RValueDesignExchange m_Design;
  double m_RValue = 0;
};

// Runs the dialog on `design`; after OK `design` holds what the user chose
// and the result is true.
bool RunRValueDesignDialog(RValueDesignExchange& design);
