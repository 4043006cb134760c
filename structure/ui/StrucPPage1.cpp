/*
 * Runs the page on which a default structure is applied and the subtype of each layer is picked
 * from a painted list. The page holds copies of the layers for painting and hit tests:
 * SetLayerRows fills them and Refresh shows them. Clicks leave these copies alone and change the
 * project through Apply or Edit; the result of the change then says whether a menu, a dialog or a
 * message follows. Painting and mouse handling both find the rows with LocateGridCell, so a click
 * meets the row that is drawn there.
 */
#include "structure/ui/StrucPPage1.h"

#include <QMouseEvent>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/NameTables.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/DefaultStructures.h"
#include "structure/MaterialCommands.h"
#include "structure/RValueDesignExchange.h"
#include "structure/ui/MaterialMenus.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/PavementTempDialog.h"
#include "structure/ui/StrucView.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/AggModulusEquationDialog.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/RValueDesignDialog.h"

using platform::Rgb;

namespace {

using Ids = dlg::BasicStructure;
using Self = CStrucPPage1;

// The index is the structure's number, the same as in kPictures and in the radio value
// m_nTemplate, so the three orders have to stay alike.
constexpr int kStructureButtons[kStructureTemplates] = {Ids::kStructure0, Ids::kStructure1, Ids::kStructure2,
                                                        Ids::kStructure3, Ids::kStructure4, Ids::kStructure5};
constexpr int kPictures[kStructureTemplates] = {Ids::kPicture0, Ids::kPicture1, Ids::kPicture2,
                                                Ids::kPicture3, Ids::kPicture4, Ids::kPicture5};
// Layers 0 to 4, the length of the page's row arrays.
constexpr int kListRows = 5;
constexpr char kClickHere[] = "Click Here";
constexpr char kTypeColumnMessage[] = "Select material type at left under \"Edit Structure\".";

// The pictures of the default structures: each layer's kind and its share of
// the picture's height, top down.
struct Band {
  // Index into the project's m_LayerColor.
  int type;
  // Counts relative to the sum of the picture's shares, so the shares need no common total.
  int share;
};
// There is one entry fewer than there are structures: the user-defined one has no bands, and
// PaintPicture returns for it before the lookup. This needs its number to be the last.
const std::vector<Band> kStructureBands[kStructureTemplates - 1] = {
    {{0, 3}, {2, 4}, {4, 5}},
    {{0, 3}, {2, 3}, {3, 3}, {4, 3}},
    {{0, 2}, {0, 2}, {2, 3}, {4, 5}},
    {{0, 2}, {1, 3}, {2, 3}, {4, 4}},
    {{0, 6}, {4, 6}},
};

using platform::qt::ToQRect;
using platform::qt::ToRect;

// A group box's inside where the rows are drawn: its client rectangle less
// its frame and, at the top, its title.
QRect ListBox(const QRect& group) { return group.adjusted(1, 18, -3, -5); }

}  // namespace

CStrucPPage1::CStrucPPage1() : LayrixPage(Ids::kTemplate, "Basic") {
  // Without tracking, Qt sends move events only while a button is held, and the row under the
  // pointer would not light up.
  setMouseTracking(true);
  for (int n = 0; n < kStructureTemplates; ++n)
    OnClicked(kStructureButtons[n], [this] {
      // The exchange brings the number of the chosen radio into m_nTemplate, so the handler needs
      // no number of its own.
      if (UpdateData(true)) OnDefaultStructure(m_nTemplate);
    });
  OnClicked(Ids::kTemperatureEquation, [this] { OnViewPavementTempEquation(); });
  OnClicked(Ids::kRValueDesign, [this] { OnRValueDesign(); });
  OnClicked(Ids::kTestMrModel, [this] { OnTestMrModel(); });
}

bool CStrucPPage1::OnInitDialog() {
  LayrixPage::OnInitDialog();
  // The boxes are measured after the base initialisation and kept, since painting and the mouse
  // handlers use them on each event.
  m_rcTypeBox = ListBox(ControlRect(Ids::kMaterialTypeBox));
  m_rcSubtypeBox = ListBox(ControlRect(Ids::kSubtypeBox));
  return true;
}

