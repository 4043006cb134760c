/*
 * Edits the dynamic modulus equation of one lift: its mix volumetrics, its coefficients and the
 * version of the equation in use. All work happens on m_Edit, a copy that EditMixModulus hands
 * back after OK. The coefficients on show are a further copy of the selected version's set, and
 * what is typed there goes into the user set. Handlers read the controls, change m_Edit and call
 * Refresh. The formulas and symbols are painted as runs of text placed relative to controls of the
 * template.
 */
#include "tools/ui/HMAModulusDialog.h"

#include "app/EquationText.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "platform/qt/DataExchange.h"
#include "tools/ui/CrackedHMAFactorDialog.h"
#include "tools/ui/EquationRuns.h"
#include "tools/ui/ViscosityDialog.h"

namespace {

using Ids = dlg::HmaModulus;
using Run = EquationRun;

const LogFont& kNumbers = kEquationUpright;
const LogFont& kLetters = kEquationItalic;
// In this font the letter h draws as eta and m as mu, which is why the formulas below pass plain
// Latin letters.
const LogFont& kGreek = kEquationGreek;
const LogFont kWords = MakeLogFont(11.25, 0, "MS Sans Serif", false, false);

// Inputs 0..10 with their edits, in MixModulusInputs order.
constexpr int kInputIds[11] = {Ids::kR34, Ids::kR38, Ids::kR4,  Ids::kP200,  Ids::kPb,       Ids::kVa,
                               Ids::kPba, Ids::kGb,  Ids::kGsb, Ids::kVbeff, Ids::kFrequency};
// The inputs the user may type; the other six are shown only. kEditableDecimals runs parallel, so
// the two change together. Binder content must stay first, because OnOK takes its decimals from
// entry 0.
constexpr int kEditable[] = {kMixPb, kMixVa, kMixPba, kMixGb, kMixGsb};
constexpr int kEditableDecimals[] = {2, 2, 2, 3, 3};
// The position is the coefficient's index in a version's set and in m_Shown, so the ids must stay
// in the order a0 to a13.
constexpr int kCoefIds[14] = {Ids::kA0, Ids::kA1, Ids::kA2,  Ids::kA3,  Ids::kA4,  Ids::kA5,  Ids::kA6,
                              Ids::kA7, Ids::kA8, Ids::kA9,  Ids::kA10, Ids::kA11, Ids::kA12, Ids::kA13};

}  // namespace

