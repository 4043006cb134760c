/*
 * Shows the project's layers as a grid of five rows by four columns, where the layer's type picks
 * the one column its row is painted in. Data comes in through SetLayerRows, which fills plain
 * copies, and Refresh then carries them into the controls and decides which of them show; the
 * order is copies first, Refresh after. User actions do not edit the copies: each handler reads
 * its control, applies a change to the project and relies on the refresh that follows. Painting,
 * hover and clicks share the same column rectangles and the same cell arithmetic, so what is drawn
 * and what answers the mouse stay together.
 */
#include "structure/ui/StrucPPage2.h"

#include <QMouseEvent>
#include <algorithm>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "base/Units.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/StructureEdits.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"
#include "structure/MohrCoulomb.h"
#include "structure/ui/MaterialMenus.h"
#include "structure/ui/MohrCoulombDialog.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/SelectMaterialDialog.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucViewLink.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/AggregateMoisture.h"
#include "tools/ui/HMAMixDialog.h"

using platform::Rgb;
using Column = IntermediateColumn;

namespace {

using Ids = dlg::IntermediateStructure;

// A row number is also the index into the project's layer arrays, and the page's own per-row
// arrays are declared with the same five entries.
constexpr int kRows = 5;
// Zero is also the default id of Tell, where it means that the message belongs to no control.
constexpr int kNone = 0;  // no control in that row
// Doubles as the mark of a row without a material: SetLayerRows writes it, and ShowRowControls and
// PaintLayerRows compare the row's text with it. A material description with this very text would
// count as not chosen.
constexpr char kClickHere[] = "Click Here";
// A row's material text starts 4 pixels into its cell, not 25: with the
// pinned fonts a mix in lifts ("PG58-34 - 2 Lifts") is some 90 pixels wide
// and, 25 pixels in, ran over the row's arrow and out of the HMA column.
constexpr int kTextIndent = 4;

// The controls of each row by column; rows without one hold kNone.
constexpr int kColumnBoxes[4] = {Ids::kHmaColumn, Ids::kAggregateColumn, Ids::kSoilColumn, Ids::kOtherColumn};
// HMA rows have no value to edit here; ShowRowControls keeps these edits hidden in every state,
// and the value exchange skips the column.
constexpr int kHmaEdits[kRows] = {Ids::kHma0, Ids::kHma1, Ids::kHma2, Ids::kHma3, kNone};
constexpr int kAggregateEdits[kRows] = {kNone, Ids::kAggregate1, Ids::kAggregate2, Ids::kAggregate3, kNone};
constexpr int kAggregateBoxes[kRows] = {kNone, Ids::kAggregateTest1, Ids::kAggregateTest2, Ids::kAggregateTest3,
                                        kNone};
constexpr int kSoilEdits[kRows] = {kNone, Ids::kSoil1, Ids::kSoil2, Ids::kSoil3, Ids::kSoil4};
constexpr int kSoilBoxes[kRows] = {kNone, Ids::kSoilTest1, Ids::kSoilTest2, Ids::kSoilTest3, Ids::kSoilTest4};
// Silt and clay have edits in the same rows, so code that tests the silt entry for kNone may use
// the clay entry without a second test.
constexpr int kSiltEdits[kRows] = {kNone, Ids::kSilt1, Ids::kSilt2, Ids::kSilt3, Ids::kSilt4};
constexpr int kClayEdits[kRows] = {kNone, Ids::kClay1, Ids::kClay2, Ids::kClay3, Ids::kClay4};
constexpr int kOtherEdits[kRows] = {Ids::kOther0, Ids::kOther1, Ids::kOther2, Ids::kOther3, Ids::kOther4};
constexpr int kOtherBoxes[kRows] = {Ids::kOtherTest0, Ids::kOtherTest1, Ids::kOtherTest2, Ids::kOtherTest3,
                                    Ids::kOtherTest4};
// The position in this table is the method number kept in aggTestType, so the order of the ids
// must follow the numbering the project uses.
constexpr int kAggregateMethods[4] = {Ids::kAggModulus, Ids::kAggRValue, Ids::kAggDcp, Ids::kAggCbr};
constexpr int kSoilMethods[4] = {Ids::kSoilModulus, Ids::kSoilRValue, Ids::kSoilDcp, Ids::kSoilSiltClay};
// The position here is the value of propertyTab, from 0 for the test results to 3 for the modulus
// COV.
constexpr int kPropertyRadios[4] = {Ids::kTestResults, Ids::kPoissonRatio, Ids::kResistanceFactors,
                                    Ids::kModulusCov};

// The result is indexed by row and may hold kNone there, for example row 0 of the aggregate
// column, so callers test the entry before using it as a control id.
const int* EditsOf(Column column) {
  switch (column) {
    case Column::Aggregate: return kAggregateEdits;
    case Column::Soil: return kSoilEdits;
    case Column::Other: return kOtherEdits;
    default: return kHmaEdits;
  }
}

// HMA has no test boxes and would fall to the table of the other column; the handlers are bound
// only for the aggregate, soil and other columns, so that case does not come up.
const int* BoxesOf(Column column) {
  switch (column) {
    case Column::Aggregate: return kAggregateBoxes;
    case Column::Soil: return kSoilBoxes;
    default: return kOtherBoxes;
  }
}

// The enumerators must number the columns 0 to 3 in the order of kColumnBoxes, since columnRect is
// filled by that table's position and ColumnRowAt casts the position back to a column.
int ColumnIndex(Column column) { return static_cast<int>(column); }

using platform::qt::ToQRect;
using platform::qt::ToRect;

// A group box's inside where the rows are drawn: its client rectangle less
// its frame and, at the top, its title.
QRect RowsBox(const QRect& group) { return group.adjusted(1, 18, -3, -5); }

}  // namespace

