#pragma once
// "Old HMA Thickness" (the FWD data dialog's "Old HMA" button): the existing
// asphalt's thickness at the time of the test and after milling, kept in
// inches and shown in the project's units; the two never cross.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "tools/OldHmaThickness.h"

class COldHMADialog : public LayrixDialog {
  Q_OBJECT
 public:
  COldHMADialog(const OldHmaThickness& thickness, bool si);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  OldHmaThickness m_Thickness;  // in.

 private:
  void OnEdit(bool atTest);
  void OnSpin(bool atTest, int direction);
  void ShowThicknesses();

  bool si_;
  double shownAtTest_ = 0, shownAfterMilling_ = 0;
  std::string atTestLabel_, afterMillingLabel_;
};

// Runs the dialog; on OK `thickness` takes both values (in.) and the result
// is true. Cancel changes nothing.
bool EditOldHmaThickness(OldHmaThickness& thickness, bool si, const std::string& captureName);
