/*
 * Shows predicted distresses in a read-only grid that is rebuilt as a whole whenever the view, the
 * year or the grid's width changes. The handlers update the view and year members, and FillGrid
 * turns these and the opener's inputs into cell texts, column widths and formats. A second, small
 * dialog asks for the functional type. The opener runs that question first when needed, since the
 * inputs are gathered from the project after it.
 */
#include "models/ui/DistressPredictionsDialog.h"

#include <QComboBox>
#include <QEvent>

#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "platform/MessageBox.h"

namespace {

using Ids = dlg::DistressPredictions;
using Self = CDistressPredictionsDialog;

const grid::Color kCellGrey = platform::Rgb(192, 192, 192), kLineGrey = platform::Rgb(128, 128, 128);
constexpr int kCellHeight = 16, kCellMargin = 5;

// Numbers other than 1 show the values, so an unexpected view number still gives a table.
PredictionView ViewOf(int view) { return view == 1 ? PredictionView::Coefficients : PredictionView::Values; }

}  // namespace

Self::CDistressPredictionsDialog(CLayrixDoc* project) : LayrixDialog(Ids::kTemplate, project) {
  grid::ui::RegisterGridWindowClass();
  OnClicked(Ids::kValuesView, [this] { OnViewChanged(); });
  OnClicked(Ids::kCoefficientsView, [this] { OnViewChanged(); });
  OnNotify(Ids::kYears, platform::Notification::KillFocus, [this] { OnViewChanged(); });
  OnDeltaPos(Ids::kYearSpin, [this](int delta) { OnYearSpin(delta); });
  EnableScreenCapture("_Distress");
}

Self::~CDistressPredictionsDialog() {
  // The grid window goes with the dialog's controls; the grid must not call it.
  grid_.AttachWindow(nullptr);
}

bool Self::OnInitDialog() {
  gridWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kGrid), grid_);
  // The grid has its size only once the dialog is shown: its columns follow.
  if (gridWindow_) gridWindow_->viewport()->installEventFilter(this);
  // A plain read-only table: nothing to edit, drag, select by heading or resize.
  grid_.SetEditable(false);
  grid_.EnableDragAndDrop(false);
  grid_.SetFixedRowSelection(false);
  grid_.SetFixedColumnSelection(false);
  grid_.SetRowResize(false);
  grid_.SetColumnResize(false);
  // The grid has four default cells, one for each pairing of fixed or plain row and column; height
  // and margin are set on them all so that headings and body agree.
  for (bool fixedRow : {false, true})
    for (bool fixedCol : {false, true}) {
      grid::CGridDefaultCell* cell = grid_.GetDefaultCell(fixedRow, fixedCol);
      cell->SetHeight(kCellHeight);
      cell->SetMargin(kCellMargin);
    }
  grid::CGridDefaultCell* normal = grid_.GetDefaultCell(false, false);
  normal->SetFormat(platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  normal->SetBackColor(kCellGrey);
  grid_.SetGridLineColor(kLineGrey);
  LayrixDialog::OnInitDialog();
  FillGrid();
  return true;
}

// A resize that changes just the height needs no new columns and is passed over. The event goes on
// to the base class in either case.
bool Self::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && gridWindow_ && watched == gridWindow_->viewport() &&
      gridWindow_->viewport()->width() != filledWidth_)
    FillGrid();
  return LayrixDialog::eventFilter(watched, event);
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  // The view first: a refused year leaves the view choice taken.
  dx.Radio(Ids::kValuesView, m_nView);
  // The number is in m_nYears before the range check can refuse it, which is why OnViewChanged
  // keeps the previous year and puts it back.
  dx.Text(Ids::kYears, m_nYears);
  dx.MinMax(m_nYears, 0, kLastPredictionYear);
}

// A view button, or the year's edit losing the focus. A year the check
// refuses has been told about; the year before it stays.
void Self::OnViewChanged() {
  const int previousYear = m_nYears;
  if (!UpdateData(true)) m_nYears = previousYear;
  FillGrid();
}