// Binds every control to its handler once. The lambdas capture the row by value, because the loop
// variable is gone by the time a notification arrives.
CStrucPPage2::CStrucPPage2() : LayrixPage(Ids::kTemplate, "Intermediate") {
  // Without tracking Qt reports mouse moves only while a button is held, and the rows would not
  // light up under a passing pointer.
  setMouseTracking(true);
  using platform::Notification;
  for (int row = 0; row < kRows; ++row) {
    for (const int* edits : {kAggregateEdits, kSoilEdits, kOtherEdits})
      if (edits[row] != kNone) OnNotify(edits[row], Notification::KillFocus, [this, row] { OnValueLeft(row); });
    if (kSiltEdits[row] != kNone) {
      OnNotify(kSiltEdits[row], Notification::KillFocus, [this, row] { OnPercentLeft(row, true); });
      OnNotify(kClayEdits[row], Notification::KillFocus, [this, row] { OnPercentLeft(row, false); });
    }
    if (kAggregateBoxes[row] != kNone)
      OnClicked(kAggregateBoxes[row], [this, row] { OnTestBox(Column::Aggregate, row); });
    if (kSoilBoxes[row] != kNone) OnClicked(kSoilBoxes[row], [this, row] { OnTestBox(Column::Soil, row); });
    // The other column has a box in all five rows, so no test for kNone is needed here.
    OnClicked(kOtherBoxes[row], [this, row] { OnTestBox(Column::Other, row); });
  }
  // The four radios share one handler, which finds the checked one itself; the same holds for the
  // soil methods and the property radios.
  for (int id : kAggregateMethods) OnClicked(id, [this] { OnAggregateTest(); });
  for (int id : kSoilMethods) OnClicked(id, [this] { OnSoilTest(); });
  for (int id : {Ids::kAggOptimum, Ids::kAggWet}) OnClicked(id, [this] { OnMoisture(false); });
  for (int id : {Ids::kSoilOptimum, Ids::kSoilWet}) OnClicked(id, [this] { OnMoisture(true); });
  for (int id : kPropertyRadios) OnClicked(id, [this] { OnPropertyTab(); });
  OnClicked(Ids::kDesignModulus, [this] { OnDesignModulus(); });
  for (int id : {Ids::kDefaultValues, Ids::kFwdDeflections}) OnClicked(id, [this] { OnModulusSource(); });
  OnClicked(Ids::kFwdData, [this] { EditFWDData(); });
  OnClicked(Ids::kMohrCoulomb, [this] { OnMohrCoulomb(); });
  OnClicked(Ids::kCalculateModulus, [this] { OnCalculateModulus(); });
  OnClicked(Ids::kRValueDesign, [this] { OnRValueDesign(); });
  // "Moisture Data" has no action.
}

