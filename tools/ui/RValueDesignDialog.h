#pragma once
// "R-Value Design": the granular equivalent the design chart requires for
// the design ESALs and the subgrade's design R-value, against the granular
// equivalent of the layers, which are painted as coloured bands with their
// thicknesses (inches) beside them. It works on a copy of its opener's values
// (structure/RValueDesignExchange.h) that the opener takes back after OK
// only; its lifts and sub-layer dialogs write the project themselves. The
// computations are tools/RValueDesign.h.

#include <QRect>

#include "app/ui/LayrixWindow.h"
#include "structure/RValueDesignExchange.h"
#include "tools/RValueDesign.h"

class CRValueDesignDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CRValueDesignDialog(const RValueDesignExchange& design, CLayrixDoc* project, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;

  RValueDesignExchange m_Design;
  const RValueDesignResult& Result() const { return result_; }
  // Where the layer bands are painted (client coordinates).
  QRect PaintArea() const { return paintArea_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Recalc();
  void ShowValues();
  bool RefuseDecimalComma(int id, const std::string& field);
  void OnEsalsLeft();
  void OnRValueLeft();
  void OnStdDevLeft();
  void OnInputChanged();
  void OnOption();
  void OnThicknessLeft(int row);
  void OnSpin(int row, int delta);
  // Runs the row's lifts or sub-layers dialog; after OK the row takes the
  // layer's new thickness from the project.
  void EditLifts(int row);
  void PaintLayers();

  RValueDesignResult result_;
  QRect paintArea_;
  bool showing_ = false;  // the dialog itself writes the edits
};

// Runs the dialog on `design` for `project`; after OK `design` holds what the
// user chose and the result is true.
bool RunRValueDesignDialog(CLayrixDoc& project, RValueDesignExchange& design, QWidget* parent = nullptr);
