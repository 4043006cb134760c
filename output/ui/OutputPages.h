#pragma once
// The pages of the output sheet. The output view's update writes what each
// page shows into the view's page members (OutputViewData: reliability,
// basic, batch) whether or not the page's window exists, and refreshes a page
// (UpdatePageControls) only once its window exists. A page's command leaves
// its request in the view's members or changes the project; the project's
// change (or Refresh) runs the view's update, which does the work.

#include <QPoint>
#include <QRect>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "output/LoadPositionGrid.h"

class IOutputViewLink;
struct OutputViewData;

class COutputPage : public LayrixPage {
  Q_OBJECT
 public:
  using LayrixPage::LayrixPage;
  // Shows, hides and enables the controls and writes the members to them.
  virtual void UpdatePageControls() { UpdateData(false); }

 protected:
  // The output view the page's sheet sits in (null while it is not placed).
  IOutputViewLink* View() const;
  OutputViewData* ViewData() const;
  // Runs the view's update (the project's "update all views" without a change).
  void Refresh() const;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillPane();
  bool paneWatched_ = false;
};

// "Basic": the damage results of each layer and season, the selected axle,
// its plan view and the output-point selector, the weeks of weekly output,
// the exports and the tools that hang on the output.
class COutputPPage1 : public COutputPage {
  Q_OBJECT
 public:
  COutputPPage1();

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void UpdatePageControls() override;

  // The plan view's frame and the selector's area, in page coordinates.
  QRect FrameRect() const;
  QRect SelectorRect() const;
  // Paints the row labels, the plan view and the selector.
  void PaintDrawings(platform::DeviceContext& dc);
  // A click of the pointer at p (the button released).
  void ClickAt(QPoint p);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Where the pointer rests: the grid point it would pick (-1 none) and the
  // selector cell under it (-1 none).
  void HoverAt(QPoint p);
  int PlanAxleType() const;
  void FillAxleCombo();
  void OnPlotKind();
  void OnAxleChosen();
  void OnWeeklyOutput();
  void OnOverburden();
  void OnWeekLeft(int season);
  void OnWeekStep(int season, int delta);
  void SetSeasonWeek(int season, int week);
  void OnOutputChoice();
  void OnExport(int kind);
  void OnDepthLeft(int row);
  void OnDepthPercent();
  void OnAgeLeft();
  void OnAgeSpin(int delta);
  void OnPsr();
  void OnDistressPredictions();
  void OnOverburdenDetails();
  void OnSpringLoadLimit();
  void OnRValueDesign();
  void PaintRowLabels(platform::DeviceContext& dc);
  void PaintPlanView(platform::DeviceContext& dc);
  void PaintSelector(platform::DeviceContext& dc);
  void PaintBaseCompressionLabels(platform::DeviceContext& dc);

  int m_nPlotKind = 0;
  int m_nOutputChoice = 0;
  int m_bWeeklyOutput = 0, m_bIncludeOverburden = 0, m_bOutputZPct = 0;
  int m_nSeasonWeek[5] = {1, 1, 1, 1, 1};
  bool m_bCanStepUp[5] = {true, true, true, true, true};
  int m_nEvalDepthPct[4] = {};
  int m_nAgeYears = 1;
  std::string m_strPsrAtAge;
  std::string m_strCaption;
  std::string m_strCell[5][4];  // [season][row]
  std::string m_strSavedAs = "Output Saved As: ";
  int m_nSelectorStep = 1;
  int m_nHoverPoint = -1;
  QPoint m_ptHover;
  int m_nHoverRow = -1, m_nHoverCol = -1;
};

// "Reliability": the quick estimate and the Monte Carlo reliability of the
// design, the cycles, the further models, the recommended level and, in
// research mode, the file the Monte Carlo output goes to.
class COutputPPage2 : public COutputPage {
  Q_OBJECT
 public:
  COutputPPage2();

  void DoDataExchange(platform::DataExchange& dx) override;
  void UpdatePageControls() override;
  // Paints the recommended reliability (and the design traffic of a load spectrum).
  void PaintRecommendation(platform::DeviceContext& dc);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class FileUse { BeforeRun, AfterRun };
  void OnEditCycles();
  void OnRunMonteCarlo();
  void OnRunQuickReliability();
  void OnAutoSave();
  void OnSaveAllCycles();
  // The file dialog of a txt/csv/xls button; false when cancelled or refused.
  bool ChooseFile(int exportKind, FileUse use);
  bool ChooseFileByLastExtension();
  std::string SlotFileName() const;

  int m_bAutoSave = 0, m_bSaveAllCycles = 0;
  std::string m_strCycles, m_strFatigueEstimate, m_strRuttingEstimate, m_strFatigueReliability,
      m_strRuttingReliability, m_strSavedAs, m_strSizeEstimate, m_strOtherModelUnit = "Life";
  std::string m_strRecommendation;  // the levels recommended by design traffic (static 2259)
  std::string m_strOtherName[2], m_strOtherValue[2];
  bool m_bFileChosen = false;
  bool m_bSaveCancelled = false;
};

// "Check Output": built with the sheet but never shown; nothing fills it.
class COutputPPage3 : public COutputPage {
  Q_OBJECT
 public:
  COutputPPage3();
};

// "Batch Mode": the ranges and the kind of result of a batch run, the
// frost-free depth, the damage limits and the batch file whose choice starts
// the run.
class COutputPPage4 : public COutputPage {
  Q_OBJECT
 public:
  COutputPPage4();

  void DoDataExchange(platform::DataExchange& dx) override;
  void UpdatePageControls() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnRangeLeft(int id);
  void OnVary(int id);
  void OnFrostLayer(int row);
  void OnFrostDepthLeft(int row);
  void OnKind();
  void OnVaryChoice();
  void OnLayer1Seek();
  void OnDamageLimits();
  void OnDamageLimitLeft();
  void OnFilters();
  void OnImport(bool thickness);
  void OnSaveBatch(int exportKind);
  void PlaceUndisturbedSoilLabel(int row);

  int m_nKind = 0, m_nVaryChoice = 0;
  int m_bLayer1Seek = 0, m_bDamageLimits = 0, m_bModulusDecreases = 0, m_bCovIncreases = 0;
  int m_bVaryThickness[4] = {}, m_bVaryModulus[5] = {}, m_bFrostLayer[3] = {};
  double m_dRange[2][5][3] = {};  // [thickness, modulus][layer][begin, end, incr.] as shown
  double m_dFrostDepth = 0;
  double m_dDamageMin = 0, m_dDamageMax = 0;
  std::string m_strCases, m_strStatus;
};
