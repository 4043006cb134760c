#pragma once
// "Estimate AADT from ESALs" (the FWD data dialog's "Est. AADT" button):
// every field the user leaves recomputes the ESAL value not given and the
// AADT; OK hands the values back. Besides the number checks of every edit it
// has one message of its own: ESALs given as 0 or below are refused
// (RefuseGivenEsals) and the value before stays: taken as 0 they would give
// the project an AADT and a traffic of 0.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "tools/AadtEstimate.h"

class CAADTEstimateDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CAADTEstimateDialog(const AadtEstimate& estimate, bool researchMode);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  AadtEstimate m_Estimate;
  std::string m_strAadt;

 protected:
  void OnOK() override;

 private:
  // Reads the controls; false when one was refused (it has been told, and
  // the values before the read stay in force).
  bool ReadControls();
  // Refuses ESALs of the mode's field that count no ESAL.
  void RefuseEsals(platform::DataExchange& dx, double millions);
  void RecalcAadt();
  void OnEsalMode(int focusId);
  void OnLifetimeEdit();
  void OnFirstYearEdit();
  void OnGrowthRateEdit();
  void OnTrafficType();

  bool research_;
};

// Runs the dialog on `estimate` (traffic type 0..4, held there). On OK the
// estimate takes the dialog's values, the counts from the millions shown,
// and `aadtText` the AADT as shown; true. Cancel changes nothing.
bool EstimateAadt(AadtEstimate& estimate, std::string& aadtText, bool researchMode, const std::string& captureName);