bool CStrucPPage2::OnInitDialog() {
  LayrixPage::OnInitDialog();
  // Hit testing, hover and painting all work from these rectangles, which are taken only here. A
  // group box of 100 by 200 pixels at (0, 0) leaves an area of 96 by 177 starting at (1, 18).
  for (int c = 0; c < 4; ++c) columnRect[c] = RowsBox(ControlRect(kColumnBoxes[c]));
  return true;
}

// Each Radio call names the first button of its group and exchanges the position of the checked
// one, with -1 for none. A moisture value of 1 therefore means the second button, wet.
void CStrucPPage2::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kAggModulus, aggTestType);
  dx.Radio(Ids::kSoilModulus, soilTestType);
  dx.Radio(Ids::kAggOptimum, aggMoisture);
  dx.Radio(Ids::kSoilOptimum, soilMoisture);
  dx.Radio(Ids::kTestResults, propertyTab);
  dx.Radio(Ids::kDefaultValues, modulusSource);
  dx.Radio(Ids::kDesignModulus, showDesignModulus);
  for (int row = 0; row < kRows; ++row) {
    const Column column = IntermediateColumnOf(layerType[row]);
    // There is one value per row but an edit in up to three columns, so only the edit in the
    // column of the row's own layer type takes part. A row with an aggregate layer fills its
    // aggregate edit and leaves the soil and other edits alone.
    if (column != Column::Hma && EditsOf(column)[row] != kNone) dx.Text(EditsOf(column)[row], value[row]);
    if (kSiltEdits[row] != kNone) {
      dx.Text(kSiltEdits[row], silt[row]);
      dx.Text(kClayEdits[row], clay[row]);
    }
    if (kAggregateBoxes[row] != kNone) dx.Check(kAggregateBoxes[row], aggCheck[row]);
    if (kSoilBoxes[row] != kNone) dx.Check(kSoilBoxes[row], soilCheck[row]);
    dx.Check(kOtherBoxes[row], otherCheck[row]);
  }
  dx.Text(Ids::kHmaTestTemperature, hmaTestTemperature);
  dx.Text(Ids::kAggModulusUnit, aggUnit);
  dx.Text(Ids::kSoilModulusUnit, soilUnit);
  dx.Text(Ids::kDesignModulusUnit, designUnit);
}

// Only fills the copies and touches no control; Refresh has to follow before the page shows them.
void CStrucPPage2::SetLayerRows(const LayrixDocData& d, const StructureRefresh& refresh) {
  si = d.SIUnits != 0;
  researchMode = d.ResearchMode != 0;
  overlay = d.Overlay != 0;
  // This is the index of the last row in use, not a count: a value of 3 gives the four rows 0 to
  // 3. The clamp keeps the loops that run up to and including lastLayer inside the five-entry
  // arrays.
  lastLayer = std::clamp(d.HMALayers, 0, kRows - 1);
  for (int row = 0; row < kRows; ++row) {
    const int type = d.nMat[row];
    layerType[row] = type;
    // A type outside the colour table gets colour 0 instead of an index past its end.
    layerColor[row] = type >= 0 && type < LayerType::Count ? d.m_LayerColor[type] : 0;
    // The range tests come first so that LayerMaterialCodes is read only with a valid type. A type
    // out of range counts as chosen and shows its description instead of the prompt.
    const bool chosen = type < 0 || type >= LayerType::Count || d.LayerMaterialCodes[row][type] != kUndefinedMaterial;
    materialText[row] = chosen ? refresh.rows.intermediateDescription[row] : kClickHere;
    value[row] = refresh.intermediateValue[row];
    silt[row] = refresh.silt[row];
    clay[row] = refresh.clay[row];
    aggCheck[row] = d.bAggtest[row];
    soilCheck[row] = d.bSoiltest[row];
    otherCheck[row] = d.m_bOtherTest[row];
  }
  // CheckedOf returns a position from 0 to 3, and the clamp holds stored numbers to the same
  // range, so one of the four radios is always checked.
  aggTestType = std::clamp(d.AggTest, 0, 3);
  soilTestType = std::clamp(d.SoilTest, 0, 3);
  aggMoisture = d.m_TestCondition[LayerType::AggregateBase] == 1;
  soilMoisture = d.m_TestCondition[LayerType::EngineeredSoil] == 1;
  propertyTab = std::clamp(d.m_PropertyTab, 0, 3);
  modulusSource = d.m_ModulusSource ? 1 : 0;
  // Stored 0 means checked. The button is exchanged as a group of one, where 0 is its own position
  // and -1 leaves it clear; OnDesignModulus writes the same two values.
  showDesignModulus = d.m_SetupInt14 == 0 ? 0 : -1;
  aggUnit = soilUnit = designUnit = ModulusUnitLabel(si);
}

