/*
 * Edits a private copy of a layer's sub-layers, which goes back to the project only after OK.
 * Handlers change stack_ through the sub-layer functions and then call ShowStack, directly or
 * through ArrangeRows, to refill the controls from it. The m_ fields are therefore only a rounded
 * display copy, and stack_ is what OK checks and the opener stores. The coloured rows are no
 * controls: an event filter on the client area paints them, tracks the hover and opens the class
 * menus.
 */
#include "structure/ui/MultiAggLayersDialog.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/MaterialCommands.h"
#include "structure/ui/MaterialMenus.h"
#include "tools/ui/EquivThicknessDialog.h"

using platform::Rgb;

namespace {

using Ids = dlg::MultiAggLayers;

constexpr int kThicknessEdits[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
constexpr int kSpins[4] = {Ids::kSpin1, Ids::kSpin2, Ids::kSpin3, Ids::kSpin4};
constexpr int kCountRadios[3] = {Ids::kCount1, Ids::kCount2, Ids::kCount3};
constexpr int kRows = 4;

// Base and subbase classes share one numbering, while the subbase names are looked up 3 lower:
// subbase class 5 asks for name 2. A class that is neither gives the prompt to choose one.
std::string ClassText(int aggregateClass) {
  if (IsBaseClass(aggregateClass)) return MaterialName(false, 2, aggregateClass);
  if (IsSubbaseClass(aggregateClass)) return MaterialName(false, 3, aggregateClass - 3);
  return "Click Here";
}

using platform::qt::ToRect;

}  // namespace

CMultiAggLayersDialog::CMultiAggLayersDialog(const SubLayerStack& stack, const double modulus[kAggregateClasses][5],
                                             const double poisson[kAggregateClasses][5], CLayrixDoc* project)
    : LayrixDialog(Ids::kTemplate, project), stack_(stack) {
  // The rows of a two-dimensional array lie end to end, so each table is copied as one run of
  // kAggregateClasses * 5 doubles.
  std::copy(&modulus[0][0], &modulus[0][0] + kAggregateClasses * 5, &modulus_[0][0]);
  std::copy(&poisson[0][0], &poisson[0][0] + kAggregateClasses * 5, &poisson_[0][0]);
  // The stack: from the right edge of the radio "1" to the right edge of
  // the class fields, from the first row's top to the fourth row's bottom.
  const QRect first = ControlRect(Ids::kClassName1), last = ControlRect(Ids::kClassName4);
  // QRect::right() is the last column inside the rectangle, so 1 is added to start just past the
  // radio.
  const int left = ControlRect(Ids::kCount1).right() + 1;
  stackBox_ = QRect(QPoint(left, first.top()), QPoint(last.right(), last.bottom()));
  // Without tracking, Qt sends mouse moves only while a button is held, and the hover would not
  // follow the pointer.
  Client()->setMouseTracking(true);
  Client()->installEventFilter(this);

  for (int row = 0; row < kRows; ++row) {
    // The row is captured by value because the handler runs long after the loop has ended.
    OnNotify(kThicknessEdits[row], platform::Notification::KillFocus, [this, row] { OnThicknessLeft(row); });
    OnDeltaPos(kSpins[row], [this, row](int delta) { OnSpin(row, delta); });
  }
  for (int id : kCountRadios) OnClicked(id, [this] { OnCountChosen(); });
  OnClicked(Ids::kGeogrid, [this] { OnGeogrid(); });
  OnClicked(Ids::kEquivalentThickness, [this] { OnEquivalentThickness(); });
}

bool CMultiAggLayersDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  SetDlgItemText(Ids::kLayerNumber, std::to_string(stack_.layer + 1));
  SetDlgItemText(Ids::kThicknessTitle, "Thickness\n(" + LengthUnitLabel(stack_.si) + ")");
  SetDlgItemText(Ids::kModulusUnit, stack_.si ? "MPa" : "ksi");
  ArrangeRows();
  return true;
}

// Reading the controls changes only the m_ fields; each handler decides what reaches stack_.
// Hidden edits are exchanged too, so ShowStack fills all four rows.
void CMultiAggLayersDialog::DoDataExchange(platform::DataExchange& dx) {
  for (int row = 0; row < kRows; ++row) dx.Text(kThicknessEdits[row], m_Shown[row]);
  dx.Radio(Ids::kCount1, m_Count);
  dx.Check(Ids::kGeogrid, m_Geogrid);
}

