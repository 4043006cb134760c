#pragma once
// The Climate module: the units, the county of the project, the unit of the
// season lengths and, in research mode for a map point's climate, the weekly
// asphalt moduli with the week chosen in each season; beside them the sheet
// with the Map and Details pages. Every update of the project runs the
// climate's refresh (inputs/Climate.h), which marks the project modified
// only when what it writes moves an input of the runs (then reported as a
// climate change), and hands what it found to the pages; "Finished Climate"
// checks the season lengths and the location and returns to the control
// panel.

#include <QSize>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/Climate.h"
#include "inputs/ui/EnvirPPage1.h"
#include "inputs/ui/EnvirPPage2.h"
#include "inputs/ui/EnvirViewLink.h"

class CEnvirView;

// The sheet of the two pages, Map and Details.
class CEnvirPSheet : public platform::PropertySheet {
  Q_OBJECT
 public:
  explicit CEnvirPSheet(CEnvirView* view);

  CEnvirPPage1 m_Page1;
  CEnvirPPage2 m_Page2;
};

class CEnvirView : public LayrixView, public IEnvirViewLink {
  Q_OBJECT
 public:
  CEnvirView();
  ~CEnvirView() override;

  void OnInitialUpdate() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  CEnvirPSheet& Sheet() { return *sheet_; }
  // What the last refresh found (the pages show it).
  const ClimateShown& Shown() const { return shown_; }
  // What the view keeps between refreshes; the pages set its requests.
  ClimateViewState& State() override { return state_; }

  // ---- the controls' members
  int m_Units = 0;       // 0 English, 1 SI
  int m_SeasonUnit = 0;  // 0 days, 1 weeks
  int m_Weekly = 0;      // weekly asphalt moduli
  int m_Week[5] = {1, 1, 1, 1, 1};  // the chosen week of each season, 1-based
  std::string m_CountyLabel;
  std::string m_DataSetName = "Default Climate";

 protected:
  void OnRefresh() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnUnits();
  void OnSeasonUnit();
  void OnWeekly();
  void OnWeekLeft(int season);
  void OnWeekStep(int season, int step);
  void ChooseWeek(int season, int week);
  void OnFinishedClimate();
  // Which controls the season unit and the weekly moduli show.
  void UpdateSeasonControls();

  CEnvirPSheet* sheet_;
  ClimateViewState state_;
  ClimateShown shown_;
  bool research_ = false;
  bool userClimate_ = false;
  bool refreshing_ = false;
  QSize formSize_;
};

// The active project window's view when it is the climate view, else null.
CEnvirView* GetEnvirView();
