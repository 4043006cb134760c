#pragma once
// "Layrix - Aggregate Properties": the gradation of an aggregate base or
// subbase on up to 14 sieves, its densities and moistures and, at the
// Advanced level, Gsb, ksat and its soil-water characteristic curve; a
// gradation chart with the class's allowed band or an SWCC chart beside them.
// A stored value is replaced only when its edit was changed, so values the
// user left alone keep their full precision.

#include <vector>

#include "tools/AggregateProperties.h"
#include "tools/ui/ToolDialog.h"

class CAggPropertiesDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CAggPropertiesDialog(const AggregateEdit& edit, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  AggregateEdit m_Edit;  // the working copy; the result after OK

 protected:
  void OnPaint(platform::DeviceContext& dc) override;

 private:
  bool Advanced() const { return m_Edit.designLevel == 2; }
  bool SI() const { return m_Edit.units == 1; }
  void Recompute();
  void Refresh();
  void FillSieveLists();
  void OnSieveChosen(int row);
  void OnPercentEdited();
  // Runs `store` when the edit's value was changed by the user.
  void OnValueEdited(double& member, void (CAggPropertiesDialog::*store)());
  void StoreGsb();
  void StoreDryDensity();
  void StoreMaxDryDensity();
  void StoreMoisture();
  void StoreOptimumMoisture();
  void StoreKsat();
  void OnUnits();
  void OnRestoreDefaults();
  void OnSwccDetails();
  void OnModulusDetails();

  int m_View = 0;  // 0 gradation, 1 SWCC
  double m_DryDensity = 0, m_MaxDryDensity = 0, m_Moisture = 0, m_OptimumMoisture = 0, m_Ksat = 0;
  std::string m_KsatUnit;
  double m_KsatFactor = 1, m_DensityFactor = 1, m_PressureFactor = 1;
  std::array<int, kGradationRows> m_FirstListed{};
  std::vector<double> m_ShownSuction, m_Saturation;
};

// Runs the dialog on `edit`; after OK `edit` holds the result. Returns the
// dialog's result.
int EditAggregateProperties(AggregateEdit& edit, QWidget* parent = nullptr);
