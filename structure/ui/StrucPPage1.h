#pragma once
// The "Basic" page of the structure: one of six default structures applied
// with a picture or its radio, and the layer list with its two columns,
// "Material Type" (the layer's kind, chosen in the structure view) and
// "Click to Select Subtype": an aggregate or soil layer opens the subtype
// menu of its kind, an asphalt layer its HMA mix, an aggregate layer with
// sub-layers the multiple aggregate layers dialog. In research mode the page
// also opens the pavement temperature equation, the R-value design and the
// aggregate modulus equation ("Test Mr Model").
//
// The structure view fills the page's copies of the layers on each of its
// updates (SetLayerRows) and then refreshes it; every choice goes to the
// project at once as one change, which brings that update.

#include <QRect>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "platform/DeviceContext.h"

class CStrucPPage1 : public LayrixPage {
  Q_OBJECT
 public:
  CStrucPPage1();

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  // The structure view's copies, then the refresh: the list is drawn anew
  // and the research button shown or hidden.
  struct LayerRow {
    int type = 0;              // LayerType
    int colour = 0;            // RRRGGGBBB
    std::string typeName;      // "Hot-Mix Asphalt", " Overlay" after it over old HMA
    std::string subtype;       // "Click Here" while undefined
  };
  void SetLayerRows(int layers, const LayerRow rows[5], bool research, bool overlay, int structureTemplate);
  void Refresh();

  // The cells of the layer list (page coordinates): column 0 the material
  // type, 1 the subtype; rows 0-4 are layers 0-4.
  QRect ListCell(int column, int row) const;
  QRect PictureRect(int structure) const;
  int HoverRow() const { return m_nHoverRow; }

  // The HMA mix dialog of asphalt layer `layer`; its OK is one change of the
  // project. The structure view opens it for the lifts of layer 0, after
  // its "Round" with `roundLifts`: the lifts are rounded to half inches.
  void EditHmaMix(int layer, bool roundLifts = false);

  bool m_bResearchMode = false;
  bool m_bOverlay = false;
  bool m_bTemplateApplied = false;  // the structure view consumes it
  int m_nSelLayer = 0;
  int m_nLayers = 2;
  int m_nHoverRow = -1;
  int m_nLayerType[5] = {};
  int m_nLayerColour[5] = {};
  std::string m_strTypeName[5];
  std::string m_strSubtype[5];
  int m_nTemplate = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetHoverRow(int row);
  void OnDefaultStructure(int structure);
  void OnSubtypeClick(int row);
  void OnMaterialCommand(int command);
  void OnViewPavementTempEquation();
  void OnRValueDesign();
  void OnTestMrModel();
  void EditSubLayers(int layer);
  void PaintPicture(platform::DeviceContext& dc, int structure);
  void PaintLayerList(platform::DeviceContext& dc);

  QRect m_rcTypeBox, m_rcSubtypeBox;
};

// "R-Value Design" of the Basic and Intermediate pages: refused for an
// overlay; after OK the design's values go back to the project as one change,
// with the subgrade modulus from the R-value when the user agrees.
void DesignWithRValue(CLayrixDoc& doc, QWidget* parent);
