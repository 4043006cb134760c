#pragma once
// "Layrix - Mohr-Coulomb Criterion": the cohesion and friction angle of a
// granular layer for Spring and for Summer/Fall (Spring in research mode
// only), under a schematic of the failure criterion with its equation and
// the legend of its symbols. The dialog works on the packed pair it is
// given and, after OK, hands it back with the values the user changed.

#include <QRect>
#include <functional>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "structure/MohrCoulomb.h"

class CMohrCoulombDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CMohrCoulombDialog(CLayrixDoc* project, const MohrDialogData& data);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  // In: the dialog's data; out after OK: packedCohesion, packedFriction.
  MohrDialogData m_Data;
  // The four values as shown (cohesions in psi or kPa).
  MohrValues m_Values;
  MohrValues m_Defaults;

  // The schematic's frame (client coordinates).
  QRect DiagramRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each check corrects its edit; false when it told the user something.
  bool OnCohesionLeft(bool summerFall);
  bool OnFrictionLeft(bool summerFall);
  bool CheckAll();
  bool CheckEdit(int id, double& value, const std::function<MohrCheck(double, double)>& check);
  void OnRestoreDefaults();
  void PaintCriterion(platform::DeviceContext& dc);

  MohrValues opened_;  // as the dialog showed them first
};

// Runs the dialog for one layer's pair; true after OK, with the pair to store.
bool RunMohrCoulombDialog(CLayrixDoc& doc, const MohrDialogData& data, double& packedCohesion,
                          double& packedFriction);
