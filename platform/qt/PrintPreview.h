#pragma once
// The framework's print preview of a view: a window over the main window that
// shows the pages the view prints on the printer chosen in Print Setup, with
// "Print...", "Zoom In", "Zoom Out" and "Close". Print closes the preview and
// sends the print command to the view, as the framework's preview does: what
// printing means is the view's answer to that command.

#include <QDialog>
#include <functional>

#include "platform/DeviceContext.h"

class QAction;
class QPrinter;
class QPrintPreviewWidget;

namespace platform {

class View;

// Draws one page on the printer's device context: the drawing rectangle is the
// printable area in device pixels from its top left; orientation 1 portrait,
// 2 landscape.
using PrintPageFunction = std::function<void(DeviceContext& dc, const Rect& drawRect, int orientation)>;

class PrintPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  PrintPreviewDialog(QPrinter& printer, PrintPageFunction print, QWidget* owner);

  QPrintPreviewWidget& Preview() { return *preview_; }
  QAction* PrintAction() const { return print_; }
  QAction* CloseAction() const { return close_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PaintPages(QPrinter* printer);

  PrintPageFunction printPage_;
  QPrintPreviewWidget* preview_ = nullptr;
  QAction* print_ = nullptr;
  QAction* close_ = nullptr;
};

// Shows the preview of the view's pages (one page) until the user closes it;
// Print then runs the print command on the view's command route.
void RunPrintPreview(View& view, const PrintPageFunction& print);

// The device context of one printed page, ready for the drawing function.
void PrintOnePage(QPrinter& printer, const PrintPageFunction& print);

}  // namespace platform