void CStrucPPage2::Refresh() {
  // Before the controls exist only the copies are kept.
  if (!IsCreated()) return;
  // The copies go into the controls before visibility is worked out, so an edit that appears
  // already holds the current value.
  UpdateData(false);
  ShowLayerControls();
}

// LocateGridCell is told to treat the column as a grid of 1 by 5 and narrows the rectangle to the
// cell of `row`. The column need not be the one the row is painted in; OnRowClick asks for the HMA
// cell of any row.
QRect CStrucPPage2::RowCell(Column column, int row) const {
  platform::Rect r = ToRect(columnRect[ColumnIndex(column)]);
  LocateGridCell(true, r, 0, row, 1, kRows);
  return ToQRect(r);
}

// ---- which controls show

void CStrucPPage2::ShowLayerControls() {
  // Controls tied to a row come first, then those that depend on the mode or on all rows together.
  for (int row = 0; row < kRows; ++row) ShowRowControls(row);

  const bool research = researchMode;
  for (int id : {Ids::kTestHelp, Ids::kViewGroup, Ids::kAggModulusUnit, Ids::kSoilDcp, Ids::kSoilSiltClay,
                 Ids::kCalculateModulus, Ids::kMohrCoulomb})
    ShowControl(id, research);
  for (int id : kPropertyRadios) ShowControl(id, research);
  for (int id : kAggregateMethods) ShowControl(id, research);
  // The moisture radios are greyed outside research mode instead of hidden, so the stored
  // condition stays readable.
  for (int id : {Ids::kAggOptimum, Ids::kAggWet, Ids::kSoilOptimum, Ids::kSoilWet}) EnableControl(id, research);
  ShowControl(Ids::kAverageDcp, !research);

  bool otherTested = false;
  // Stops at the last layer, so a box still set in a row further down does not bring up the design
  // modulus.
  for (int row = 0; row <= lastLayer; ++row) otherTested = otherTested || otherCheck[row];
  const bool designModulus = otherTested && propertyTab == PropertyTab::TestResults;
  ShowControl(Ids::kDesignModulus, designModulus);
  ShowControl(Ids::kDesignModulusUnit, designModulus);

  for (int id : {Ids::kFwdData, Ids::kDefaultValues, Ids::kFwdDeflections}) ShowControl(id, overlay);
  SetDlgItemText(Ids::kHmaColumn, overlay ? "Old HMA Modulus" : "HMA Modulus");

  // The soil R-value design is offered in research mode, or beside an
  // engineered soil tested by its R-value.
  bool rValueSoil = false;
  for (int row = 0; row <= lastLayer; ++row)
    rValueSoil = rValueSoil || (layerType[row] == LayerType::EngineeredSoil && soilCheck[row] &&
                                soilTestType == TestMethod::RValue);
  ShowControl(Ids::kRValueDesign, research || rValueSoil);
  // The coloured rows are painted and not controls, so they need a repaint of their own when the
  // copies change.
  update();
}

