/*
 * Shows a modal print preview and leaves the printing itself to the print command. The preview
 * widget asks for its content through paintRequested, and PaintPages answers by drawing one page
 * on the printer it is handed. PrintOnePage wraps that printer in a device context and passes the
 * surface size and orientation to the caller's drawing function. The dialog just reports accept or
 * reject, and RunPrintPreview acts on the result once the dialog is gone.
 */
#include "platform/qt/PrintPreview.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/qt/Application.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/QtDeviceContext.h"
#include "platform/qt/View.h"
#include "platform/qt/WaitCursor.h"
#include "res/Ids.h"

namespace platform {

namespace {

// The preview takes most of the screen's height, so that a whole page can be
// read, and is no wider than high.
QSize PreviewSize(const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {640, 800};
  const QRect room = screen->availableGeometry();
  // With 1920 x 1040 free pixels the height is 936 and the width min(1728, 936) = 936. The floor
  // of 400 takes over on a very low screen.
  const int height = std::max(400, room.height() * 9 / 10);
  return {std::min(room.width() * 9 / 10, height), height};
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(QPrinter& printer, PrintPageFunction print, QWidget* owner)
    : QDialog(owner), printPage_(std::move(print)) {
  setWindowTitle("Print Preview");
  auto* tools = new QToolBar(this);
  print_ = tools->addAction("&Print...");
  tools->addSeparator();
  QAction* zoomIn = tools->addAction("Zoom &In");
  QAction* zoomOut = tools->addAction("Zoom &Out");
  tools->addSeparator();
  close_ = tools->addAction("&Close");

  // The widget keeps the pointer, so the printer must outlive the dialog.
  preview_ = new QPrintPreviewWidget(&printer, this);
  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { PaintPages(p); });
  connect(zoomIn, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
  connect(zoomOut, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
  connect(print_, &QAction::triggered, this, &QDialog::accept);
  connect(close_, &QAction::triggered, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(preview_, 1);
  resize(PreviewSize(owner));
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fitting depends on the widget's size, which is settled once the dialog is shown; fitting in
  // the constructor would use an earlier one.
  preview_->fitInView();
}

void PrintPreviewDialog::PaintPages(QPrinter* printer) {
  const ScopedWaitCursor wait;
  PrintOnePage(*printer, printPage_);
}

void PrintOnePage(QPrinter& printer, const PrintPageFunction& print) {
  qt::QtDeviceContext dc(&printer);
  const Size size = dc.GetSurfaceSize();
  const int orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  print(dc, Rect{0, 0, size.cx, size.cy}, orientation);
}

void RunPrintPreview(View& view, const PrintPageFunction& print) {
  Application* app = Application::Instance();
  // Used when there is no application object; declared ahead of the dialog so that it outlives it.
  QPrinter fallback;
  QPrinter& printer = app ? app->Printer() : fallback;
  QWidget* owner = OwnerWindow();
  bool printPressed = false;
  {
    CentredOnOwner<PrintPreviewDialog> preview(printer, print, owner);
    printPressed = RunModalDialog(preview) == QDialog::Accepted;
  }
  if (!printPressed) return;
  // The preview is closed first; then Print is the print command, sent to the
  // view and, when the view does not answer it, along the command route.
  if (view.OnCmdMsg(cmd::kFilePrint)) return;
  // ExecuteCommand asks the update handlers first, so a disabled print command does nothing here.
  if (MdiFrame* frame = app ? app->MainFrame() : nullptr) frame->ExecuteCommand(cmd::kFilePrint);
}

}  // namespace platform
