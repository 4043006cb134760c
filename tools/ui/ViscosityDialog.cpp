/*
 * Lets the user take a binder's default viscosity values or enter their own, on a working copy
 * that goes back to the caller after OK. A click on a source radio runs OnViscositySource and then
 * ApplySource; a value edit that loses the focus runs OnValueEdited. Both change m_Edit first and
 * then rewrite the controls from it. UpdateData runs DoDataExchange in either direction, true
 * reading the controls and false writing them. OnPaint draws the equation, units and edit labels
 * to suit m_bSI.
 */
#include "tools/ui/ViscosityDialog.h"

#include "app/EquationText.h"
#include "platform/qt/DataExchange.h"
#include "tools/ui/EquationRuns.h"

namespace {

using Ids = dlg::Viscosity;

const LogFont kUnits = MakeLogFont(11.5, 0, "MS Sans Serif", false, false);

}  // namespace

CViscosityDialog::CViscosityDialog(const ViscosityEdit& edit, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_Visc", parent), m_Edit(edit) {
  m_bSI = edit.si;
  m_KvLabel = KinematicViscosityLabel(edit.si);
  // Both radios share one handler, since the exchange reads which of them is set.
  OnClicked(Ids::kDefaultValues, [this] { OnViscositySource(); });
  OnClicked(Ids::kUserDefined, [this] { OnViscositySource(); });
  OnNotify(Ids::kA, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kA, ViscosityValue::A); });
  OnNotify(Ids::kVTS, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kVTS, ViscosityValue::VTS); });
  OnNotify(Ids::kKV, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kKV, ViscosityValue::KV); });
  OnNotify(Ids::kBinderName, platform::Notification::KillFocus, [this] { OnNameEdited(); });
  KeepTypedText(Ids::kBinderName);
}

bool CViscosityDialog::OnInitDialog() {
  ToolDialog::OnInitDialog();
  // The same step as after a click on a radio, so the edits open enabled or greyed to match the
  // stored source.
  ApplySource();
  return true;
}

void CViscosityDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kA, m_Edit.a);
  dx.Text(Ids::kVTS, m_Edit.vts);
  dx.Text(Ids::kKV, m_Edit.kv);
  dx.Text(Ids::kKvLabel, m_KvLabel);
  dx.Text(Ids::kBinderName, m_Edit.binderName);
  dx.Radio(Ids::kDefaultValues, m_Edit.source);
}

void CViscosityDialog::ApplySource() {
  // The copy is brought in line with the source before UpdateData(false) shows it; in the other
  // order the edits would still hold the previous source's values.
  ApplyViscositySource(m_Edit);
  const bool user = m_Edit.source == kViscosityUser;
  for (int id : {Ids::kBinderName, Ids::kA, Ids::kVTS, Ids::kKV}) EnableControl(id, user);
  UpdateData(false);
}

void CViscosityDialog::OnViscositySource() {
  // Brings the clicked radio into m_Edit.source before ApplySource reads it. If the exchange
  // refuses an entry, ApplySource is skipped, as it would write over the refused text.
  if (!UpdateData(true)) return;
  ApplySource();
}

// Parses the text before touching the copy, so an entry that is no number does not reach
// EditViscosityValue. The controls are rewritten when that call returns true.
void CViscosityDialog::OnValueEdited(int id, ViscosityValue which) {
  double typed = 0;
  if (!platform::ParseDoubleText(GetDlgItemText(id), typed)) {
    UpdateData(true);  // the exchange's own prompt, and the focus back
    return;
  }
  if (EditViscosityValue(m_Edit, which, typed)) UpdateData(false);
}

// DoDataExchange carries binderName but not userName, so the typed name is stored in both here.
void CViscosityDialog::OnNameEdited() { m_Edit.userName = m_Edit.binderName = GetDlgItemText(Ids::kBinderName); }