void CStrucPPage1::DoDataExchange(platform::DataExchange& dx) { dx.Radio(Ids::kStructure0, m_nTemplate); }

void CStrucPPage1::SetLayerRows(int layers, const LayerRow rows[5], bool research, bool overlay,
                                int structureTemplate) {
  // This is the index of the last layer and not a count: 3 means the four rows 0 to 3. The clamp
  // keeps the loops that run up to and including it inside the arrays.
  m_nLayers = std::clamp(layers, 0, kListRows - 1);
  for (int r = 0; r < kListRows; ++r) {
    m_nLayerType[r] = rows[r].type;
    m_nLayerColour[r] = rows[r].colour;
    m_strTypeName[r] = rows[r].typeName;
    m_strSubtype[r] = rows[r].subtype;
  }
  m_bResearchMode = research;
  m_bOverlay = overlay;
  // The radio of the default structure the project was last given.
  m_nTemplate = std::clamp(structureTemplate, 0, kStructureTemplates - 1);
}

void CStrucPPage1::Refresh() {
  // Until the page is created there are no controls to fill; the copies already set stay in the
  // members.
  if (!IsCreated()) return;
  UpdateData(false);
  ShowControl(Ids::kTemperatureEquation, m_bResearchMode);
  ShowControl(Ids::kRValueDesign, m_bResearchMode);
  ShowControl(Ids::kTestMrModel, m_bResearchMode);
  update();
}

QRect CStrucPPage1::ListCell(int column, int row) const {
  platform::Rect r = ToRect(column == 0 ? m_rcTypeBox : m_rcSubtypeBox);
  // The rectangle goes in as the whole column and comes out as the cell of `row`. With false as
  // first argument, as in the mouse handlers, the same function turns a point into a row.
  LocateGridCell(true, r, 0, row, 1, kListRows);
  return ToQRect(r);
}

QRect CStrucPPage1::PictureRect(int structure) const {
  // A number out of range gives an empty rectangle, which contains no point and which PaintPicture
  // skips.
  return structure >= 0 && structure < kStructureTemplates ? ControlRect(kPictures[structure]) : QRect();
}

// ---- the default structures

void CStrucPPage1::OnDefaultStructure(int structure) {
  CLayrixDoc* doc = Project();
  if (!doc || structure < 0 || structure >= kStructureTemplates) return;
  // Noted before Apply, while the project still has the layers of the old structure.
  if (CStrucView* view = GetStrucView()) view->m_nPrevLastLayer = doc->HMALayers;
  // Set before Apply as well, because the change brings the view's update, and the view consumes
  // the flag.
  m_bTemplateApplied = structure != kUserDefinedStructure;
  const int hmaLayer = doc->Apply(DocField::Structure, ApplyStructureTemplate, structure);
  // A result of 0 or more is the asphalt layer whose mix is to be edited next; a negative one
  // means there is none.
  if (hmaLayer >= 0) EditHmaMix(hmaLayer);
}

// ---- the layer list

void CStrucPPage1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  int hover = -1;
  if (m_rcSubtypeBox.contains(p)) {
    platform::Rect r = ToRect(m_rcSubtypeBox);
    const int row = LocateGridCell(false, r, p.x(), p.y(), 1, kListRows).y;
    // Bedrock, groundwater and the other kinds have no subtype to pick.
    if (row <= m_nLayers && m_nLayerType[row] < 6) hover = row;
  }
  SetHoverRow(hover);
  LayrixPage::mouseMoveEvent(event);
}

void CStrucPPage1::leaveEvent(QEvent* event) {
  SetHoverRow(-1);
  LayrixPage::leaveEvent(event);
}

void CStrucPPage1::SetHoverRow(int row) {
  // Move events arrive for small steps within one row, so only a change of row repaints, and only
  // the subtype column, the one whose text shows the highlight.
  if (row == m_nHoverRow) return;
  m_nHoverRow = row;
  update(m_rcSubtypeBox);
}

