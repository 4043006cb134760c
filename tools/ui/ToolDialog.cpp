#include "tools/ui/ToolDialog.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "base/Numbers.h"
#include "grid/GridCtrl.h"
#include "platform/MessageBox.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtDeviceContext.h"

void SetUpToolGrid(grid::CGridCtrl& grid, int rowHeight) {
  platform::FontSpec font;
  font.face = "Arial";
  font.height = -11;  // 8.5 points
  grid.SetFont(font);
  for (bool fixedRow : {false, true})
    for (bool fixedCol : {false, true}) {
      grid::CGridDefaultCell* cell = grid.GetDefaultCell(fixedRow, fixedCol);
      cell->SetFormat(platform::DT_CENTER | platform::DT_VCENTER | platform::DT_WORDBREAK);
      cell->SetMargin(2);
      cell->SetHeight(rowHeight);
    }
  grid.EnableDragAndDrop(false);
  grid.SetFixedColumnSelection(false);
  grid.SetFixedRowSelection(false);
  grid.SetRowResize(false);
  // Below the last row the table's paper shows, not a grey band.
  grid.SetGridBkColor(platform::kWhite);
}

ToolDialog::ToolDialog(int templateId, std::string captureSuffix, QWidget* parent)
    : LayrixDialog(templateId, nullptr, parent) {
  EnableScreenCapture(std::move(captureSuffix));
  Client()->installEventFilter(this);
  Client()->setMouseTracking(true);
}

void ToolDialog::InvalidateClient() { Client()->update(); }

platform::Rect ToolDialog::ClientRect(int id) const {
  const QRect r = ControlRect(id);
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void ToolDialog::Tell(const std::string& text) { platform::MessageBox(text); }

void ToolDialog::Warn(const std::string& text) {
  platform::MessageBox(text, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
}

// Departure from the tools' edits, which dropped every ',' before reading:
// "70,5" in an air temperature was 705 F and "2,5" in the overlay 25 in.,
// while the edits the dialog data exchange reads refused both as no number.
// A comma that cannot separate thousands is refused instead, by the edit's
// name (RefuseDecimalComma).
bool ToolDialog::ReadNumber(std::string text, double& value) {
  if (HasNonThousandsComma(text)) return false;
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == ','; }), text.end());
  return platform::ParseDoubleText(text, value);
}

bool ToolDialog::ReadEditNumber(int id, double& value) {
  if (RefuseDecimalComma(id)) return false;
  if (ReadNumber(GetDlgItemText(id), value)) return true;
  RefuseEdit(id, kEnterNumber);
  return false;
}

// After the box the edit shows the value kept, selected, so that the next
// Tab moves on; left holding the refused text, it brought the same box back
// at every Tab, click or OK until the text was retyped. Departure from the
// tools' refused entries, which keep the text as typed (RefuseEdit, as
// "Please enter a number." still does).
bool ToolDialog::RefuseDecimalComma(int id) {
  const auto named = namedEdits_.find(id);
  const bool known = named != namedEdits_.end();
  const std::string refusal = DecimalCommaRefusal(known ? named->second.name : "The entry", GetDlgItemText(id));
  if (refusal.empty()) return false;
  if (known && named->second.shown) SetDlgItemText(id, *named->second.shown);
  TellAtControl(*this, id, refusal);
  return true;
}

void ToolDialog::NameEdits(std::initializer_list<NamedEdit> edits) {
  for (const NamedEdit& edit : edits) namedEdits_[edit.id] = edit;
}

void ToolDialog::RefuseEdit(int id, const std::string& text) {
  Warn(text);
  // The program's own move: the control the user had reached checks nothing
  // (its check could rewrite the edits, the refused text with them).
  platform::QuietFocusScope quiet;
  FocusControl(id);
}

bool ToolDialog::EditChanged(int id, const std::string& shown) const { return GetDlgItemText(id) != shown; }

bool ToolDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Client()) return LayrixDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      QImage image(Client()->size(), QImage::Format_RGB32);
      image.fill(Client()->palette().color(QPalette::Window));
      {
        platform::qt::QtDeviceContext dc(&image);
        OnPaint(dc);
      }
      QPainter(Client()).drawImage(0, 0, image);
      return true;
    }
    case QEvent::MouseMove:
      OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnLButtonUp(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    default:
      return LayrixDialog::eventFilter(watched, event);
  }
}