void CViscosityDialog::OnPaint(platform::DeviceContext& dc) {
  // The relationship across the top, then what eta and T stand for.
  platform::Point p = DrawRuns(dc, {12, 10},
                               {{"log", &kEquationUpright}, {"10", &kEquationUpright, -1}, {"(log", &kEquationUpright},
                                {"10", &kEquationUpright, -1}, {"h", &kEquationGreek}, {") = ", &kEquationUpright},
                                {"A", &kEquationItalic}, {" + ", &kEquationUpright}, {"VTS", &kEquationItalic},
                                {" log", &kEquationUpright}, {"10", &kEquationUpright, -1}, {"T", &kEquationItalic}});

  const bool si = m_bSI;
  p = DrawEquationText(dc, kEquationGreek, 30, 44, 0, "h", false);
  // The equation takes eta in cP and T in degrees Rankine in either unit system, so the SI text
  // spells out the conversion: 1 Pa·s is 10^3 cP, and 300 K is 1.8 x 300 = 540 °R.
  if (si) {
    p = DrawEquationText(dc, kUnits, p.x, 48, 0, " = 10", false);
    p = DrawEquationText(dc, kUnits, p.x, 48, 1, "3", false);
    p = DrawEquationText(dc, kUnits, p.x, 48, 0, "\u00D7", false);
    DrawEquationText(dc, kUnits, p.x, 48, 0, "Dynamic Viscosity (Pa\u00B7s)", false);
  } else {
    DrawEquationText(dc, kUnits, p.x, 48, 0, " = Dynamic Viscosity (cP)", false);
  }
  p = DrawEquationText(dc, kEquationItalic, 30, 70, 0, "T", true);
  if (si) {
    p = DrawEquationText(dc, kUnits, p.x, 74, 0, " = 1.8 \u00D7", false);
    DrawEquationText(dc, kUnits, p.x, 74, 0, "Temperature (K)", false);
  } else {
    DrawEquationText(dc, kUnits, p.x, 74, 0, " = Temperature (\u00B0R)", false);
  }

  // The unit beside the KV edit; the labels right-aligned before the edits.
  const platform::Rect kv = ClientRect(Ids::kKV);
  if (si) {
    p = DrawEquationText(dc, kUnits, kv.right + 6, kv.top, 0, "mm", false);
    p = DrawEquationText(dc, kUnits, p.x, kv.top, 1, "2", false);
    DrawEquationText(dc, kUnits, p.x, kv.top, 0, "/s", false);
  } else {
    DrawEquationText(dc, kUnits, kv.right + 6, kv.top, 0, "cSt", false);
  }
  // Right-aligned text ends at the x given, so each label is drawn from its last piece to its
  // first: " (intercept)" against the edit, then "A" ending where that begins. The previous
  // alignment is put back at the end.
  const unsigned align = dc.SetTextAlign(platform::TA_RIGHT);
  const platform::Rect name = ClientRect(Ids::kBinderName);
  DrawEquationText(dc, kUnits, name.left - 4, name.top, 0, "Binder Grade: ", false);
  const platform::Rect a = ClientRect(Ids::kA);
  p = DrawEquationText(dc, kUnits, a.left - 4, a.top, 0, " (intercept)", false);
  DrawEquationText(dc, kEquationItalic, p.x, a.top - 3, 0, "A", false);
  const platform::Rect vts = ClientRect(Ids::kVTS);
  p = DrawEquationText(dc, kUnits, vts.left - 4, vts.top, 0, " (slope)", false);
  DrawEquationText(dc, kEquationItalic, p.x, vts.top - 3, 0, "VTS", false);
  dc.SetTextAlign(align);
}

int EditViscosity(ViscosityEdit& edit, const std::string& captureName, QWidget* parent) {
  CViscosityDialog dialog(edit, parent);
  dialog.m_WindowName = captureName;
  const int result = dialog.DoModal();
  // Any other result leaves the caller's edit untouched.
  if (result == cmd::kOk) edit = dialog.m_Edit;
  return result;
}
