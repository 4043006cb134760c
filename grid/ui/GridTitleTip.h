#pragma once
// The grid's title tip: a bordered pop-up over a cell whose text does not
// fit, showing the whole text at its top-left in the font and colours the
// grid hands in. It shows only while a window of the program is active, and
// hides itself when the program loses the focus.

#include <QLabel>

namespace grid::ui {

class GridTitleTip : public QLabel {
 public:
  explicit GridTitleTip(QWidget* grid);

  // Whether a tip may show: a window of the program has the focus, not
  // another program's.
  static bool ProgramHasTheFocus();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace grid::ui
