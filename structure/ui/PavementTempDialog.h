#pragma once
// "Layrix - Pavement Temperature Equation": the equation that gives the
// seasonal pavement temperature at a depth z from the seasonal air
// temperature, and the depth at which each asphalt layer's temperature is
// taken (a third or a half of the layer below its top, or a constant depth;
// inputs/PavementTempDepths.h). Outside research mode it only shows them.
// The dialog works on its opener's copies; OK hands back the choices,
// Cancel nothing.

#include <QPoint>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/PavementTempDepths.h"
#include "platform/DeviceContext.h"

class CPavementTempDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CPavementTempDialog(CLayrixDoc* project, const PavementDepths& depths);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  // The choices as they stand (after OK: the ones to take back).
  PavementDepths m_Depths;
  bool m_Research = false;
  bool m_SI = false;

  // ---- the controls' members, lengths in the display unit
  double m_Thickness[4] = {};
  double m_Depth[4] = {};
  int m_Option[4][3] = {};  // per layer the boxes 1/3, 1/2, Constant
  int m_SameDepth = 0;
  std::string m_LimitText, m_DepthLabel, m_UnitLabel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnOption(int layer, DepthOption option);
  void OnDepthLeft(int layer);
  void OnSameDepth();
  void OnRestoreDefault();
  // The members from the choices, and the boxes of each layer.
  void ShowDepths();
  // The depths brought up to date with the choices, the messages told.
  void UpdateDepths();
  // What can be seen and edited: research mode, the layers, one depth for all.
  void ArrangeControls();
  void FitToShownLines(int hiddenRows, bool sameDepthShown, bool limitShown);
  // The choices and what they allow shown, then the messages told.
  void ShowChoices(const std::vector<std::string>& messages);
  void PaintEquation(platform::DeviceContext& dc);
};

// Runs the dialog over `depths` (the opener's copies, PavementDepthsOf).
// True after OK, with the choices in `depths`; after Cancel `depths` is as it
// was and false comes back.
bool RunPavementTempDialog(CLayrixDoc& doc, PavementDepths& depths);

// The opener of the structure pages: the dialog over the project's depths,
// each shown a third of the way down its layer outside research mode. The
// project takes the choices back as one change whichever button closes the
// dialog: after OK as they stand, after Cancel the boxes' choices with the
// depths the dialog opened with. Returns the dialog's result.
int EditPavementTempDepths(CLayrixDoc& doc);
