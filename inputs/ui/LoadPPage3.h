#pragma once
// Load-spectrum traffic, page "Advanced": the axle counts by load level and
// axle type (46 x 8 grid: the selected season's, or the all-year spectrum,
// or the WIM counts), the axle geometry (3 x 8 grid), the seasonal and WIM
// controls, the load equivalency factor display and "Clear All". Levels at
// which neighbouring tires would overlap are disabled.

#include <memory>
#include <optional>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "grid/GridCtrl.h"
#include "inputs/SpectrumTraffic.h"

class ILoadViewLink;

namespace grid::ui {
class GridWidget;
}

// A grid that tells its page when a paste (or drop) starts and ends, so that
// the page asks its questions once per paste rather than once per cell.
class CLoadGrid : public grid::CGridCtrl {
 public:
  using grid::CGridCtrl::CGridCtrl;
  std::function<void(bool started)> onPaste;
  bool PasteTextToGrid(grid::CCellID topLeft, const std::string& text, bool selectPasted) override;
};

class CLoadPPage3 : public LayrixPage {
  Q_OBJECT
 public:
  explicit CLoadPPage3(ILoadViewLink* view);
  ~CLoadPPage3() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Takes the project's values and what the refresh found, and fills the grids.
  void Refresh(const LayrixDocData& d, const SpectrumRefresh& refresh);
  void UpdateControls();

  // Sets up both grids and the axle pictures (the view's first update).
  void BuildGrids();
  bool CalculatedTraffic() const { return calculatedTraffic_; }
  void ClearCalculatedTraffic() { calculatedTraffic_ = false; }
  bool ShowsLef() const { return m_ShowLef != 0; }
  void SetShowLef(bool on);

  CLoadGrid& SpectrumGrid() { return spectrum_; }
  CLoadGrid& GeometryGrid() { return geometry_; }
  grid::ui::GridWidget* SpectrumWindow() const { return spectrumWindow_; }
  grid::ui::GridWidget* GeometryWindow() const { return geometryWindow_; }

  std::string m_EsalText;
  std::string m_GridTitle;
  std::string m_ColumnHeader = "Lifetime Axle Repetitions";
  std::string m_DurationLabel;
  double m_Pt = 2.5;
  int m_ShowLef = 0;
  int m_Seasonal = 0;
  int m_UseWim = 0;
  int m_WimDays = 0;
  double m_WimHours = 0;

 private:
  class AxlePictures;

  long OnSpectrumNotify(int code, grid::CCellID cell);
  long OnGeometryNotify(int code, grid::CCellID cell);
  long OnSpectrumBeginEdit(grid::CCellID cell);
  long OnSpectrumEndEdit(grid::CCellID cell);
  long OnGeometryEndEdit(grid::CCellID cell);
  void OnSpectrumClick(grid::CCellID cell);
  void OnPaste(bool started);
  void OnClearAll();
  void OnPtEdit();
  void OnShowLef();
  void OnSeasonalTraffic();
  void OnNextSeason();
  void OnWimDuration();
  void OnUseWimData();
  void OnCalculateTraffic();

  void FitColumns();
  void FillSpectrumGrid(const LayrixDocData& d, const SpectrumRefresh& refresh);
  void FillLefTable(const LayrixDocData& d);
  void FillGeometryGrid(const LayrixDocData& d, const SpectrumFlags& flags);
  void SetCell(grid::CGridCtrl& grid, int row, int col, const std::string& text, grid::Color back);
  // One change of the project from this page (through its change path).
  bool EditProject(const std::function<void(LayrixDocData&)>& edit);

  ILoadViewLink* view_;
  CLoadGrid spectrum_{46, 8, 1, 1};
  CLoadGrid geometry_{3, 8, 0, 1};
  grid::ui::GridWidget* spectrumWindow_ = nullptr;
  grid::ui::GridWidget* geometryWindow_ = nullptr;
  std::unique_ptr<AxlePictures> pictures_;
  bool gridsBuilt_ = false;
  bool calculatedTraffic_ = false;
  LevelMask levelEnabled_{};
  bool geometryEditable_[AxleType::Count][3] = {};
  int shownFlags_[AxleType::Count] = {};
  bool trtable_ = false;
  bool si_ = false;
  int selectedSeason_ = kAllSeasons;
  int seasonal_ = 0;
  int wim_ = 0;
  double structuralNumber_ = 0;
  // A paste in progress: the answers and refusals it met.
  bool pasting_ = false;
  bool pasteDeclined_ = false;
  std::string pasteRefusal_;
};
