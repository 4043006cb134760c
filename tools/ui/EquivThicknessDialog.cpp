/*
 * Shows thicknesses computed elsewhere as a two-column list, beside a hand-drawn equation and its
 * legend. The opener fills the fields before the modal run, because filling the list reads them
 * once at initialisation, while painting reads the material each time. The number of values alone
 * chooses between the season and the week layout. The material decides which lift keeps its
 * thickness in the equation and which one is scaled.
 */
#include "tools/ui/EquivThicknessDialog.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "app/EquationText.h"
#include "base/Units.h"
#include "tools/EquivThicknessList.h"

namespace {

using Ids = dlg::EquivThickness;

const LogFont kUpright = MakeLogFont(14.5, 0, "Times New Roman", false, false);
const LogFont kItalic = MakeLogFont(14.5, 0, "Times New Roman", false, true);
// Unlike kEquationGreek this Symbol face is italic, so swapping in the shared one would change the
// drawn mu.
const LogFont kGreek = MakeLogFont(14.5, 0, "Symbol", false, true);
const LogFont kBracket = MakeLogFont(44, 0, "Times New Roman", false, false);

}  // namespace

CEquivThicknessDialog::CEquivThicknessDialog(QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_Equiv", parent) {}

// The list takes ownership of the new item. Without texts nothing is added and the result is -1,
// which is no valid row.
int AddReportItem(QTreeWidget& list, int row, const std::vector<const char*>& texts) {
  if (texts.empty()) return -1;
  auto* item = new QTreeWidgetItem;
  for (int column = 0; column < static_cast<int>(texts.size()); ++column)
    if (texts[static_cast<std::size_t>(column)]) item->setText(column, QString::fromUtf8(texts[static_cast<std::size_t>(column)]));
  // A row outside the list is moved to the nearest end: row 9 in a list of 3 is appended and 3 is
  // returned.
  row = std::clamp(row, 0, list.topLevelItemCount());
  list.insertTopLevelItem(row, item);
  return list.indexOfTopLevelItem(item);
}

bool CEquivThicknessDialog::OnInitDialog() {
  ToolDialog::OnInitDialog();
  setWindowTitle(QString::fromStdString(EquivThicknessCaption(m_nMaterial)));
  SetDlgItemText(Ids::kExplanation, EquivThicknessExplanation(m_nMaterial));

  auto* list = Control<QTreeWidget>(Ids::kList);
  if (!list) return true;
  // Five values mean seasons; any other count is labelled as weeks.
  const bool seasons = m_Thickness.size() == 5;
  const int w = list->viewport()->width();
  const QString unit = QString::fromStdString(LengthUnitLabel(m_bSI));
  list->setColumnCount(2);
  list->setHeaderLabels({seasons ? "Season" : "Week", unit});
  list->headerItem()->setTextAlignment(0, seasons ? Qt::AlignLeft : Qt::AlignHCenter);
  list->headerItem()->setTextAlignment(1, Qt::AlignHCenter);
  list->header()->setStretchLastSection(false);
  // Integer division keeps the columns within the viewport: at w = 200 the seasons get 132 and 66,
  // the weeks 80 and 80 with the rest left blank, since the last section does not stretch.
  list->setColumnWidth(0, seasons ? 2 * (w / 3) : 2 * (w / 5));
  list->setColumnWidth(1, seasons ? w / 3 : 2 * (w / 5));
  const std::vector<EquivThicknessRow> rows = EquivThicknessRows(m_Thickness, m_bSI);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const int at = AddReportItem(*list, i, {rows[i].period.c_str(), rows[i].thickness.c_str()});
    QTreeWidgetItem* item = list->topLevelItem(at);
    item->setTextAlignment(0, seasons ? Qt::AlignLeft : Qt::AlignHCenter);
    item->setTextAlignment(1, Qt::AlignHCenter);
  }
  return true;
}