// Hides everything in the row first and then shows what its layer type calls for, so controls left
// from an earlier type of the row cannot linger.
void CStrucPPage2::ShowRowControls(int row) {
  // Silt and clay percentages take the place of the single soil value only while test results are
  // shown with this method. On the Poisson's ratio tab the same row goes back to its single edit.
  const bool pairs = soilTestType == TestMethod::CbrOrSiltClay && propertyTab == PropertyTab::TestResults;
  const auto show = [this, row](const int* ids, bool visible) {
    if (ids[row] != kNone) ShowControl(ids[row], visible);
  };
  const auto hideAll = [&] {
    for (const int* ids : {kAggregateEdits, kAggregateBoxes, kSoilEdits, kSoilBoxes, kSiltEdits, kClayEdits,
                           kOtherEdits, kOtherBoxes})
      show(ids, false);
  };
  show(kHmaEdits, false);
  hideAll();
  if (row > lastLayer) return;
  const int type = layerType[row];
  const bool chosen = materialText[row] != kClickHere;
  switch (IntermediateColumnOf(type)) {
    case Column::Hma:
      return;
    case Column::Aggregate:
      show(kAggregateBoxes, chosen);
      // The edit follows the box alone: an unchecked row has no value of its own to type.
      show(kAggregateEdits, aggCheck[row] != 0);
      return;
    case Column::Soil:
      // Undisturbed soil takes no part in the R-value method, so its row keeps neither box nor
      // edit while that method is selected.
      if (type == LayerType::UndisturbedSoil && soilTestType == TestMethod::RValue) return;
      show(kSoilBoxes, chosen);
      if (!soilCheck[row]) return;
      show(kSiltEdits, pairs);
      show(kClayEdits, pairs);
      show(kSoilEdits, !pairs);
      return;
    case Column::Other:
      show(kOtherBoxes, true);
      show(kOtherEdits, otherCheck[row] != 0);
      // Resistance factors of this column can be read here but not typed.
      EnableControl(kOtherEdits[row], propertyTab != PropertyTab::ResistanceFactor);
      return;
  }
}

// ---- edits, boxes and radios

void CStrucPPage2::Tell(const std::vector<std::string>& messages, int id) {
  for (const std::string& message : messages) {
    if (message.empty()) continue;
    if (id != kNone) TellAtControl(*this, id, message);
    else platform::MessageBox(message);
  }
}

// An edit left with the text the page wrote into it changes nothing: the
// text is the stored value rounded for showing, which is not to replace it.
bool CStrucPPage2::LeftAsShown(int id) const { return ShownNumber(id, GetDlgItemText(id)).has_value(); }

void CStrucPPage2::OnValueLeft(int row) {
  CLayrixDoc* doc = Project();
  const Column column = IntermediateColumnOf(layerType[row]);
  if (!doc || column == Column::Hma) return;
  const int id = EditsOf(column)[row];
  double shown = value[row];
  // The comparison with the shown text comes before the number is read, so tabbing through the
  // edits makes no project change. Text that gives no number ends here too.
  if (id == kNone || LeftAsShown(id) || !ReadControlNumber(*this, id, shown)) return;
  const PropertyOutcome out = doc->Apply(DocField::Structure, CommitIntermediateValue, row, shown);
  Tell({out.message}, id);
}

void CStrucPPage2::OnPercentLeft(int row, bool siltEdited) {
  CLayrixDoc* doc = Project();
  const int id = siltEdited ? kSiltEdits[row] : kClayEdits[row];
  double entered = siltEdited ? silt[row] : clay[row];
  if (!doc || LeftAsShown(id) || !ReadControlNumber(*this, id, entered)) return;
  // The edited side is passed along with its percentage so that CommitSoilPercent knows which of
  // the pair was typed.
  const PropertyOutcome out = doc->Apply(DocField::Structure, CommitSoilPercent, row, siltEdited, entered);
  Tell({out.message}, id);
}