// LocateGridCell serves both directions: here it narrows the box to one row's cell, and in RowAt
// it turns a point into a row. Painting and clicking thus share one grid.
QRect CMultiAggLayersDialog::RowRect(int row) const {
  platform::Rect r = ToRect(stackBox_);
  LocateGridCell(true, r, 0, row, 1, kRows);
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// Gives -1 outside the box. Inside it the row may still lie beyond those in use, which SetHover
// checks for itself.
int CMultiAggLayersDialog::RowAt(QPoint p) const {
  if (!stackBox_.contains(p)) return -1;
  platform::Rect r = ToRect(stackBox_);
  return LocateGridCell(false, r, p.x(), p.y(), 1, kRows).y;
}

// Which controls the rows, the count and the geogrid need.
void CMultiAggLayersDialog::ArrangeRows() {
  ShowControl(Ids::kGeogrid, GeogridOffered(stack_));
  // Row 0 is always in use and is left alone. The count is one less than the number of sub-layers,
  // so a count of 2 shows rows 1 and 2 and hides row 3. A geogrid borrows the edit of row 1 for
  // its modulus, without the spin unless that row is in use.
  for (int row = 1; row < kRows; ++row) {
    const bool used = row <= stack_.count;
    ShowControl(kThicknessEdits[row], used || (row == 1 && stack_.geogrid));
    ShowControl(kSpins[row], used);
  }
  for (int id : kCountRadios) ShowControl(id, !stack_.geogrid);
  ShowControl(Ids::kGeogridModulusLabel, stack_.geogrid);
  ShowControl(Ids::kModulusUnit, stack_.geogrid);
  ShowStack();
}

void CMultiAggLayersDialog::ShowStack() {
  for (int row = 0; row < kRows; ++row)
    m_Shown[row] = RoundTo(false, InchToMm(stack_.si, stack_.thickness[row]), LengthDecimals(stack_.si));
  // Must follow the loop, since it replaces the thickness just put in the second slot. Dividing by
  // 1000 turns psi into ksi, or kPa into MPa: 30000 psi shows as 30 ksi.
  if (stack_.geogrid) m_Shown[1] = RoundTo(false, PsiToKPa(stack_.si, stack_.geogridModulus) / 1000, 0);
  m_Count = stack_.count;
  m_Geogrid = stack_.geogrid ? 1 : 0;
  UpdateData(false);
  Client()->update(stackBox_);
}

// A thickness is stored when its edit loses the focus, and also when Return
// ends its typing with the focus kept in it (platform::Dialog runs this
// handler before OK): a departure from storing it only on leaving the edit,
// since OK takes no thickness from the edits and one typed and confirmed
// with Return would be dropped.
void CMultiAggLayersDialog::OnThicknessLeft(int row) {
  // Taken before UpdateData overwrites m_Shown. Comparing displayed values means that merely
  // passing through an edit does not store its rounded number over the more exact one in stack_.
  const double before = m_Shown[row];
  if (!UpdateData(true) || m_Shown[row] == before) return;
  const EditResult r = stack_.geogrid && row == 1 ? SetGeogridModulus(stack_, m_Shown[row])
                                                  : SetSubLayerThickness(stack_, row, m_Shown[row]);
  // The edits are refilled before the message, so the user reads it beside the value the stack now
  // holds.
  ShowStack();
  TellAtControl(*this, kThicknessEdits[row], r.message);
}

// The step starts from the thickness in stack_, not from the text in the edit.
void CMultiAggLayersDialog::OnSpin(int row, int delta) {
  const EditResult r = StepSubLayerThickness(stack_, row, delta);
  ShowStack();
  TellAtControl(*this, kThicknessEdits[row], r.message);
}

void CMultiAggLayersDialog::OnCountChosen() {
  // Choosing the current count again changes nothing, and a negative value means no usable choice
  // was read.
  if (!UpdateData(true) || m_Count == stack_.count || m_Count < 0) return;
  SetSubLayerCount(stack_, m_Count);
  Client()->update(stackBox_);
  ArrangeRows();
}

void CMultiAggLayersDialog::OnGeogrid() {
  const bool on = IsDlgButtonChecked(Ids::kGeogrid) != 0;
  EditResult r;
  if (on) {
    // Only a stack of two or more sub-layers (count above 0) asks first. The click has already
    // ticked the box, so a refusal must clear it again to match the unchanged stack_.
    if (stack_.count > 0 &&
        platform::MessageBox(kGeogridResetQuestion, platform::MbButtons::OkCancel, platform::MbIcon::Exclamation,
                             kGeogridResetCaption) != platform::MbAnswer::Ok) {
      CheckDlgButton(Ids::kGeogrid, 0);
      return;
    }
    r = SwitchGeogridOn(stack_);
  } else {
    SwitchGeogridOff(stack_);
  }
  Client()->update(stackBox_);
  ArrangeRows();
  TellAtControl(*this, kThicknessEdits[0], r.message);
}

void CMultiAggLayersDialog::OnEquivalentThickness() {
  double values[5];
  if (!SeasonalEquivalentThickness(stack_, modulus_, poisson_, values)) {
    platform::MessageBox(kSubLayerClassMissingMessage);
    return;
  }
  // The top sub-layer's class decides the material group, 2 for base and 3 for subbase, the same
  // numbers ClassText uses for names.
  ShowEquivThickness(CaptureBaseName(), stack_.si, IsBaseClass(stack_.classes[0]) ? 2 : 3,
                     std::vector<double>(values, values + 5), this);
}

// A refusal returns before EndDialog, so the dialog stays open with its edits. The equivalent
// thicknesses must be filled before closing, because EditSubLayers reads them once DoModal
// returns.
void CMultiAggLayersDialog::OnOK() {
  if (!UpdateData(true)) return;
  const std::string refusal = SubLayerStackRefusal(stack_);
  if (!refusal.empty()) {
    platform::MessageBox(refusal);
    return;
  }
  // Without a modulus to compare the sub-layers by, the stack counts at its
  // own thickness.
  if (!SeasonalEquivalentThickness(stack_, modulus_, poisson_, equivalent_))
    std::fill(std::begin(equivalent_), std::end(equivalent_), StackTotal(stack_));
  EndDialog(cmd::kOk);
}

// ---- the stack: class menus, hover and painting on the client area

bool CMultiAggLayersDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Client()) return LayrixDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      PaintStack(static_cast<QPaintEvent*>(event));
      // Returning true stops the client area's own painting, which would otherwise follow and
      // could cover the stack. The mouse events are passed on instead.
      return true;
    case QEvent::MouseMove:
      SetHover(RowAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      break;
    case QEvent::Leave: SetHover(-1); break;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) OnStackClick(mouse->position().toPoint());
      break;
    }
    default: break;
  }
  return LayrixDialog::eventFilter(watched, event);
}