void CEquivThicknessDialog::OnPaint(platform::DeviceContext& dc) {
  // R: the lift whose material the combined layer takes; A: the lift whose
  // thickness is adjusted.
  const bool asphalt = EquivThicknessOfAsphalt(m_nMaterial);
  // For asphalt the line reads H_Eq = H_B + H_T [E_T (1 - mu_B^2) / (E_B (1 - mu_T^2))]^(1/3); for
  // aggregate B and T change places. With H_B = 3, H_T = 2 and a ratio of 8 the cube root is 2,
  // giving 3 + 2 * 2 = 7.
  const char* r = asphalt ? "B" : "T";
  const char* a = asphalt ? "T" : "B";
  const int y = 40;
  platform::Point p{14, y};
  p = DrawEquationText(dc, kItalic, p.x, p.y, 0, "H", false);
  p = DrawEquationText(dc, kItalic, p.x, p.y, -1, "Eq", false);
  p = DrawEquationText(dc, kUpright, p.x, p.y, 0, " = ", false);
  p = DrawEquationText(dc, kItalic, p.x, p.y, 0, "H", false);
  p = DrawEquationText(dc, kItalic, p.x, p.y, -1, r, false);
  p = DrawEquationText(dc, kUpright, p.x, p.y, 0, "+", false);
  p = DrawEquationText(dc, kItalic, p.x, p.y, 0, "H", false);
  p = DrawEquationText(dc, kItalic, p.x, p.y, -1, a, false);
  const platform::Point bracket = DrawEquationText(dc, kBracket, p.x, y - 22, 0, "[", false);

  // The fraction E_m (1 - mu_p^2): the denominator below the bracket's top,
  // the bar on its top edge, the numerator above it.
  auto stiffness = [&](platform::Point at, const char* modulus, const char* poisson, platform::Rect* close) {
    at = DrawEquationText(dc, kItalic, at.x, at.y, 0, "E", false);
    at = DrawEquationText(dc, kItalic, at.x, at.y, -1, modulus, false);
    at = DrawEquationText(dc, kUpright, at.x, at.y, 0, "(1 - ", false);
    at = DrawEquationText(dc, kGreek, at.x, at.y, 0, "m", false);
    at = DrawEquationText(dc, kItalic, at.x, at.y, -1, poisson, false);
    at = DrawEquationText(dc, kUpright, at.x, at.y, 1, "2", false);
    // Measured at the point where the parenthesis is then drawn, so its right edge is where the
    // fraction bar must end.
    if (close) *close = MeasureEquationText(dc, kUpright, at.x, at.y, 0, ")");
    return DrawEquationText(dc, kUpright, at.x, at.y, 0, ")", false);
  };
  const int fx = bracket.x - 5, dy = bracket.y + 32, ny = dy - 22;
  platform::Rect close;
  // The denominator comes first because the bar takes its length from it. Modulus and Poisson's
  // ratio come from opposite lifts in each half, hence the swapped arguments below.
  const platform::Point q = stiffness({fx, dy}, r, a, &close);
  dc.MoveTo({fx, dy});
  dc.LineTo({close.right, dy});
  const platform::Point n = stiffness({fx, ny}, a, r, nullptr);
  // The B and T subscripts may differ in width, so the closing bracket follows whichever half
  // reaches further right.
  const platform::Point end = DrawEquationText(dc, kBracket, std::max(q.x, n.x), bracket.y, 0, "]", false);
  DrawEquationText(dc, kUpright, end.x - 5, end.y + 8, 1, "1/3", false);

  // The legend: each symbol right-aligned before the text that explains it.
  const struct {
    int id;
    const char* letter;
    const LogFont* font;
    const char* lift;
  } legend[] = {{Ids::kBottomThickness, "H", &kItalic, "B"}, {Ids::kBottomModulus, "E", &kItalic, "B"},
                {Ids::kBottomPoisson, "m", &kGreek, "B"},    {Ids::kTopThickness, "H", &kItalic, "T"},
                {Ids::kTopModulus, "E", &kItalic, "T"},      {Ids::kTopPoisson, "m", &kGreek, "T"}};
  // Set only after the equation, whose pieces advance from left to right.
  const unsigned align = dc.SetTextAlign(platform::TA_RIGHT);
  for (const auto& l : legend) {
    const platform::Rect at = ClientRect(l.id);
    // The lift's subscript is drawn first, against the explaining text, and the letter then ends
    // at its left edge. Both use at.top - 5, so the level alone sets them apart in height.
    const platform::Point s = DrawEquationText(dc, kItalic, at.left - 2, at.top - 5, -1, l.lift, false);
    DrawEquationText(dc, *l.font, s.x, at.top - 5, 0, l.letter, false);
  }
  dc.SetTextAlign(align);
}

void ShowEquivThickness(const std::string& captureName, bool si, int material, const std::vector<double>& thickness,
                        QWidget* parent) {
  // The thicknesses stay in inches here; the si flag reaches the row texts and the unit heading
  // when the dialog initialises, so it must be set before DoModal.
  CEquivThicknessDialog dialog(parent);
  dialog.m_WindowName = captureName;
  dialog.m_bSI = si;
  dialog.m_nMaterial = material;
  dialog.m_Thickness = thickness;
  dialog.DoModal();
}