// Runs in up to two project changes: the box itself and, if that is refused for want of a
// material, the clearing of the box together with the material picked from the menu.
void CStrucPPage2::OnTestBox(Column column, int row) {
  CLayrixDoc* doc = Project();
  const int box = BoxesOf(column)[row];
  if (!doc || box == kNone) return;
  const bool checked = IsDlgButtonChecked(box) != 0;
  const TestBoxOutcome out = doc->Apply(DocField::Structure, SetIntermediateTestBox, row, checked);
  // A negative menu means the project has dealt with the box and at most a message is left to
  // show.
  if (out.menu < 0) {
    Tell({out.message}, EditsOf(column)[row]);
    return;
  }
  // Refused: the material comes first, from the menu under the row's edit;
  // without one the box stays set.
  platform::MessageBox(out.message);
  const QRect edit = ControlRect(EditsOf(column)[row]);
  const int command = ChooseMaterialCommand(out.menu, doc->ResearchMode != 0, mapToGlobal(edit.bottomLeft()));
  if (command == 0) {
    // The click has already flipped the box on screen while the project kept it, so the copies are
    // written back over the controls.
    Refresh();
    return;
  }
  const IntermediateMaterialOutcome chosen = doc->Apply(DocField::Structure, ClearTestBoxWithMaterial, row, command);
  Tell(chosen.messages);
  if (chosen.kind == MaterialOutcome::OpenSubLayers) EditSubLayers(*doc, row);
}

// The radio checked among four, or `shown` when none is.
int CStrucPPage2::CheckedOf(const int (&radios)[4], int shown) const {
  for (int k = 0; k < 4; ++k)
    if (IsDlgButtonChecked(radios[k])) return k;
  return shown;
}

void CStrucPPage2::OnAggregateTest() {
  if (CLayrixDoc* doc = Project())
    Tell(doc->Apply(DocField::Structure, SetAggregateTestMethod, CheckedOf(kAggregateMethods, aggTestType)));
}

void CStrucPPage2::OnSoilTest() {
  if (CLayrixDoc* doc = Project())
    Tell(doc->Apply(DocField::Structure, SetSoilTestMethod, CheckedOf(kSoilMethods, soilTestType)));
}

void CStrucPPage2::OnMoisture(bool soil) {
  CLayrixDoc* doc = Project();
  // One button tells the state of the pair: wet not checked means optimum.
  const int wet = IsDlgButtonChecked(soil ? Ids::kSoilWet : Ids::kAggWet);
  if (doc) doc->Apply(DocField::Structure, SetTestMoisture, soil, wet);
}

void CStrucPPage2::OnPropertyTab() {
  if (CLayrixDoc* doc = Project())
    doc->Apply(DocField::Structure, SetIntermediatePropertyTab, CheckedOf(kPropertyRadios, propertyTab));
}

void CStrucPPage2::OnDesignModulus() {
  CLayrixDoc* doc = Project();
  const int shown = IsDlgButtonChecked(Ids::kDesignModulus) ? 0 : -1;
  if (doc) doc->Apply(DocField::Structure, SetShowDesignModulus, shown);
}

void CStrucPPage2::OnModulusSource() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const int source = IsDlgButtonChecked(Ids::kFwdDeflections) ? 1 : 0;
  doc->Apply(DocField::Structure, SetModulusSource, source);
  // The source is stored before the dialog opens, and choosing the default values opens nothing.
  if (source == 1) EditFWDData();
}

// ---- the layer rows

int CStrucPPage2::ColumnRowAt(QPoint p, Column& column) const {
  // `column` is written only when a rectangle holds the point. On a miss the caller's own starting
  // value stays, which is why both mouse handlers begin with Other, the column that does not
  // answer.
  for (int c = 0; c < 4; ++c) {
    if (!columnRect[c].contains(p)) continue;
    column = static_cast<Column>(c);
    platform::Rect r = ToRect(columnRect[c]);
    return LocateGridCell(false, r, p.x(), p.y(), 1, kRows).y;
  }
  return -1;
}