// Steps from the stored year and does not read the edit. FillGrid writes the new year to the edit
// at its end.
void Self::OnYearSpin(int direction) {
  m_nYears = StepPredictionYear(m_nYears, direction);
  FillGrid();
}

// The shown year goes into a copy of the inputs, so m_Inputs keeps the values the opener gave.
void Self::FillGrid() {
  const PredictionView view = ViewOf(m_nView);
  DistressInputs inputs = m_Inputs;
  inputs.years = m_nYears;
  const DistressGrid table = BuildDistressGrid(view, inputs);

  if (!grid_.DeleteAllItems()) platform::MessageBox("DeleteAllItems Failed");
  // The column count comes from the table just built and is set again at each fill, as are the
  // fixed row and the heading's height.
  grid_.SetColumnCount(table.columns);
  grid_.SetRowCount(kDistressGridRows);
  grid_.SetFixedRowCount(1);
  grid_.SetFixedColumnCount(0);
  grid_.SetRowHeight(0, kDistressHeadingHeight);
  const int width = gridWindow_ ? gridWindow_->viewport()->width() : 0;
  // Remembers the width these columns are made for, so that eventFilter does not fill again for a
  // resize at the same width. Without a grid window the width counts as 0.
  filledWidth_ = width;
  const std::vector<int> widths = DistressColumnWidths(view, width);
  for (int col = 0; col < table.columns; ++col) grid_.SetColumnWidth(col, widths[col]);

  for (int row = 0; row < kDistressGridRows; ++row) {
    grid_.SetItemFormat(row, 0, platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    for (int col = 0; col < table.columns; ++col) grid_.SetItemText(row, col, table.text[row][col]);
  }
  // The merged area starts at row 1, column 1, so the heading row and the first column's texts
  // stay readable beside the note. It is written after the loop, which would otherwise overwrite
  // its text.
  if (!table.note.empty()) {
    // No prediction: the note takes the place of the numbers.
    grid_.MergeCells(1, 1, kDistressGridRows - 1, table.columns - 1);
    grid_.SetItemText(1, 1, table.note);
    grid_.SetItemFormat(1, 1, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_WORDBREAK);
  }
  if (view == PredictionView::Values) grid_.ExpandLastColumn();
  UpdateData(false);
  grid_.Refresh();
}

// ---- the functional-type question

CFunctionalTypeDialog::CFunctionalTypeDialog() : LayrixDialog(dlg::FunctionalType::kTemplate) {
  // The choice is recorded as it changes, so OnOK can test m_nSelection without reading the
  // controls.
  OnNotify(dlg::FunctionalType::kType, platform::Notification::SelChange, [this] {
    if (auto* combo = Control<QComboBox>(dlg::FunctionalType::kType)) m_nSelection = combo->currentIndex();
  });
}

// Returning without calling the base class keeps the dialog open, with the focus on the list,
// until the selection maps to a functional type.
void CFunctionalTypeDialog::OnOK() {
  if (!FunctionalTypeFromSelection(m_nSelection)) {
    platform::MessageBox(kChooseFunctionalTypeMessage, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
    FocusControl(dlg::FunctionalType::kType);
    return;
  }
  LayrixDialog::OnOK();
}

// ---- the opener

void ShowDistressPredictions(CLayrixDoc& doc) {
  if (!FunctionalTypeChosen(doc)) {
    CFunctionalTypeDialog question;
    if (question.DoModal() != cmd::kOk) return;
    // OnOK lets through a selection that has a type, so value_or's fallback would merely store the
    // type the project already holds.
    doc.Change(DocField::FunctionalType, &LayrixDocData::m_EsalDataSet,
               FunctionalTypeFromSelection(question.m_nSelection).value_or(doc.m_EsalDataSet));
  }
  CDistressPredictionsDialog dialog(&doc);
  // Read after the question, so that the inputs come from the project with the answer stored.
  dialog.m_Inputs = DistressInputsOf(doc);
  dialog.m_nYears = dialog.m_Inputs.years;
  dialog.m_nView = static_cast<int>(PredictionView::Values);
  dialog.DoModal();
}
