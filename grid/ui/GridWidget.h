#pragma once
// The window of a grid: a scroll area that paints the grid's core through a
// device context on a back buffer, feeds it the mouse, keys, wheel, timer and
// drag-and-drop, keeps the scroll bars in step and hosts the in-place editor.
// The owner hears the grid's notifications through the callbacks below.

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grid/GridCtrl.h"
#include "grid/GridWindow.h"

namespace platform::qt {
class QtDeviceContext;
}

namespace grid::ui {

class GridWidget : public QAbstractScrollArea, public IGridWindow {
  Q_OBJECT
 public:
  GridWidget(CGridCtrl& grid, QWidget* parent = nullptr);
  ~GridWidget() override;

  CGridCtrl& Grid() { return *grid_; }
  // The owner's side: notifications (-2 ... -109) with its answer, and the
  // command posted after each left-button release over a cell.
  std::function<long(int code, CCellID cell)> onNotify;
  std::function<void()> onCommand;
  // The columns whose cells keep their text as typed (a comment), not read
  // as numbers: the keypad's decimal key types what the layout gives it
  // there, in the key that opens a cell and in the cell's edit.
  void SetTextColumns(std::vector<int> columns) { textColumns_ = std::move(columns); }

  // IGridWindow
  platform::Rect ClientRect() const override;
  void Invalidate(const platform::Rect* r, bool erase) override;
  long Notify(int code, CCellID cell) override;
  long NotifyCacheHint(const CCellRange&) override { return 0; }
  long NotifyDispInfo(GridDispInfo&) override { return 0; }
  platform::DeviceContext* GetDC() override;
  void ReleaseDC(platform::DeviceContext* dc) override;
  void ShowScrollBar(int bar, bool show) override;
  void SetScrollRange(int bar, int max, int page) override;
  int ScrollBarSize() const override;
  void SetCursor(Cursor c) override;
  void SetFocusToGrid() override { setFocus(Qt::MouseFocusReason); }
  void SetCapture(bool on) override { captured_ = on; }
  bool HasCapture() const override { return captured_; }
  void StartTimer(unsigned id, int ms) override;
  void KillTimer(unsigned id) override;
  void PostCommand() override;
  void InvertRect(const platform::Rect& r) override;
  unsigned DoDragDrop(const std::string& text) override;
  void GridDestroyed() override { grid_ = nullptr; }
  void ShowTitleTip(const platform::Rect& textRect, const std::string& text, const platform::Rect& hoverRect,
                    const platform::FontSpec* font, Color textColor, Color backColor) override;
  void HideTitleTip() override;
  // The title tip (null until first shown).
  QWidget* TitleTip() const { return tip_; }
  IInPlaceEditor* CreateInPlaceEdit(const platform::Rect& rect, unsigned style, unsigned id, int row, int col,
                                    const std::string& text, unsigned nChar) override;

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void scrollContentsBy(int, int) override {}

 private:
  void SyncScrollBars();
  void EnsureBuffer();
  void EnsureTitleTip();
  bool KeepsTypedText(int col) const;

  CGridCtrl* grid_;  // null once the grid object is gone
  QImage buffer_;
  std::unique_ptr<platform::qt::QtDeviceContext> dc_;
  bool captured_ = false;
  bool syncing_ = false;
  QTimer autoScroll_;
  std::optional<QRect> trackLine_;
  QLabel* tip_ = nullptr;
  QRect tipHover_;
  std::vector<int> textColumns_;
};

}  // namespace grid::ui