void CStrucPPage1::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    for (int n = 0; n < kStructureTemplates; ++n) {
      if (!PictureRect(n).contains(p)) continue;
      // A click on a picture does not touch the radios, so the number is set here and pushed to
      // them before the structure is applied.
      m_nTemplate = n;
      UpdateData(false);
      OnDefaultStructure(n);
      return;
    }
    if (m_rcTypeBox.contains(p)) {
      platform::MessageBox(kTypeColumnMessage);
      return;
    }
    if (m_rcSubtypeBox.contains(p)) {
      platform::Rect r = ToRect(m_rcSubtypeBox);
      const int row = LocateGridCell(false, r, p.x(), p.y(), 1, kListRows).y;
      // Clicks below the last layer do nothing; for the others ClickSubtype decides what the row
      // offers.
      if (row <= m_nLayers) OnSubtypeClick(row);
      return;
    }
  }
  LayrixPage::mouseReleaseEvent(event);
}

void CStrucPPage1::OnSubtypeClick(int row) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The row clicked (only rows that can be highlighted answer).
  const SubtypeClick click = doc->Apply(DocField::Structure, ClickSubtype, row);
  switch (click.kind) {
    case SubtypeClick::None: return;
    case SubtypeClick::HmaMix: EditHmaMix(click.layer); return;
    case SubtypeClick::SubLayers: EditSubLayers(click.layer); return;
    case SubtypeClick::Menu: {
      // OnMaterialCommand applies the command to m_nSelLayer, so the layer has to be set before
      // the menu's choice is handled.
      m_nSelLayer = click.layer;
      const QRect cell = ListCell(1, row);
      // The menu opens at the cell's lower left corner, converted to screen coordinates. A command
      // of 0 means that nothing was chosen.
      const int command = ChooseMaterialCommand(click.menu, m_bResearchMode, mapToGlobal(cell.bottomLeft()));
      if (command != 0) OnMaterialCommand(command);
      return;
    }
  }
}

void CStrucPPage1::OnMaterialCommand(int command) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const MaterialOutcome outcome = doc->Apply(DocField::Structure, ApplyMaterialCommand, m_nSelLayer, command);
  // Only two outcomes need more from the page: a refusal shows its message, and a material made of
  // sub-layers opens their dialog.
  if (outcome.kind == MaterialOutcome::Refused) platform::MessageBox(outcome.message);
  if (outcome.kind == MaterialOutcome::OpenSubLayers) EditSubLayers(m_nSelLayer);
}

void CStrucPPage1::EditHmaMix(int layer, bool roundLifts) {
  if (CLayrixDoc* doc = Project()) EditHMAMix(*doc, layer, this, roundLifts);
}

void CStrucPPage1::EditSubLayers(int layer) {
  // The leading :: reaches the free function; without it the name would find this member, which
  // takes only a layer.
  if (CLayrixDoc* doc = Project()) ::EditSubLayers(*doc, layer);
}

// The depths at which the asphalt layers' temperatures are taken. The
// project takes the dialog's choices back whichever button closes it (after
// Cancel with the depths it opened with).
void CStrucPPage1::OnViewPavementTempEquation() {
  if (CLayrixDoc* doc = Project()) EditPavementTempDepths(*doc);
}

void CStrucPPage1::OnRValueDesign() {
  if (CLayrixDoc* doc = Project()) DesignWithRValue(*doc, this);
}

// The aggregate modulus equation of the first aggregate layer's class; its
// coefficients and that class's source properties go back after OK.
void CStrucPPage1::OnTestMrModel() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The dialog edits this separate copy, so leaving it without OK leaves the project as it was.
  AggregateEquationEdit equation = TestMrModelEdit(*doc, doc->GetTitle());
  if (EditAggregateEquation(equation, this) != cmd::kOk) return;
  doc->Edit(DocField::AggregateProperties, [&](LayrixDocData& d) { StoreAggregateEquation(d, equation); });
}

void DesignWithRValue(CLayrixDoc& doc, QWidget* parent) {
  if (doc.Overlay) {
    platform::MessageBox(kRValueOverlayMessage);
    return;
  }
  RValueDesignExchange design = RValueDesignExchangeOf(doc, doc.GetPathName());
  if (!RunRValueDesignDialog(doc, design, parent)) return;
  // NotAsked stays distinct from No, so TakeBackRValueDesign can tell a declined question from one
  // that was not put.
  RValueAnswer answer = RValueAnswer::NotAsked;
  // The question comes before Apply, so that the design and the answer reach the project as one
  // change.
  if (AsksToUseRValue(doc)) {
    const platform::MessageRequest question{kUseRValueQuestion, kUseRValueCaption, platform::MbButtons::YesNo,
                                            platform::MbIcon::Exclamation, 1};
    answer = platform::MessageBox(question) == platform::MbAnswer::Yes ? RValueAnswer::Yes : RValueAnswer::No;
  }
  doc.Apply(DocField::Structure, TakeBackRValueDesign, design, answer);
}

