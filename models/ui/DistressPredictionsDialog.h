#pragma once
// The distress predictions of the designed pavement (the output's basic
// results page opens them): a read-only grid of the predicted PSR, SR, PQI,
// IRI and ten distresses for a year after construction, or of the models
// behind them. Before it, while the project's functional type is not one the
// models know, the functional-type question. The dialog changes nothing in
// the project; its year and view end with it.

#include <vector>

#include "app/ui/LayrixWindow.h"
#include "grid/GridCtrl.h"
#include "models/DistressPredictions.h"

namespace grid::ui {
class GridWidget;
}

class CDistressPredictionsDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CDistressPredictionsDialog(CLayrixDoc* project = nullptr);
  ~CDistressPredictionsDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  // What the opener fills in; the year is held within 0..20.
  DistressInputs m_Inputs;
  int m_nView = 0;   // PredictionView: 0 Values, 1 Coefficients
  int m_nYears = 0;  // years after construction shown

  grid::CGridCtrl& Grid() { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnViewChanged();
  void OnYearSpin(int direction);
  void FillGrid();

  grid::CGridCtrl grid_{0, 0, 0, 0};
  grid::ui::GridWidget* gridWindow_ = nullptr;
  int filledWidth_ = -1;  // the grid's width its columns were made for
};

// "Layrix - Pavement Functional Type": the combo box's items are the four
// functional types in their order; OK is refused until one is chosen.
class CFunctionalTypeDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CFunctionalTypeDialog();

  int m_nSelection = -1;  // index chosen from the list, -1 none

 protected:
  void OnOK() override;
};

// The "Distress Predictions" button: asks for the functional type while the
// project has none the models know (its answer is stored as a change of the
// project; Cancel stops here), then shows the predictions of the project.
void ShowDistressPredictions(CLayrixDoc& doc);
