#pragma once
// View > Damage Options > View Threshold Values: the HMA and soil strains
// below which damage is taken as negligible. Outside research mode the values
// are shown read-only.

#include <string>

#include "platform/qt/Dialog.h"

class CDamageThresholdsDialog : public platform::Dialog {
  Q_OBJECT
 public:
  explicit CDamageThresholdsDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  std::string m_WindowName;      // screen captures are saved under it + "_Threshold"
  double m_HMAThreshold = -70;   // 1326, -1000 to 0
  double m_SoilThreshold = 300;  // 1327, 0 to 1000
  int m_ResearchMode = 0;        // 0: the values cannot be edited

 private:
  void OnDefaults();
};

class CLayrixDoc;
// Shows the project's thresholds; OK with a changed value stores both and
// marks the project modified. Returns the dialog's result.
int EditDamageThresholds(CLayrixDoc& doc);
