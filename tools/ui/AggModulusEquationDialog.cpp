/*
 * Edits the inputs of the k1, k2 and k3 regressions and paints the equations beside them.
 * Everything is kept in m_Edit, a copy of the caller's data, while m_Shown, m_Property and m_K
 * hold what the controls show; UpdateData moves values between those arrays and the controls
 * through DoDataExchange. The leave handlers compare an entry before and after such a read, and
 * only a changed one is stored in m_Edit. OnCalculate computes from m_Edit, not from the shown
 * arrays, and the caller's struct is replaced only after OK.
 */
#include "tools/ui/AggModulusEquationDialog.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "platform/qt/DataExchange.h"
#include "tools/ui/EquationRuns.h"

namespace {

using Ids = dlg::AggModulusEquation;
using Run = EquationRun;
using Self = CAggModulusEquationDialog;

const LogFont& kNumbers = kEquationUpright;
const LogFont& kLetters = kEquationItalic;
// Runs in this font are written with Latin letters: the "q" and "t" of the first equation are its
// theta and tau.
const LogFont& kGreek = kEquationGreek;

// The position here is the index into m_Shown, into userCoefficients and into kIndex of
// PaintSymbols, so the orders must stay the same. Seven belong to k1, five to k2 and nine to k3;
// index 7 is therefore c20.
constexpr int kCoefIds[21] = {Ids::kC10, Ids::kC11, Ids::kC12, Ids::kC13, Ids::kC14, Ids::kC15, Ids::kC16,
                              Ids::kC20, Ids::kC21, Ids::kC22, Ids::kC23, Ids::kC24, Ids::kC30, Ids::kC31,
                              Ids::kC32, Ids::kC33, Ids::kC34, Ids::kC35, Ids::kC36, Ids::kC37, Ids::kC38};
// The position is the index into m_Edit.properties and the one handed to RefuseSourceProperty. The
// properties dialog passes its record in as these properties, so its slots 3 to 6 (optimum
// moisture, maximum density, moisture, dry density) must mean the same here.
constexpr int kPropertyIds[14] = {Ids::kFE, Ids::kST,  Ids::kAI, Ids::kWOpt, Ids::kGammaMax, Ids::kW,   Ids::kGammaD,
                                  Ids::kCU, Ids::kCC,  Ids::kP2, Ids::kP1,   Ids::kP10,      Ids::kP40, Ids::kP200};
constexpr int kResultIds[3] = {Ids::kK1, Ids::kK2, Ids::kK3};
// The positions of kGammaMax and kGammaD in kPropertyIds; they have to move with that table, or
// another property would be converted as a density.
constexpr bool IsDensity(int index) { return index == 4 || index == 6; }

}  // namespace