void CStrucPPage2::mouseMoveEvent(QMouseEvent* event) {
  Column column = Column::Other;
  const int row = ColumnRowAt(event->position().toPoint(), column);
  // Only the rows that a click answers light up: the drawn rows of the
  // column's own layer types below bedrock.
  const bool answers = row >= 0 && row <= lastLayer && column != Column::Other &&
                       layerType[row] < LayerType::Bedrock && IntermediateColumnOf(layerType[row]) == column;
  SetHover(answers ? row : -1);
  LayrixPage::mouseMoveEvent(event);
}

void CStrucPPage2::leaveEvent(QEvent* event) {
  SetHover(-1);
  LayrixPage::leaveEvent(event);
}

void CStrucPPage2::SetHover(int layer) {
  // Moves inside one row end here, so they cause no repaint.
  if (layer == hoverLayer) return;
  hoverLayer = layer;
  // The old and the new row may lie in different columns, so all three that can light up are
  // repainted; the other column never does.
  for (int c = 0; c < 3; ++c) update(columnRect[c]);
}

void CStrucPPage2::mouseReleaseEvent(QMouseEvent* event) {
  Column column = Column::Other;
  const int row = ColumnRowAt(event->position().toPoint(), column);
  // A click counts on release of the left button. Neither the layer's type nor lastLayer is tested
  // here; ClickIntermediateRow judges the cell and answers None when there is nothing to do.
  if (event->button() == Qt::LeftButton && row >= 0 && column != Column::Other) {
    OnRowClick(column, row);
    return;
  }
  LayrixPage::mouseReleaseEvent(event);
}

void CStrucPPage2::OnRowClick(Column column, int row) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The answer names the layer to work on, and the code below uses that layer for dialogs and
  // menus in place of the clicked row.
  const SubtypeClick click = doc->Apply(DocField::Structure, ClickIntermediateRow, column, row);
  switch (click.kind) {
    case SubtypeClick::None: return;
    case SubtypeClick::HmaMix: EditHMAMix(*doc, click.layer, this); return;
    case SubtypeClick::SubLayers: EditSubLayers(*doc, click.layer); return;
    case SubtypeClick::Menu: {
      // The menu opens under the clicked row, at the page's left column.
      const QRect cell = RowCell(Column::Hma, row);
      ChooseMaterial(click.layer, mapToGlobal(cell.bottomLeft()));
      return;
    }
  }
}

// The material menu of `layer`'s type, read in the current mode when shown.
void CStrucPPage2::ChooseMaterial(int layer, QPoint globalPos) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The layer's type is read from the project and not from the page's copy, so a change just made
  // by the click is taken into account.
  const int menu = SubtypeMenuOf(doc->nMat[layer], doc->ResearchMode != 0);
  const int command = ChooseMaterialCommand(menu, doc->ResearchMode != 0, globalPos);
  // Zero means the menu was closed without a choice, and the project stays as it is.
  if (command == 0) return;
  const IntermediateMaterialOutcome out = doc->Apply(DocField::Structure, ApplyIntermediateMaterial, layer, command);
  Tell(out.messages);
  if (out.kind == MaterialOutcome::OpenSubLayers) EditSubLayers(*doc, layer);
}

// ---- the dialogs

void CStrucPPage2::EditFWDData() {
  if (CLayrixDoc* doc = Project()) OpenFWDData(*doc);
}

void CStrucPPage2::OnRValueDesign() {
  if (CLayrixDoc* doc = Project()) DesignWithRValue(*doc, this);
}