void CMultiAggLayersDialog::SetHover(int row) {
  // With a count of 1, pointing at row 2 counts as pointing at nothing. The next test spares a
  // repaint on each move within the same row.
  if (row > stack_.count) row = -1;
  if (row == hover_) return;
  hover_ = row;
  Client()->update(stackBox_);
}

void CMultiAggLayersDialog::OnStackClick(QPoint p) {
  const int row = RowAt(p);
  const int menu = SubLayerClassMenu(stack_, row);
  if (menu < 0) return;
  const QRect cell = RowRect(row);
  // The cell is in client coordinates, but a popup needs screen ones; the menu opens at the cell's
  // lower left corner.
  const int command = ChooseMaterialCommand(menu, stack_.research, Client()->mapToGlobal(cell.bottomLeft()));
  const int aggregateClass = AggregateClassOfCommand(command);
  if (aggregateClass < 0) return;
  ChooseSubLayerClass(stack_, row, aggregateClass);
  ShowStack();
}

void CMultiAggLayersDialog::PaintStack(QPaintEvent*) {
  // Everything is drawn on an image and copied over in one step, which avoids flicker. The
  // background is filled as well, since this replaces the whole client painting. The inner block
  // ends the device context before the image is used.
  QImage image(Client()->size(), QImage::Format_RGB32);
  image.fill(Client()->palette().color(QPalette::Window));
  {
    platform::qt::QtDeviceContext dc(&image);
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(10, 0, "MS Sans Serif", false, false)));
    for (int row = 0; row <= stack_.count && row < kRows; ++row) {
      platform::Rect cell = ToRect(RowRect(row));
      // Leaves one line of background between neighbouring cells.
      cell.bottom -= 1;
      const int c = stack_.classes[row];
      // Gives 32, 64, 96 and 128 from the top row down, so lower rows are lighter. A row without a
      // class is red.
      const int shade = 32 * (row + 1);
      dc.FillSolidRect(cell, IsBaseClass(c) || IsSubbaseClass(c) ? Rgb(shade, shade, 0) : Rgb(255, 0, 0));
      dc.SetTextColor(row == hover_ ? Rgb(0, 255, 0) : platform::kWhite);
      dc.TextOut({cell.left + 6, cell.top + 4}, ClassText(c));
      DrawArrowCursorIcon(&dc, cell.right - 9, cell.top + 2);
    }
  }
  QPainter(Client()).drawImage(0, 0, image);
}

bool EditSubLayers(CLayrixDoc& doc, int layer) {
  SubLayerStack stack;
  std::string refusal;
  if (!OpenSubLayerStack(doc, layer, stack, refusal)) {
    platform::MessageBox(refusal);
    return false;
  }
  double modulus[kAggregateClasses][5], poisson[kAggregateClasses][5];
  SubLayerSeasonalTables(doc, modulus, poisson);
  CMultiAggLayersDialog dialog(stack, modulus, poisson, &doc);
  if (dialog.DoModal() != cmd::kOk) return false;
  // An OK that gives the layer back as the runs read it leaves the results
  // an output shows standing.
  doc.EditByRunInputs(DocField::Structure, [&](LayrixDocData& d) {
    // The dialog object outlives DoModal, so its stack and thicknesses can still be read here, and
    // both go into the project in a single edit.
    TakeBackSubLayerStack(d, dialog.Stack(), dialog.EquivalentThickness());
  });
  return true;
}
