#include "grid/ui/GridWidget.h"

#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "grid/ui/InPlaceEdit.h"
#include "grid/ui/GridTitleTip.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtDeviceContext.h"

namespace grid::ui {

using platform::Rect;

namespace {

unsigned Modifiers(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((m & Qt::ControlModifier) ? MK_CONTROL : 0);
}

platform::Point At(const QPointF& p) { return {int(p.x()), int(p.y())}; }

// The virtual-key code of a key the grid handles, or 0.
unsigned VirtualKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_F2: return 113;
    default: break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return unsigned('A' + (key - Qt::Key_A));
  return 0;
}

unsigned Effect(Qt::DropAction a) {
  return a == Qt::CopyAction ? DROPEFFECT_COPY : a == Qt::MoveAction ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

// The colours handed in, the platform's tool-tip colours for CLR_DEFAULT.
QPalette TipPalette(QPalette palette, Color text, Color back) {
  using platform::SysColor;
  using platform::qt::ToQColor;
  palette.setColor(QPalette::WindowText,
                   ToQColor(text == CLR_DEFAULT ? platform::GetSysColor(SysColor::InfoText) : text));
  palette.setColor(QPalette::Window, ToQColor(back == CLR_DEFAULT ? platform::GetSysColor(SysColor::InfoBk) : back));
  return palette;
}

}  // namespace

GridWidget::GridWidget(CGridCtrl& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(&grid) {
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::StyledPanel);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_ || !grid_) return;
    grid_->OnHScroll(grid::SB_THUMBTRACK, v);
    SyncScrollBars();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_ || !grid_) return;
    grid_->OnVScroll(grid::SB_THUMBTRACK, v);
    SyncScrollBars();
  });
  autoScroll_.setInterval(25);
  connect(&autoScroll_, &QTimer::timeout, this, [this] {
    if (!grid_) return;
    grid_->OnTimer(kAutoScrollTimer, At(viewport()->mapFromGlobal(QCursor::pos())));
    SyncScrollBars();
  });
  grid_->AttachWindow(this);
}

GridWidget::~GridWidget() {
  if (grid_ && grid_->GetWindow() == this) grid_->AttachWindow(nullptr);
}

bool GridWidget::event(QEvent* e) {
  // Without its grid the window only goes through its own teardown.
  if (!grid_ && e->type() != QEvent::Destroy && e->type() != QEvent::DeferredDelete) {
    e->ignore();
    return false;
  }
  return QAbstractScrollArea::event(e);
}

bool GridWidget::viewportEvent(QEvent* e) {
  if (!grid_) return false;
  return QAbstractScrollArea::viewportEvent(e);
}

platform::Rect GridWidget::ClientRect() const { return {0, 0, viewport()->width(), viewport()->height()}; }

void GridWidget::Invalidate(const Rect* r, bool) {
  if (r) viewport()->update(QRect(r->left, r->top, r->Width(), r->Height()));
  else viewport()->update();
}

long GridWidget::Notify(int code, CCellID cell) { return onNotify ? onNotify(code, cell) : 0; }

void GridWidget::EnsureBuffer() {
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  if (buffer_.size() != size) {
    dc_.reset();
    buffer_ = QImage(size, QImage::Format_RGB32);
    buffer_.fill(Qt::white);
  }
  if (!dc_) dc_ = std::make_unique<platform::qt::QtDeviceContext>(&buffer_);
}

platform::DeviceContext* GridWidget::GetDC() {
  EnsureBuffer();
  return dc_.get();
}

void GridWidget::ReleaseDC(platform::DeviceContext*) { viewport()->update(); }

void GridWidget::ShowScrollBar(int bar, bool show) {
  const auto policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (bar == SB_HORZ || bar == SB_BOTH) setHorizontalScrollBarPolicy(policy);
  if (bar == SB_VERT || bar == SB_BOTH) setVerticalScrollBarPolicy(policy);
}

void GridWidget::SetScrollRange(int bar, int max, int page) {
  QScrollBar* sb = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
  syncing_ = true;
  sb->setRange(0, std::max(0, max - std::max(page - 1, 0)));
  sb->setPageStep(std::max(page, 1));
  syncing_ = false;
  SyncScrollBars();
}