Self::CAggModulusEquationDialog(const AggregateEquationEdit& edit, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "", parent), m_Edit(edit) {
  // The units are the caller's and there is no control for them here; they decide only how
  // densities are shown and entered, since the stored ones stay in pcf.
  m_bSI = edit.si;
  m_WindowName = edit.captureName;
  OnClicked(Ids::kSourceLayrix, [this] { OnSource(); });
  OnClicked(Ids::kSourceUser, [this] { OnSource(); });
  // The index is captured by value because the handlers run long after the loop variable is gone.
  for (int i = 0; i < 21; ++i)
    OnNotify(kCoefIds[i], platform::Notification::KillFocus, [this, i] { OnCoefficientEdited(i); });
  for (int i = 0; i < 14; ++i)
    OnNotify(kPropertyIds[i], platform::Notification::KillFocus, [this, i] { OnPropertyEdited(i); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  OnClicked(Ids::kCalculate, [this] { OnCalculate(); });
}

// The option is determined before ShowCoefficients, which picks its set by m_Source. OnCalculate
// comes last because it begins by reading the controls, which must hold the prepared values by
// then.
bool Self::OnInitDialog() {
  PrepareAggregateEquation(m_Edit);
  m_Source = AggregateCoefficientSource(m_Edit);
  ShowCoefficients();
  ShowProperties();
  ToolDialog::OnInitDialog();
  OnCalculate();
  return true;
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  for (int i = 0; i < 21; ++i) dx.Text(kCoefIds[i], m_Shown[i]);
  dx.Radio(Ids::kSourceLayrix, m_Source);
  for (int i = 0; i < 14; ++i) dx.Text(kPropertyIds[i], m_Property[i]);
  // The k's and the material text are output only. A k can be blank, so it is text and is not read
  // back as a number.
  if (!dx.Saving()) {
    for (int k = 0; k < 3; ++k) dx.Text(kResultIds[k], m_K[k]);
    dx.Text(Ids::kMaterialText, m_MaterialText);
  }
}

// The edits show the set of the option; only the user's set can be edited.
void Self::ShowCoefficients() {
  const std::array<double, 21> shown = AggregateCoefficientsOf(m_Edit, m_Source);
  std::copy(shown.begin(), shown.end(), m_Shown);
  for (int id : kCoefIds) EnableControl(id, m_Source == 1);
}

// The stored properties, densities in kg/m3 (whole numbers) in SI.
void Self::ShowProperties() {
  for (int i = 0; i < 14; ++i) {
    const double v = m_Edit.properties[i];
    // Only the shown value is rounded, the stored one stays as it is: 130 pcf is 2082.4 kg/m3 and
    // is shown as 2082.
    m_Property[i] = IsDensity(i) && m_bSI ? RoundTo(false, PcfToKgPerM3(true, v), 0) : v;
  }
}

// The read puts the new option in m_Source, so the old one is saved first; a click on the option
// already set does nothing. The new set must be written to the controls before OnCalculate, whose
// own read would otherwise bring the old set back into m_Shown.
void Self::OnSource() {
  const int previous = m_Source;
  if (!UpdateData(true) || m_Source == previous) return;
  ShowCoefficients();
  UpdateData(false);
  OnCalculate();
}

// Stores one coefficient exactly as entered, without the rounding that properties get. With the
// Layrix set shown nothing is stored, so its values cannot end up among the user's. The k's are
// not recomputed here; they keep their values until Calculate or a change of the option.
void Self::OnCoefficientEdited(int index) {
  const double previous = m_Shown[index];
  if (!UpdateData(true) || m_Source != 1 || m_Shown[index] == previous) return;
  m_Edit.userCoefficients[index] = m_Shown[index];
}

// An entry is rounded to 4 significant digits; a density entered in kg/m3 is
// kept in pcf. A value the user left alone keeps its full precision. A
// negative entry is refused and the value before comes back.
void Self::OnPropertyEdited(int index) {
  // Taken before the read, which overwrites the whole array; the comparison and the way back after
  // a refusal both need it.
  const double previous = m_Property[index];
  if (!UpdateData(true) || m_Property[index] == previous) return;
  const std::string refusal = RefuseSourceProperty(index, m_Property[index]);
  if (!refusal.empty()) {
    m_Property[index] = previous;
    UpdateData(false);
    RefuseEdit(kPropertyIds[index], refusal);
    return;
  }
  // The entry is rounded in the units shown and again after the conversion. In SI, 2100 kg/m3
  // becomes 131.099 pcf and is stored as 131.1, which is shown as 2100 again.
  m_Property[index] = RoundTo(true, m_Property[index], 4);
  m_Edit.properties[index] =
      IsDensity(index) ? RoundTo(true, KgPerM3ToPcf(m_bSI, m_Property[index]), 4) : m_Property[index];
  UpdateData(false);
}

// Puts back the properties of the material class and leaves the coefficients alone. The read comes
// first because the later UpdateData(false) rewrites every exchanged control and would undo
// entries not yet read. The k's shown stay until the next Calculate.
void Self::OnRestoreDefaults() {
  if (!UpdateData(true)) return;
  DefaultAggregateProperties(m_Edit.materialClass, m_Edit.properties.data());
  ShowProperties();
  UpdateData(false);
}

// The k's of the set shown, or blanks and the reason.
void Self::OnCalculate() {
  if (!UpdateData(true)) return;
  // The option shown decides the set, so with "Layrix" chosen the k's come from the defaults even
  // when the user has coefficients of his own.
  const std::array<double, 21> used = AggregateCoefficientsOf(m_Edit, m_Source);
  const AggregateKResult r = ComputeAggregateKValues(used.data(), m_Edit.properties.data());
  // A failed computation blanks all three results, and they are written to the controls before the
  // message, so no k of an earlier run stands beside it.
  for (int k = 0; k < 3; ++k) m_K[k] = r.ok ? DoubleToText(true, r.k[k], 4, true, false) : std::string();
  UpdateData(false);
  if (!r.ok) Tell(r.message);
}

// The user's own coefficients go back as they are, whichever set is shown:
// "Layrix" only shows the defaults, it does not write them over the user's.
void Self::OnOK() {
  // A refused entry keeps the dialog open. DoDataExchange does not touch m_Edit, so what goes back
  // is what the handlers have stored there.
  if (!UpdateData(true)) return;
  EndDialog(cmd::kOk);
}

void Self::OnPaint(platform::DeviceContext& dc) {
  PaintEquation(dc);
  PaintSymbols(dc);
  PaintUnits(dc);
}

// Mr = k1 Pa (theta / Pa)^k2 (tau_oct / Pa + 1)^k3 and the three regressions.
void Self::PaintEquation(platform::DeviceContext& dc) {
  // The equations hang on the frame of one control, 32 units apart. In a run the third value is
  // the level: -1 is a subscript, 1 a superscript, none the base line. An exponent such as k2
  // therefore has both its "k" and its "2" at level 1.
  const platform::Rect source = ClientRect(Ids::kEquationSource);
  const int x0 = source.left + 10, y = source.top + 18;
  DrawRuns(dc, {x0, y},
           {{"M", &kLetters}, {"R", &kLetters, -1}, {" = ", &kNumbers}, {"k", &kLetters}, {"1", &kNumbers, -1},
            {"P", &kLetters}, {"a", &kLetters, -1}, {"(", &kNumbers}, {"q", &kGreek}, {" / ", &kNumbers},
            {"P", &kLetters}, {"a", &kLetters, -1}, {")", &kNumbers}, {"k", &kLetters, 1}, {"2", &kNumbers, 1},
            {"(", &kNumbers}, {"t", &kGreek}, {"oct", &kLetters, -1}, {" / ", &kNumbers}, {"P", &kLetters},
            {"a", &kLetters, -1}, {" + 1)", &kNumbers}, {"k", &kLetters, 1}, {"3", &kNumbers, 1}});
  // This regression gives the logarithm of k1, the next two give k2 and k3 directly: a sum of 3
  // here means a k1 of 1000.
  DrawRuns(dc, {x0, y + 32},
           {{"log", &kNumbers}, {"10", &kNumbers, -1}, {"k", &kLetters}, {"1", &kNumbers, -1}, {" = ", &kNumbers},
            {"c", &kLetters}, {"10", &kNumbers, -1}, {" + ", &kNumbers}, {"c", &kLetters}, {"11", &kNumbers, -1},
            {"FE", &kLetters}, {" + ", &kNumbers}, {"c", &kLetters}, {"12", &kNumbers, -1}, {"ST", &kLetters},
            {" + ", &kNumbers}, {"c", &kLetters}, {"13", &kNumbers, -1}, {"w", &kLetters}, {"opt", &kLetters, -1},
            {" + ", &kNumbers}, {"c", &kLetters}, {"14", &kNumbers, -1}, {"w / w", &kLetters}, {"opt", &kLetters, -1},
            {" + ", &kNumbers}, {"c", &kLetters}, {"15", &kNumbers, -1}, {"g", &kGreek}, {"2", &kNumbers, 1},
            {"max", &kLetters, -1}, {" / P", &kLetters}, {"40", &kNumbers, -1}, {" + ", &kNumbers},
            {"c", &kLetters}, {"16", &kNumbers, -1}, {"C", &kLetters}, {"C", &kLetters, -1}});
  DrawRuns(dc, {x0, y + 64},
           {{"k", &kLetters}, {"2", &kNumbers, -1}, {" = ", &kNumbers}, {"c", &kLetters}, {"20", &kNumbers, -1},
            {" + ", &kNumbers}, {"c", &kLetters}, {"21", &kNumbers, -1}, {"g", &kGreek}, {"d", &kLetters, -1},
            {" + ", &kNumbers}, {"c", &kLetters}, {"22", &kNumbers, -1}, {"g", &kGreek}, {"2", &kNumbers, 1},
            {"max", &kLetters, -1}, {" / P", &kLetters}, {"40", &kNumbers, -1}, {" + ", &kNumbers},
            {"c", &kLetters}, {"23", &kNumbers, -1}, {"P", &kLetters}, {"10", &kNumbers, -1}, {" + ", &kNumbers},
            {"c", &kLetters}, {"24", &kNumbers, -1}, {"P", &kLetters}, {"200", &kNumbers, -1}});
  DrawRuns(dc, {x0, y + 96},
           {{"k", &kLetters},     {"3", &kNumbers, -1},   {" = ", &kNumbers},     {"c", &kLetters},
            {"30", &kNumbers, -1}, {" + ", &kNumbers},    {"c", &kLetters},       {"31", &kNumbers, -1},
            {"FE", &kLetters},    {" + ", &kNumbers},     {"c", &kLetters},       {"32", &kNumbers, -1},
            {"AI", &kLetters},    {" + ", &kNumbers},     {"c", &kLetters},       {"33", &kNumbers, -1},
            {"g", &kGreek},       {"d", &kLetters, -1},   {" + ", &kNumbers},     {"c", &kLetters},
            {"34", &kNumbers, -1}, {"w / w", &kLetters},  {"opt", &kLetters, -1}, {" + ", &kNumbers},
            {"c", &kLetters},     {"35", &kNumbers, -1},  {"g", &kGreek},         {"2", &kNumbers, 1},
            {"max", &kLetters, -1}, {" / P", &kLetters},  {"40", &kNumbers, -1},  {" + ", &kNumbers},
            {"c", &kLetters},     {"36", &kNumbers, -1},  {"P", &kLetters},       {"200", &kNumbers, -1},
            {" / log", &kNumbers}, {"10", &kNumbers, -1}, {"C", &kLetters},       {"U", &kLetters, -1},
            {" + ", &kNumbers},   {"c", &kLetters},       {"37", &kNumbers, -1},  {"P", &kLetters},
            {"2\"", &kNumbers, -1}, {" + ", &kNumbers},   {"c", &kLetters},       {"38", &kNumbers, -1},
            {"P", &kLetters},     {"1\"", &kNumbers, -1}});
}

// Each property's, coefficient's and k's symbol, right-aligned left of its edit.
void Self::PaintSymbols(platform::DeviceContext& dc) {
  struct Symbol {
    int id;
    const char* letter;
    const char* index;
    const LogFont* font;
  };
  // Each row carries its control's id, so the order of this list is free; the coefficients are
  // appended below.
  std::vector<Symbol> symbols = {
      {Ids::kFE, "FE", "", &kLetters},     {Ids::kST, "ST", "", &kLetters},      {Ids::kAI, "AI", "", &kLetters},
      {Ids::kWOpt, "w", "opt", &kLetters}, {Ids::kGammaMax, "g", "max", &kGreek}, {Ids::kW, "w", "", &kLetters},
      {Ids::kGammaD, "g", "dry", &kGreek}, {Ids::kCU, "C", "U", &kLetters},      {Ids::kCC, "C", "C", &kLetters},
      {Ids::kP2, "P", "2\"", &kLetters},   {Ids::kP1, "P", "1\"", &kLetters},    {Ids::kP10, "P", "10", &kLetters},
      {Ids::kP40, "P", "40", &kLetters},   {Ids::kP200, "P", "200", &kLetters},  {Ids::kK1, "k", "1", &kLetters},
      {Ids::kK2, "k", "2", &kLetters},     {Ids::kK3, "k", "3", &kLetters}};
  // Must follow the order of kCoefIds, since both are read with the same index: entry 7 is "20"
  // and goes beside kC20.
  static const char* const kIndex[21] = {"10", "11", "12", "13", "14", "15", "16", "20", "21", "22", "23",
                                         "24", "30", "31", "32", "33", "34", "35", "36", "37", "38"};
  for (int i = 0; i < 21; ++i) symbols.push_back({kCoefIds[i], "c", kIndex[i], &kLetters});
  for (const Symbol& s : symbols) DrawSymbolLeftOf(dc, ClientRect(s.id), s.letter, *s.font, s.index);
}

// "(pcf)" or "(kg/m3)" after the two density captions.
void Self::PaintUnits(platform::DeviceContext& dc) {
  static const LogFont kUnit = MakeLogFont(8, 0, "MS Sans Serif", false, false);
  for (int id : {Ids::kMaxDensityCaption, Ids::kDryDensityCaption}) {
    const platform::Rect at = ClientRect(id);
    // The font has to be selected before the caption is measured, because GetTextExtent uses the
    // font in the device context.
    dc.SelectFont(CreatePointFont(dc, kUnit));
    const int x = at.left + dc.GetTextExtent(GetDlgItemText(id)).cx + 4;
    if (m_bSI) {
      // Each piece starts where the one before ended, so the raised 3 needs a call of its own
      // between "(kg/m" and the bracket.
      platform::Point p = DrawEquationText(dc, kUnit, x, at.top, 0, "(kg/m", false);
      p = DrawEquationText(dc, kUnit, p.x, at.top, 1, "3", false);
      DrawEquationText(dc, kUnit, p.x, at.top, 0, ")", false);
    } else {
      DrawEquationText(dc, kUnit, x, at.top, 0, "(pcf)", false);
    }
  }
}

int EditAggregateEquation(AggregateEquationEdit& edit, QWidget* parent) {
  CAggModulusEquationDialog dialog(edit, parent);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) edit = dialog.m_Edit;
  return result;
}
