#pragma once
// View > Damage Options > View Threshold Values: the HMA and soil strains
// below which damage is taken as negligible. Outside research mode the values
// are shown read-only.
//
// The example of a Layrix window (see LayrixWindow.h): ids from its template,
// a value table, one refresh entry, the screen capture command.

#include "app/ui/LayrixWindow.h"

class CDamageThresholdsDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CDamageThresholdsDialog(CLayrixDoc* project = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  double m_HMAThreshold = -70;   // -1000 to 0
  double m_SoilThreshold = 300;  // 0 to 1000
  int m_ResearchMode = 0;        // 0: the values cannot be edited

 protected:
  void OnRefresh() override;

 private:
  void OnDefaults();
};

// Shows the project's thresholds; OK with a changed value stores both, as
// one change of the project. Returns the dialog's result.
int EditDamageThresholds(CLayrixDoc& doc);
