#pragma once
// Climate sheet, page "Details": the length of each season in days or weeks
// with their total, the seasons that take part, the seasonal pavement and air
// temperatures and how pavement temperatures are found, the early-spring
// thaw depth, and the pavement temperature equation dialog. Its values can
// be edited in research mode only; any value typed makes the climate
// user-defined (inputs/ClimateDetails.h). A value beyond its limits is held at
// the limit and stored, with the limit's message.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/Climate.h"
#include "inputs/ClimateDetails.h"

class IEnvirViewLink;

class CEnvirPPage2 : public LayrixPage {
  Q_OBJECT
 public:
  explicit CEnvirPPage2(IEnvirViewLink* view);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  // Takes the project's climate into the members (the view's update).
  void Refresh(const LayrixDocData& d, const ClimateShown& shown);
  // Which controls can be edited: research mode, the temperature input kind,
  // the seasons that take part, the total's warning.
  void UpdateDetailsControls();

  // ---- the controls' members; temperatures in the display unit, whole
  // degrees; the thaw depth in the display length unit
  int m_SeasonUnit = 0;  // 0 days, 1 weeks
  double m_Length[5] = {};
  int m_Included[5] = {1, 1, 1, 1, 1};
  double m_Pave[5] = {};
  double m_Air[5] = {};
  double m_Total = 0;
  std::string m_TotalTarget = "365";
  std::string m_TempUnit = "(°F)";
  int m_PaveOrAir = 1;  // 0 pavement temperatures entered, 1 calculated from air
  double m_ThawDepth = 18;
  std::string m_ThawUnit = "in.";
  int m_Specify = 1;

 private:
  void OnSeasonUnit();
  void OnLengthLeft(int season);
  void OnLengthSpin(int season, int delta);
  void StoreLength(int season, double length);
  void OnIncluded(int season);
  void OnTemperatureLeft(int season, bool pavement);
  void OnTemperatureInput();
  void OnThawDepthLeft();
  void OnSpecify();
  void OnTemperatureEquation();
  // The value of a number edit that the user changed, or nothing (unchanged,
  // or refused with the exchange's own message).
  bool ChangedNumber(int id, double shown, double& typed);

  IEnvirViewLink* view_;
  SeasonLengthsEdit lengths_;
  bool research_ = false;
  bool si_ = false;
};