// The dialog works on its own copy of the edit. The handlers capture the input's index and
// decimals by value, since both are gone once the loop ends.
CHMAModulusDialog::CHMAModulusDialog(const MixModulusEdit& edit, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_HMADetails", parent), m_Edit(edit) {
  m_bSI = edit.si;
  m_WindowName = edit.captureName;
  for (int v : {Ids::kV1995, Ids::kV2004, Ids::kVUser}) OnClicked(v, [this] { OnVersion(); });
  for (int i = 0; i < 5; ++i) {
    const int input = kEditable[i], places = kEditableDecimals[i];
    OnNotify(kInputIds[input], platform::Notification::KillFocus, [this, input, places] { OnVolumetricEdited(input, places); });
  }
  OnNotify(Ids::kBottomVa, platform::Notification::KillFocus, [this] { OnBottomVaEdited(); });
  for (int k = 0; k < 14; ++k) OnNotify(kCoefIds[k], platform::Notification::KillFocus, [this, k] { OnCoefficientEdited(k); });
  OnNotify(Ids::kB0, platform::Notification::KillFocus, [this] { OnPoissonEdited(0); });
  OnNotify(Ids::kB1, platform::Notification::KillFocus, [this] { OnPoissonEdited(1); });
  OnClicked(Ids::kViscosityEquation, [this] { OnViscosityEquation(); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  OnClicked(Ids::kCrackedFactor, [this] { ShowCrackedHMAFactor(m_WindowName, this); });
}

bool CHMAModulusDialog::OnInitDialog() {
  m_LayerText = "Layer " + IntToText(false, m_Edit.layerNumber, 1);
  m_LiftText = "Lift " + IntToText(false, m_Edit.liftNumber, 1);
  const std::string unit = m_bSI ? " mm" : "";
  const int sieves[4] = {5, 8, 11, 21};
  for (int s = 0; s < 4; ++s)
    m_SieveLabel[s] = std::string(s < 3 ? "Cumulative percent retained on the " : "Percent passing the ") +
                      SieveName(m_bSI, sieves[s]) + unit + " sieve";
  // The order matters: EnableCoefficientEdits below hides these three again for an old HMA layer,
  // and being later it wins.
  for (int id : {Ids::kBottomVaLabel, Ids::kBottomVaNote, Ids::kBottomVa}) ShowControl(id, m_Edit.lastHmaLayer != -1);
  ShowControl(Ids::kLiftLabel, m_Edit.severalLifts);
  // Comes before the notice, the version test and the first display, so that all of them read the
  // prepared values.
  PrepareMixModulusEdit(m_Edit);
  if (const std::string notice = MixUnitsNotice(m_Edit); !notice.empty()) Tell(notice);
  EnableCoefficientEdits(m_Edit.version == kMixUser);
  // Fills m_Shown from the version's set. Refresh writes m_Shown to the edits but does not load
  // it, so without this call they would not show the set.
  ShowVersionSet();
  ToolDialog::OnInitDialog();
  Refresh();
  return true;
}

// The volumetrics are exchanged with m_Edit.inputs directly, so a read puts typed values there
// before any check. The coefficients go through m_Shown and reach m_Edit in their own handlers.
void CHMAModulusDialog::DoDataExchange(platform::DataExchange& dx) {
  if (!dx.Saving()) {
    // Shown only: the gradation, the derived and the fixed values.
    dx.Text(Ids::kLayerLabel, m_LayerText);
    dx.Text(Ids::kLiftLabel, m_LiftText);
    const int labels[4] = {Ids::kRetainedLabel34, Ids::kRetainedLabel38, Ids::kRetainedLabel4, Ids::kPassingLabel200};
    for (int s = 0; s < 4; ++s) dx.Text(labels[s], m_SieveLabel[s]);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (int input : {0, 1, 2, 3, int(kMixVbeff), int(kMixFreq)}) dx.Text(kInputIds[input], m_Edit.inputs[input]);
  }
  for (int input : kEditable) dx.Text(kInputIds[input], m_Edit.inputs[input]);
  dx.Text(Ids::kBottomVa, m_Edit.bottomVa);
  for (int k = 0; k < 14; ++k) dx.Text(kCoefIds[k], m_Shown[k]);
  dx.Text(Ids::kB0, m_ShownPoisson[0]);
  dx.Text(Ids::kB1, m_ShownPoisson[1]);
  dx.Radio(Ids::kV1995, m_VersionRadio);
}

// Shows the members; a Vbeff the volumetrics cannot give is left blank.
void CHMAModulusDialog::Refresh() {
  // The radio is set from m_Edit.version, so a refresh also undoes a selection that was not taken.
  m_VersionRadio = m_Edit.version;
  UpdateData(false);
  // Must follow UpdateData(false), which would write the number over the blank. The blank does no
  // harm on the next read, because Vbeff is written out but not read back.
  if (!VolumetricsProblem(m_Edit.inputs[kMixPb], m_Edit.inputs[kMixVa], m_Edit.inputs[kMixPba],
                          m_Edit.inputs[kMixGb], m_Edit.inputs[kMixGsb])
           .empty())
    SetDlgItemText(Ids::kVbeff, "");
}

// Also decides what is visible: the version radios appear in research mode, and an old HMA layer
// swaps the bottom Va controls for the cracked factor button. Called at opening and at a change of
// version.
void CHMAModulusDialog::EnableCoefficientEdits(bool enable) {
  for (int id : kCoefIds) EnableControl(id, enable);
  EnableControl(Ids::kB0, enable);
  EnableControl(Ids::kB1, enable);
  for (int id : {Ids::kV1995, Ids::kV2004, Ids::kVUser}) ShowControl(id, m_Edit.research);
  if (m_Edit.oldHma) {
    for (int id : {Ids::kBottomVaLabel, Ids::kBottomVaNote, Ids::kBottomVa}) ShowControl(id, false);
    ShowControl(Ids::kCrackedFactor, true);
  }
}

void CHMAModulusDialog::ShowVersionSet() {
  // The clamp keeps the index inside the three sets: a version of 5 would show set 2, a negative
  // one set 0. The version itself is left as it is.
  const int v = std::clamp(m_Edit.version, 0, 2);
  std::copy(m_Edit.sets[v], m_Edit.sets[v] + 14, m_Shown);
  std::copy(m_Edit.poisson[v], m_Edit.poisson[v] + 2, m_ShownPoisson);
}

void CHMAModulusDialog::OnVolumetricEdited(int input, int decimals) {
  if (!UpdateData(true)) return;
  // The typed value is already in m_Edit.inputs when it is passed. Refresh runs before the
  // message, so the edit shows what was kept when the focus returns to it.
  const std::string message = TakeMixVolumetric(m_Edit, input, m_Edit.inputs[input], decimals);
  Refresh();
  if (message.empty()) return;
  Tell(message);
  FocusControl(kInputIds[input]);
}

void CHMAModulusDialog::OnBottomVaEdited() {
  if (!UpdateData(true)) return;
  m_Edit.bottomVa = RoundTo(false, m_Edit.bottomVa, 2);
  // The derived volumetrics are brought up to date after the rounding, so that they rest on the
  // value the edit will show.
  UpdateMixVolumetrics(m_Edit);
  Refresh();
}

void CHMAModulusDialog::OnCoefficientEdited(int index) {
  if (!UpdateData(true)) return;
  // The user set gets the value as typed and the display a rounded one: 0.12345678 is stored in
  // full and shown as 0.123457. Writing to kMixUser is right for any coefficient typed, since the
  // edits are enabled for that version alone.
  m_Edit.sets[kMixUser][index] = m_Shown[index];
  m_Shown[index] = RoundTo(false, m_Shown[index], 6);
  Refresh();
}

void CHMAModulusDialog::OnPoissonEdited(int index) {
  if (!UpdateData(true)) return;
  // Here the same rounded number goes to the user set and to the display, unlike the coefficients
  // above.
  m_ShownPoisson[index] = m_Edit.poisson[kMixUser][index] = RoundTo(true, m_ShownPoisson[index], 5);
  Refresh();
}

void CHMAModulusDialog::OnVersion() {
  // A radio value below zero means that no version is selected. A click on the current version
  // stops here too, so the set is not loaded again.
  if (!UpdateData(true) || m_VersionRadio < 0 || m_VersionRadio == m_Edit.version) return;
  SelectMixVersion(m_Edit, m_VersionRadio);
  EnableCoefficientEdits(m_Edit.version == kMixUser);
  // Must come between the selection and Refresh: loaded earlier it would copy the old version's
  // set, later the edits would still show it.
  ShowVersionSet();
  Refresh();
  if (const std::string notice = MixUnitsNotice(m_Edit); !notice.empty()) Tell(notice);
}

void CHMAModulusDialog::OnViscosityEquation() {
  // The viscosity dialog works on a separate copy, and m_Edit changes only if it ends with OK.
  ViscosityEdit v = ViscosityEditOfMix(m_Edit);
  if (EditViscosity(v, m_WindowName, this) != cmd::kOk) return;
  TakeMixViscosity(m_Edit, v);
  Refresh();
}

void CHMAModulusDialog::OnRestoreDefaults() {
  RestoreMixDefaults(m_Edit);
  Refresh();
}

void CHMAModulusDialog::OnOK() {
  if (!UpdateData(true)) return;
  // OK by Enter leaves no edit: a binder content typed out of range is held
  // here as well, and the dialog stays open on it.
  if (!CheckHmaEntry(m_Edit.inputs[kMixPb], HmaEntry::BinderContent, m_bSI).message.empty()) {
    // Runs the edit's own handler again, so its message and the return of the focus are the same
    // as on leaving the edit.
    OnVolumetricEdited(kMixPb, kEditableDecimals[0]);
    return;
  }
  // A problem with the values taken together is reported here and keeps the dialog open, with all
  // entries as they were.
  if (const std::string problem = MixModulusEditProblem(m_Edit); !problem.empty()) {
    Warn(problem);
    return;
  }
  EndDialog(cmd::kOk);
}

void CHMAModulusDialog::OnPaint(platform::DeviceContext& dc) {
  PaintModulusEquation(dc);
  PaintPoissonEquation(dc);
  PaintDefinitions(dc);
  PaintSymbols(dc);
}

// log10 E = a0 + a1 p200 + a2 p200^2 + a3 p4 + a4 Va + a5 Vbeff / (Vbeff + Va)
//           + (a6 + a7 p4 + a8 p3/8 + a9 p3/8^2 + a10 p3/4) / (1 + e^(a11 + a12 log10 f + a13 log10 eta))
void CHMAModulusDialog::PaintModulusEquation(platform::DeviceContext& dc) {
  const platform::Rect subtitle = ClientRect(Ids::kSubtitle);
  const int x0 = subtitle.left + 10, y = subtitle.top + 30;
  // A run's third value lowers or raises it: -1 for an index, 1 for an exponent. DrawRuns returns
  // where the text ended, and the next part of the formula starts from that x.
  platform::Point p = DrawRuns(dc, {x0, y},
                               {{"log", &kNumbers}, {"10", &kNumbers, -1}, {"E", &kLetters}, {" = ", &kNumbers},
                                {"a", &kLetters}, {"0", &kNumbers, -1}, {" + ", &kNumbers}, {"a", &kLetters},
                                {"1", &kNumbers, -1}, {"p", &kLetters}, {"200", &kNumbers, -1}, {" + ", &kNumbers},
                                {"a", &kLetters}, {"2", &kNumbers, -1}, {"p", &kLetters}, {"200", &kNumbers, -1},
                                {"2", &kNumbers, 1}, {" + ", &kNumbers}, {"a", &kLetters}, {"3", &kNumbers, -1},
                                {"p", &kLetters}, {"4", &kNumbers, -1}, {" + ", &kNumbers}, {"a", &kLetters},
                                {"4", &kNumbers, -1}, {"V", &kLetters}, {"a", &kLetters, -1}, {" + ", &kNumbers},
                                {"a", &kLetters}, {"5", &kNumbers, -1}});
  // Vbeff over (Vbeff + Va).
  const std::initializer_list<Run> below = {
      {"V", &kLetters}, {"beff", &kLetters, -1}, {" + ", &kNumbers}, {"V", &kLetters}, {"a", &kLetters, -1}};
  // The shorter numerator is moved right by half the difference in width: with 30 pixels over 60
  // it starts 15 pixels in.
  const int fx = p.x + 2, barY = y + 10;
  DrawRuns(dc, {fx + (RunsWidth(dc, below) - RunsWidth(dc, {{"V", &kLetters}, {"beff", &kLetters, -1}})) / 2, barY - 20},
           {{"V", &kLetters}, {"beff", &kLetters, -1}});
  // The bar is drawn after this because its right end is the end of the denominator's text.
  const platform::Point end = DrawRuns(dc, {fx, barY + 1}, below);
  dc.MoveTo({fx, barY});
  dc.LineTo({end.x, barY});

  // The sigmoid on the second line.
  const int y2 = y + 62;
  p = DrawRuns(dc, {x0 + 40, y2}, {{"+ ", &kNumbers}});
  const std::initializer_list<Run> numerator = {
      {"a", &kLetters},      {"6", &kNumbers, -1},  {" + ", &kNumbers},    {"a", &kLetters},  {"7", &kNumbers, -1},
      {"p", &kLetters},      {"4", &kNumbers, -1},  {" + ", &kNumbers},    {"a", &kLetters},  {"8", &kNumbers, -1},
      {"p", &kLetters},      {"3/8", &kNumbers, -1}, {" + ", &kNumbers},   {"a", &kLetters},  {"9", &kNumbers, -1},
      {"p", &kLetters},      {"3/8", &kNumbers, -1}, {"2", &kNumbers, 1},  {" + ", &kNumbers}, {"a", &kLetters},
      {"10", &kNumbers, -1}, {"p", &kLetters},       {"3/4", &kNumbers, -1}};
  const std::initializer_list<Run> exponent = {
      {"(a", &kLetters},  {"11", &kNumbers, -1}, {" + ", &kNumbers},    {"a", &kLetters},  {"12", &kNumbers, -1},
      {" log", &kNumbers}, {"10", &kNumbers, -1}, {"f", &kLetters},     {" + ", &kNumbers}, {"a", &kLetters},
      {"13", &kNumbers, -1}, {" log", &kNumbers}, {"10", &kNumbers, -1}, {"h", &kGreek},    {")", &kNumbers}};
  // Both parts are measured before anything is drawn, since each is centred on the wider one. With
  // widths of 300 and 200, the bar is 300 long, the numerator starts at its left end and the
  // denominator 50 pixels in.
  const int numeratorWidth = RunsWidth(dc, numerator);
  // The base and its exponent are drawn at different heights, in two calls, so their widths are
  // measured apart and added.
  const int denominatorWidth = RunsWidth(dc, {{"1 + e", &kNumbers}}) + RunsWidth(dc, exponent);
  const int width = std::max(numeratorWidth, denominatorWidth);
  const int sx = p.x + 2, bar2 = y2 + 10;
  DrawRuns(dc, {sx + (width - numeratorWidth) / 2, bar2 - 21}, numerator);
  const int dx = sx + (width - denominatorWidth) / 2;
  const platform::Point e = DrawRuns(dc, {dx, bar2 + 14}, {{"1 + e", &kNumbers}});
  DrawRuns(dc, {e.x, bar2 + 6}, exponent);  // the exponent 8 pixels above the e's line
  dc.MoveTo({sx, bar2});
  dc.LineTo({sx + width, bar2});
}

// mu = 0.15 + 0.35 / (1 + e^(b0 + b1 E))
void CHMAModulusDialog::PaintPoissonEquation(platform::DeviceContext& dc) {
  // The equation's top (the numerator's) 20 pixels below the group's corner,
  // so that the numerator stays clear of the group's frame; its main line
  // 11 pixels lower.
  const platform::Rect group = ClientRect(Ids::kPoissonGroup);
  const int x0 = group.left + 10, y = group.top + 20 + 11;
  const platform::Point p = DrawRuns(dc, {x0, y}, {{"m", &kGreek}, {" = 0.15 + ", &kNumbers}});
  const std::initializer_list<Run> exponent = {
      {"(b", &kLetters}, {"0", &kNumbers, -1}, {" + ", &kNumbers}, {"b", &kLetters}, {"1", &kNumbers, -1},
      {"E", &kLetters},  {")", &kNumbers}};
  // The bar takes the denominator's width without comparing the two, because 0.35 is plainly the
  // shorter text.
  const int denominatorWidth = RunsWidth(dc, {{"1 + e", &kNumbers}}) + RunsWidth(dc, exponent);
  const int numeratorWidth = RunsWidth(dc, {{"0.35", &kNumbers}});
  const int sx = p.x + 2, bar = y + 10;
  DrawRuns(dc, {sx + (denominatorWidth - numeratorWidth) / 2, bar - 21}, {{"0.35", &kNumbers}});
  const platform::Point e = DrawRuns(dc, {sx, bar + 14}, {{"1 + e", &kNumbers}});
  DrawRuns(dc, {e.x, bar + 6}, exponent);
  dc.MoveTo({sx, bar});
  dc.LineTo({sx + denominatorWidth, bar});
}

void CHMAModulusDialog::PaintDefinitions(platform::DeviceContext& dc) {
  const platform::Rect e = ClientRect(Ids::kModulusDefinition);
  platform::Point p = DrawRuns(dc, {e.left, e.top - 4}, {{"E", &kLetters}});
  if (m_bSI) {
    // The equation works in psi, so in SI the definition carries the factor from kPa: 7000 kPa
    // times 0.145 is about 1015 psi. The text made by DoubleToText is a temporary; it lives until
    // the end of this statement, long enough for the drawing.
    p = DrawRuns(dc, {p.x, e.top},
                 {{" = ", &kWords}, {DoubleToText(true, 1.450377, 4, false, false).c_str(), &kWords},
                  {"\u00D710", &kWords}, {"-1", &kWords, 1}, {"\u00D7", &kWords}, {"Dynamic Modulus (kPa)", &kWords}});
  } else {
    DrawRuns(dc, {p.x, e.top}, {{" = Dynamic Modulus (psi)", &kWords}});
  }
  const platform::Rect v = ClientRect(Ids::kViscosityDefinition);
  p = DrawRuns(dc, {v.left, v.top - 4}, {{"h", &kGreek}});
  // The two powers of ten describe the same eta, since 1 Pa·s is 1000 cP: 1000 Pa·s times 10^-5
  // and 1,000,000 cP times 10^-8 both give 0.01.
  DrawRuns(dc, {p.x, v.top},
           {{" = 10", &kWords}, {m_bSI ? "-5" : "-8", &kWords, 1}, {"\u00D7", &kWords},
            {m_bSI ? "Dynamic Viscosity (Pa\u00B7s)" : "Dynamic Viscosity (cP)", &kWords}});
}

// Each input's and coefficient's symbol, right-aligned just left of its edit.
void CHMAModulusDialog::PaintSymbols(platform::DeviceContext& dc) {
  // Keeps bare pointers, so the texts must outlive the list; string literals do.
  struct Symbol {
    int id;
    const char* letter;
    const char* index;
  };
  std::vector<Symbol> symbols = {{Ids::kPb, "P", "b"},     {Ids::kVa, "V", "a"},       {Ids::kPba, "P", "ba"},
                                 {Ids::kGb, "G", "b"},     {Ids::kGsb, "G", "sb"},     {Ids::kFrequency, "f", ""},
                                 {Ids::kVbeff, "V", "beff"}, {Ids::kR34, "p", "3/4"},  {Ids::kR38, "p", "3/8"},
                                 {Ids::kR4, "p", "4"},     {Ids::kP200, "p", "200"},   {Ids::kB0, "b", "0"},
                                 {Ids::kB1, "b", "1"}};
  static const char* const kDigits[14] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  // The coefficients' symbols are added by index, in step with kCoefIds, so that each edit gets
  // its own number.
  for (int k = 0; k < 14; ++k) symbols.push_back({kCoefIds[k], "a", kDigits[k]});
  // The symbols are painted and do not vanish with their edits, so an edit that is absent or
  // hidden is skipped here.
  for (const Symbol& s : symbols)
    if (GetDlgItem(s.id) && !GetDlgItem(s.id)->isHidden()) DrawSymbolLeftOf(dc, ClientRect(s.id), s.letter, kLetters, s.index);
}

// The caller's edit is both input and result. It is overwritten on OK alone, so after any other
// result it still holds what was passed in.
int EditMixModulus(MixModulusEdit& edit, QWidget* parent) {
  CHMAModulusDialog dialog(edit, parent);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) edit = dialog.m_Edit;
  return result;
}