int GridWidget::ScrollBarSize() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1; }

void GridWidget::SyncScrollBars() {
  if (!grid_) return;
  syncing_ = true;
  horizontalScrollBar()->setValue(grid_->GetScrollPos(SB_HORZ));
  verticalScrollBar()->setValue(grid_->GetScrollPos(SB_VERT));
  syncing_ = false;
}

void GridWidget::SetCursor(Cursor c) {
  viewport()->setCursor(c == Cursor::SizeWE ? Qt::SizeHorCursor : c == Cursor::SizeNS ? Qt::SizeVerCursor
                                                                                      : Qt::ArrowCursor);
}

void GridWidget::StartTimer(unsigned id, int ms) {
  if (id == kAutoScrollTimer) autoScroll_.start(ms);
}

void GridWidget::KillTimer(unsigned id) {
  if (id == kAutoScrollTimer) autoScroll_.stop();
}

void GridWidget::PostCommand() {
  QMetaObject::invokeMethod(this, [this] { if (onCommand && grid_) onCommand(); }, Qt::QueuedConnection);
}

void GridWidget::InvertRect(const Rect& r) {
  const QRect band(r.left, r.top, r.Width(), r.Height());
  if (trackLine_ && *trackLine_ == band) trackLine_.reset();  // inverting twice restores
  else trackLine_ = band;
  viewport()->update();
}

unsigned GridWidget::DoDragDrop(const std::string& text) {
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  drag->setMimeData(data);
  return Effect(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction));
}

IInPlaceEditor* GridWidget::CreateInPlaceEdit(const Rect& rect, unsigned style, unsigned, int row, int col,
                                              const std::string& text, unsigned nChar) {
  auto* edit = new InPlaceEdit(viewport(), *grid_, QRect(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1),
                               style, row, col, text, nChar);
  edit->SetKeepsTypedText(KeepsTypedText(col));
  return edit;
}

bool GridWidget::KeepsTypedText(int col) const {
  return std::find(textColumns_.begin(), textColumns_.end(), col) != textColumns_.end();
}

// The tip measures and draws the text in the font handed in (the cell's, so
// that its fit is judged as the cell draws it), the window's own when none.
// It shows only while the program has the focus: the mouse passing over a
// grid while the user works in another program brings up nothing.
void GridWidget::ShowTitleTip(const Rect& textRect, const std::string& text, const Rect& hoverRect,
                              const platform::FontSpec* font, Color textColor, Color backColor) {
  if (textRect.IsEmpty() || (tip_ && tip_->isVisible()) || text.find('\n') != std::string::npos) return;
  if (!GridTitleTip::ProgramHasTheFocus()) return;
  const QFont tipFont = font ? platform::qt::MakeFont(*font) : this->font();
  const QString shown = " " + platform::qt::TextForFace(text, font ? font->face : std::string()) + " ";
  const int width = QFontMetrics(tipFont).horizontalAdvance(shown);
  if (textRect.left + width <= textRect.right) return;  // the text fits its cell
  EnsureTitleTip();
  tip_->setFont(tipFont);
  tip_->setPalette(TipPalette(tip_->palette(), textColor, backColor));
  tip_->setText(shown);
  tipHover_ = QRect(hoverRect.left, hoverRect.top, hoverRect.Width() + 2, hoverRect.Height() + 2);
  const QPoint at = viewport()->mapToGlobal(QPoint(textRect.left, textRect.top));
  tip_->setGeometry(at.x(), at.y(), width, textRect.Height());
  tip_->show();
}

void GridWidget::EnsureTitleTip() {
  if (!tip_) tip_ = new GridTitleTip(this);
}

void GridWidget::HideTitleTip() {
  if (tip_) tip_->hide();
}

void GridWidget::paintEvent(QPaintEvent*) {
  if (!grid_) return;
  EnsureBuffer();
  grid_->OnDraw(dc_.get());
  QPainter painter(viewport());
  painter.drawImage(0, 0, buffer_);
  if (trackLine_) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(*trackLine_, Qt::white);
  }
}

void GridWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (!grid_) return;
  grid_->EndEditing();
  grid_->ResetScrollBars();
}

void GridWidget::mousePressEvent(QMouseEvent* e) {
  HideTitleTip();
  if (e->button() == Qt::LeftButton) grid_->OnLButtonDown(Modifiers(e->modifiers()), At(e->position()));
}

void GridWidget::mouseMoveEvent(QMouseEvent* e) {
  if (tip_ && tip_->isVisible() && !tipHover_.contains(e->position().toPoint())) HideTitleTip();
  grid_->OnMouseMove(Modifiers(e->modifiers()), At(e->position()));
}

void GridWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) grid_->OnLButtonUp(Modifiers(e->modifiers()), At(e->position()));
  else if (e->button() == Qt::RightButton) grid_->OnRButtonUp(Modifiers(e->modifiers()), At(e->position()));
  SyncScrollBars();
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) grid_->OnLButtonDblClk(Modifiers(e->modifiers()), At(e->position()));
}

void GridWidget::keyPressEvent(QKeyEvent* e) {
  HideTitleTip();
  // The grid has the keys only while no cell is being edited (an open edit
  // has the focus and its own Return and Escape). Return and the keypad's
  // Enter are then the dialog's: they press its focused or default button.
  // F2 or a typed character opens the focus cell.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->ignore();
    return;
  }
  // Departure: Escape stays with the grid and does nothing, where the grid
  // leaves it to the dialog, which cancels. An Escape pressed once more
  // after the one that abandoned a cell's edit would close the dialog and
  // throw away every row typed in it, Cancel asking nothing.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  const unsigned mods = Modifiers(e->modifiers()) | (e->key() == Qt::Key_Backtab ? MK_SHIFT : 0);
  if (const unsigned vk = VirtualKey(e->key())) {
    const bool passOn = grid_->OnKeyDown(vk, mods);
    SyncScrollBars();
    if (vk == 9 && passOn) QAbstractScrollArea::focusNextPrevChild(!(mods & MK_SHIFT));
    if (vk == 9 || (vk >= 33 && vk <= 46) || vk == 113 || (mods & MK_CONTROL)) return;
  }
  // The key that starts an edit types as the edit's keys do: the keypad's
  // decimal key of a comma layout types the point, unless the focus cell's
  // text is kept as typed.
  const bool point = platform::IsKeypadDecimalComma(*e) && !KeepsTypedText(grid_->GetFocusCell().col);
  const QString text = point ? QStringLiteral(".") : e->text();
  if (!text.isEmpty() && (text[0].unicode() >= 32 || text[0].unicode() == 8))
    grid_->OnChar(text[0].unicode(), mods);
}

void GridWidget::wheelEvent(QWheelEvent* e) {
  grid_->OnMouseWheel(e->angleDelta().y());
  SyncScrollBars();
}

bool GridWidget::focusNextPrevChild(bool next) {
  if (grid_->WantsTab(0)) return false;  // Tab moves between cells
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void GridWidget::dragEnterEvent(QDragEnterEvent* e) {
  const unsigned effect = grid_->OnDragEnter(e->mimeData()->hasText(), Modifiers(e->modifiers()), At(e->position()));
  if (effect == DROPEFFECT_NONE) return e->ignore();
  e->setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
  e->accept();
}

void GridWidget::dragMoveEvent(QDragMoveEvent* e) {
  const unsigned effect = grid_->OnDragOver(e->mimeData()->hasText(), Modifiers(e->modifiers()), At(e->position()));
  if (effect == DROPEFFECT_NONE) return e->ignore();
  e->setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
  e->accept();
}

void GridWidget::dragLeaveEvent(QDragLeaveEvent*) { grid_->OnDragLeave(); }

void GridWidget::dropEvent(QDropEvent* e) {
  std::optional<std::string> text;
  if (e->mimeData()->hasText()) text = e->mimeData()->text().toStdString();
  if (grid_->OnDrop(text, Effect(e->dropAction()), At(e->position()))) e->acceptProposedAction();
}

}  // namespace grid::ui