// ---- painting

void CStrucPPage1::paintEvent(QPaintEvent*) {
  PaintWidgetThroughDeviceContext(*this, [this](platform::DeviceContext& dc) {
    for (int n = 0; n < kStructureTemplates; ++n) PaintPicture(dc, n);
    PaintLayerList(dc);
  });
}

void CStrucPPage1::PaintPicture(platform::DeviceContext& dc, int structure) {
  const CLayrixDoc* doc = Project();
  const platform::Rect box = ToRect(PictureRect(structure));
  if (!doc || box.IsEmpty()) return;
  const int saved = dc.SaveDC();
  // With no brush, Rectangle draws only its outline and leaves the inside as it is.
  dc.SelectBrush(platform::NullBrush());
  if (structure == kUserDefinedStructure) {
    // A structure of the designer's own: an empty outline with a question.
    dc.SelectPen({platform::PenStyle::Dash, 1, Rgb(96, 96, 96)});
    dc.Rectangle(box);
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.SetTextColor(Rgb(96, 96, 96));
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(18, 0, "Arial", true, false)));
    dc.TextOut({(box.left + box.right) / 2, box.top + box.Height() / 2 - 14}, "?");
    dc.RestoreDC(saved);
    return;
  }
  const std::vector<Band>& bands = kStructureBands[structure];
  int total = 0;
  for (const Band& b : bands) total += b.share;
  int top = box.top, sum = 0;
  for (const Band& b : bands) {
    sum += b.share;
    // Each lower edge comes from the running sum, so rounding does not add up and the last band
    // ends exactly at the box. Shares 3, 4, 5 in a height of 50 give 12, 29 and 50; heights
    // rounded one by one, 12 + 16 + 20, would stop at 48.
    const int bottom = box.top + box.Height() * sum / total;
    dc.FillSolidRect({box.left, top, box.right, bottom}, DecimalToColor(doc->m_LayerColor[b.type]));
    // Two asphalt lifts of one colour keep a line between them.
    if (top > box.top) dc.FillSolidRect({box.left, top, box.right, top + 1}, Rgb(212, 208, 200));
    top = bottom;
  }
  // The outline is drawn last, or the bands would cover it.
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::kBlack});
  dc.Rectangle(box);
  dc.RestoreDC(saved);
}

void CStrucPPage1::PaintLayerList(platform::DeviceContext& dc) {
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(10, 0, "MS Sans Serif", false, false)));
  // The end is included because m_nLayers is the last row's index.
  for (int row = 0; row <= m_nLayers; ++row) {
    const platform::Color colour = DecimalToColor(m_nLayerColour[row]);
    // A line of the page's face between the rows keeps layers of one kind apart.
    platform::Rect type = ToRect(ListCell(0, row));
    type.bottom -= 1;
    dc.FillSolidRect(type, colour);
    dc.SetTextColor(platform::kWhite);
    dc.TextOut({type.left + 5, type.top + 4}, m_strTypeName[row]);

    platform::Rect subtype = ToRect(ListCell(1, row));
    subtype.bottom -= 1;
    // An undefined subtype is recognised by its text alone, so kClickHere has to match what
    // SetLayerRows is given, or the red is lost.
    dc.FillSolidRect(subtype, m_strSubtype[row] == kClickHere ? Rgb(255, 0, 0) : colour);
    dc.SetTextColor(row == m_nHoverRow ? Rgb(0, 255, 0) : platform::kWhite);
    dc.TextOut({subtype.left + 5, subtype.top + 4}, m_strSubtype[row]);
    // The arrow marks the rows that can light up, by the same test as in mouseMoveEvent; the two
    // have to change together.
    if (m_nLayerType[row] < 6) DrawArrowCursorIcon(&dc, subtype.right - 9, subtype.top + 2);
  }
  dc.RestoreDC(saved);
}
