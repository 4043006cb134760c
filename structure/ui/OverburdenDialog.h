#pragma once
// "Overburden Calculation": the unit weight and the coefficient of earth
// pressure at rest Ko of layers 1-4, with "Restore Defaults". The dialog
// edits a copy (structure/Overburden.h); its opener stores it after OK.

#include "app/ui/LayrixWindow.h"
#include "structure/Overburden.h"

class COverburdenDialog : public LayrixDialog {
  Q_OBJECT
 public:
  COverburdenDialog(const OverburdenInputs& inputs, CLayrixDoc* project);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  OverburdenInputs m_Inputs;
};

// Shows the project's overburden inputs as `opener` shows them and stores
// them after OK as one change of the project. Returns the dialog's result.
int EditOverburden(CLayrixDoc& doc, OverburdenOpener opener);
