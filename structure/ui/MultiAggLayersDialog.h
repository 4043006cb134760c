#pragma once
// "Multiple Aggregate Layers": up to four sub-layers of aggregate layer 1 or
// 2, each with its aggregate class and thickness, drawn as a coloured stack;
// or, in research mode, an aggregate base over a geogrid. The dialog edits a
// copy of the layer's sub-layers (structure/SubLayers.h); OK computes their
// seasonal equivalent thicknesses and the opener stores everything as one
// change of the project.

#include <QRect>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "structure/SubLayers.h"

class CMultiAggLayersDialog : public LayrixDialog {
  Q_OBJECT
 public:
  // The seasonal tables: modulus (psi) and Poisson's ratio of each
  // AggregateClass by season.
  CMultiAggLayersDialog(const SubLayerStack& stack, const double modulus[kAggregateClasses][5],
                        const double poisson[kAggregateClasses][5], CLayrixDoc* project);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  const SubLayerStack& Stack() const { return stack_; }
  const double* EquivalentThickness() const { return equivalent_; }
  // The stack as drawn (client coordinates): the box and the cell of a row.
  QRect StackBox() const { return stackBox_; }
  QRect RowRect(int row) const;
  int HoverRow() const { return hover_; }

  // What the controls show: the thicknesses in the display unit (with a
  // geogrid the second holds the geogrid modulus in ksi or MPa), the number
  // of sub-layers less one and the geogrid box.
  double m_Shown[4] = {};
  int m_Count = 0;
  int m_Geogrid = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ArrangeRows();
  void ShowStack();
  void OnThicknessLeft(int row);
  void OnSpin(int row, int delta);
  void OnCountChosen();
  void OnGeogrid();
  void OnEquivalentThickness();
  void OnStackClick(QPoint p);
  void SetHover(int row);
  int RowAt(QPoint p) const;
  void PaintStack(QPaintEvent* event);

  SubLayerStack stack_;
  double modulus_[kAggregateClasses][5] = {};
  double poisson_[kAggregateClasses][5] = {};
  double equivalent_[5] = {};
  QRect stackBox_;
  int hover_ = -1;
};

// Opens the sub-layers of layer `layer` (refused with the core's message for
// a layer that keeps none) and stores them after OK. True when OK closed it.
bool EditSubLayers(CLayrixDoc& doc, int layer);
