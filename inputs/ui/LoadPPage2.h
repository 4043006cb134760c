#pragma once
// Load-spectrum traffic, page "Intermediate": the traffic as percentages of
// vehicle types (the Druvo truck types or the FHWA classes 4-13), each with a
// small vehicle picture, and the recalculation question other traffic
// handlers ask.

#include <array>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/DefaultTraffic.h"

class ILoadViewLink;

class CLoadPPage2 : public LayrixPage {
  Q_OBJECT
 public:
  explicit CLoadPPage2(ILoadViewLink* view);

  bool OnInitDialog() override;
  bool OnKillActive() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  // Takes the project's values and the refresh's percentages into the members.
  void Refresh(const LayrixDocData& d, const VehiclePercents& pct, double autos);
  void UpdateControls();

  // Asks whether the spectrum is to be recalculated from the vehicle types
  // (never with 100 % autos); Yes lowers an Advanced level to Intermediate.
  bool AskRecalculate();

  int m_Scheme = 0;  // 0 Druvo, 1 FHWA
  double m_Autos = 100;
  VehiclePercents m_Percent{};
  double m_Heavy = 0;
  int m_Seasonal = 0;
  std::string m_TrafficTypeLabel;
  bool m_Trtable = false;
  int m_SelectedSeason = 5;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnDruvoScheme();
  void OnFhwaScheme();
  void OnCalculateAxleLoads();
  void OnPercentEdit(int row);
  void OnSeasonalTraffic();
  void OnNextSeason();
  void PaintVehicles();

  ILoadViewLink* view_;
};
