#pragma once
// The allowable-stress results (window 309): the aggregate layer's strength,
// the check depth and critical season, and the stresses at the current and,
// when it fails, the required first-layer thickness; "Adjust Layer 1
// Thickness to Meet Requirements" (OK) adopts the required thickness,
// "Close" keeps the current one. The two display options are exclusive and
// go back to the view whatever the answer.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "checks/AllowableStress.h"

class CAllowableStressDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CAllowableStressDialog(CLayrixDoc* project = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  AllowableStressTexts m_Texts;
  std::string m_strCohesionUnit;
  int m_bAlwaysShow = 0, m_bShowIfFails = 0;
  int m_bOptionsChanged = 0;
  int m_bAdjustable = 1;
  bool m_bMet = true;  // the current thickness meets the criterion: no required column

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A display option clicked: the other one goes off when it comes on.
  void OnShowOption(int& clicked, int& other);
  void PaintSymbols();
};
