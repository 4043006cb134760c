#pragma once
// The "Intermediate" page of the structure: four columns of layer rows
// (HMA, aggregate, soil, other) painted in the layers' colours with their
// materials, each aggregate, soil and other row with its test box and the
// value of the property shown ("Test Results", Poisson's ratio, resistance
// factor or modulus COV); the test methods and moisture conditions; and the
// openers of the HMA mix, multiple aggregate layers, Mohr-Coulomb, FWD
// data and R-value design dialogs.
//
// The structure view hands the page its copies after each refresh
// (SetLayerRows); every user action goes to the project at once as one
// change (structure/IntermediateEdits.h), which brings that refresh, and the
// messages the change returns are shown after it, the focus back in the
// edit.

#include <QRect>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "structure/IntermediateEdits.h"
#include "structure/RefreshStructure.h"

class CStrucPPage2 : public LayrixPage {
  Q_OBJECT
 public:
  CStrucPPage2();

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  // The view's copies of the project after its refresh, then the controls.
  void SetLayerRows(const LayrixDocData& d, const StructureRefresh& refresh);
  void Refresh();

  // The painted cell of a layer row in a column (page coordinates).
  QRect RowCell(IntermediateColumn column, int row) const;
  int HoverLayer() const { return hoverLayer; }

  // The openers (each brings the structure to the Intermediate level).
  void EditFWDData();
  void OnMohrCoulomb();
  void OnCalculateModulus();
  void OnRValueDesign();

  // ---- copies kept by the view
  bool si = false;
  bool researchMode = false;
  bool overlay = false;
  int lastLayer = 3;
  int layerType[5] = {};
  std::string materialText[5];  // "Click Here" while no material is chosen
  int layerColor[5] = {};       // RRRGGGBBB

  // ---- exchanged with the controls
  int aggTestType = 0, soilTestType = 0;
  int aggMoisture = 0, soilMoisture = 0;
  int propertyTab = 0;
  int modulusSource = -1;      // "Default Values" 0, "FWD Deflections" 1
  int showDesignModulus = -1;  // "Design Modulus," 0 checked, -1 not
  double value[5] = {};        // each row's value in the edit of its column
  double silt[5] = {}, clay[5] = {};
  int aggCheck[5] = {}, soilCheck[5] = {}, otherCheck[5] = {};
  double hmaTestTemperature = 0;
  std::string aggUnit, soilUnit, designUnit;

  int hoverLayer = -1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ShowLayerControls();
  void ShowRowControls(int row);
  bool LeftAsShown(int id) const;
  void OnValueLeft(int row);
  void OnPercentLeft(int row, bool siltEdited);
  void OnTestBox(IntermediateColumn column, int row);
  int CheckedOf(const int (&radios)[4], int shown) const;
  void OnAggregateTest();
  void OnSoilTest();
  void OnMoisture(bool soil);
  void OnPropertyTab();
  void OnDesignModulus();
  void OnModulusSource();
  void OnRowClick(IntermediateColumn column, int row);
  void ChooseMaterial(int layer, QPoint globalPos);
  void EditMohrCoulomb(int layer, const std::string& materialName);
  int ChooseAggregateLayer(std::string* materialName);
  void Tell(const std::vector<std::string>& messages, int id = 0);
  int ColumnRowAt(QPoint p, IntermediateColumn& column) const;
  void SetHover(int layer);
  void PaintLayerRows(platform::DeviceContext& dc);

  QRect columnRect[4];
};