// The aggregate layer a tool works on: the only one, or the one chosen from
// the list; -1 when there is none or the choice was cancelled.
int CStrucPPage2::ChooseAggregateLayer(std::string* materialName) {
  CLayrixDoc* doc = Project();
  if (!doc) return -1;
  // Set before the choices are gathered, so it stays in force even if the list is cancelled
  // afterwards.
  doc->Change(DocField::Structure, &LayrixDocData::StrucMode, 1);
  const std::vector<AggregateLayerChoice> choices = AggregateLayerChoices(*doc);
  // No layer gives -1, a single one is taken without asking, and two or more bring up the list.
  int chosen = choices.empty() ? -1 : 0;
  if (choices.size() > 1) {
    std::vector<MaterialRow> rows;
    for (const AggregateLayerChoice& c : choices) rows.push_back({c.number, c.materialName});
    chosen = SelectMaterialRow(rows, 0);  // the first layer offered
  }
  if (chosen < 0) return -1;
  if (materialName) *materialName = choices[chosen].materialName;
  // Returns the project's layer index, not the place in the list: with aggregate layers 1 and 3
  // offered, picking the second returns 3.
  return choices[chosen].layer;
}

void CStrucPPage2::OnMohrCoulomb() {
  std::string material;
  const int layer = ChooseAggregateLayer(&material);
  if (layer >= 0) EditMohrCoulomb(layer, material);
}

void CStrucPPage2::EditMohrCoulomb(int layer, const std::string& materialName) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // Preparing the dialog is a project change of its own, apart from the one that stores the
  // result. The dialog works on local copies of the pair, so cancelling it leaves the stored pair
  // alone.
  const MohrDialogData data = doc->Apply(DocField::Structure, PrepareMohrDialog, layer, materialName);
  double cohesion = data.packedCohesion, friction = data.packedFriction;
  if (!RunMohrCoulombDialog(*doc, data, cohesion, friction)) return;
  doc->Apply(DocField::Structure, StoreMohrPair, layer, cohesion, friction);
}

// The aggregate properties of the chosen layer's class, then the layer's
// modulus iteration; a layer without a class material ("Other" or none) has
// no class to open.
void CStrucPPage2::OnCalculateModulus() {
  const int layer = ChooseAggregateLayer(nullptr);
  CLayrixDoc* doc = Project();
  if (layer < 0 || !doc) return;
  // Tested before the design level is set, so a layer without a class does not reach that change.
  if (AggregateClassIndex(*doc, layer) < 0) {
    platform::MessageBox(kNoMaterialMessage);
    return;
  }
  // The layer's test properties are Intermediate-level inputs.
  doc->Apply(DocField::Structure, SetStructureDesignLevel, 1);
  CalculateModulusCommand(*doc, ActiveFrameViewOf<IStrucViewLink>(), layer, this);
}

// ---- painting

void CStrucPPage2::paintEvent(QPaintEvent*) {
  PaintWidgetThroughDeviceContext(*this, [this](platform::DeviceContext& dc) { PaintLayerRows(dc); });
}

void CStrucPPage2::PaintLayerRows(platform::DeviceContext& dc) {
  // The font, text colour and alignment set below hold only until the matching RestoreDC.
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(10, 0, "MS Sans Serif", false, false)));
  for (int row = 0; row <= lastLayer; ++row) {
    // Each row paints one cell, in the column of its type, so an HMA layer above an aggregate and
    // a soil layer gives a staircase from left to right.
    platform::Rect cell = ToRect(RowCell(IntermediateColumnOf(layerType[row]), row));
    // A line of the page's face between the rows keeps layers of one kind apart.
    cell.bottom -= 1;
    const bool chosen = materialText[row] != kClickHere;
    // Layer colours are decimal RRRGGGBBB numbers, so 255128000 is red 255, green 128 and blue 0.
    // A row still waiting for its material is red whatever its layer colour.
    dc.FillSolidRect(cell, chosen ? DecimalToColor(layerColor[row]) : Rgb(255, 0, 0));
    // The arrow marks rows whose material can be picked by a click, the same limit on types that
    // mouseMoveEvent applies before lighting a row.
    if (layerType[row] < LayerType::Bedrock) DrawArrowCursorIcon(&dc, cell.right - 9, cell.top + 2);
    dc.SetTextColor(row == hoverLayer ? Rgb(0, 255, 0) : platform::kWhite);
    dc.TextOut({cell.left + kTextIndent, cell.top + 4}, materialText[row]);
  }
  dc.RestoreDC(saved);
}
