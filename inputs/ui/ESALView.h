#pragma once
// The traffic module when the project's traffic is given as ESALs: the design
// period, the growth, the lifetime or first-year ESALs (the other derived),
// the load (the standard ESAL axle, or in research mode a custom axle picked
// from the axle picture, or a custom truck) with its axle configuration, the
// allowable-stress criterion, the functional type and, for overlays with
// spring load restrictions, the design-lane AADT and the traffic type.
// "Finished Traffic" completes the module and returns to the control panel.
//
// Every value the user changes goes to the project at once, through the core
// operations of inputs/EsalTraffic.h and inputs/AxleConfiguration.h as one
// change of the project; the view then shows the project again. A value the
// project holds otherwise than typed (a limit, an overlap adjustment) is told
// in a box and the focus goes back to its edit.

#include <array>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/AxleConfiguration.h"
#include "platform/DeviceContext.h"

class CESALView : public LayrixView {
  Q_OBJECT
 public:
  CESALView();

  void DoDataExchange(platform::DataExchange& dx) override;

  // The axle picture (research mode): seven cells in one row, 0 the standard
  // 18-kip axle, 1-6 the custom axles (dual tire, tandem, tridem; single
  // tire, tandem, tridem). A cell's state: 0 normal, 1 under the pointer,
  // 2 the selected load.
  static constexpr int kCells = 7;
  QRect PictureRect() const { return picture_; }
  QRect CellRect(int cell) const;
  int CellState(int cell) const { return cell >= 0 && cell < kCells ? cellStates_[cell] : 0; }
  bool DetailsShown() const { return detailsShown_; }

  // The values the controls show (display units).
  int m_LoadMode = 0;  // EsalLoadMode: 0 ESAL, 1 Custom Axle, 2 Custom Truck
  double m_LifetimeMillions = 0, m_FirstYearMillions = 0;
  int m_DesignPeriod = 0;
  double m_GrowthRate = 0;
  int m_Units = 0;  // 0 English, 1 SI
  double m_TirePressure = 0, m_AxleWeight = 0, m_WheelWeight = 0, m_WheelSpacing = 0, m_AxleSpacing = 0;
  int m_EsalInputKind = 0;  // 0 lifetime entered, 1 first year entered
  // The allowable-stress criterion: 1 the heaviest single-tire axle, 2 the
  // heaviest dual-tire axle.
  double m_CriterionWeight1 = 0, m_CriterionWeight2 = 0;
  double m_CriterionPressure1 = 0, m_CriterionPressure2 = 0;
  double m_CriterionSpacing1 = 0, m_CriterionSpacing2 = 0;
  int m_GrowthKind = 0;  // 0 simple, 1 compound
  std::string m_AadtText;
  int m_AadtInputMode = 0;  // 0 input, 1 estimate from the ESALs
  int m_FunctionalType = 4, m_TrafficType = 3;
  std::string m_DataSetName = "Default ESAL";

 protected:
  void OnRefresh() override;
  void OnInitialUpdate() override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ShowUnitLabels(bool si);
  void UpdateEsalLayout();
  void ShowAxleBlock(bool show, bool editable);
  void ShowCriterionBlock(bool show, bool editable);

  // An edit the user left: when its value differs from what the view showed,
  // `store` takes it into the project (one change) and says what became of it.
  template <class T, class Store>
  void OnValueLeft(int id, T& member, Store store);
  void OnAadtLeft();
  void OnRadio(int firstId);
  void OnFinishedTraffic();

  int CellAt(QPoint p) const;
  void SetHoverCell(int cell);
  void PaintPicture(platform::DeviceContext& dc);

  bool research_ = false;
  bool detailsShown_ = false;
  bool springLoad_ = false;
  int selectedCell_ = 0;
  int hoverCell_ = -1;
  QRect picture_;
  std::array<int, kCells> cellStates_{};
  std::string shownAadt_;
};
