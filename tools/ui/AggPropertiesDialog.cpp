/*
 * Edits an aggregate's gradation, densities, moistures and ksat on m_Edit, a working copy. Its
 * record keeps densities in pcf, while the members bound to those edits hold rounded values in the
 * units shown. Leaving an edit reads the controls and, after a change, runs a store method that
 * converts the value back. Recompute goes the other way, from m_Edit to the sieve lists and shown
 * values, and ends in Refresh, which updates the controls and the chart. The SWCC and modulus
 * dialogs work on copies that are taken over on OK.
 */
#include "tools/ui/AggPropertiesDialog.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/EquationText.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "platform/qt/DataExchange.h"
#include "tools/AggregateCharts.h"
#include "tools/ui/AggModulusEquationDialog.h"
#include "tools/ui/SWCCDialog.h"

namespace {

using Ids = dlg::AggProperties;
using Self = CAggPropertiesDialog;

constexpr int kSieveIds[kGradationRows] = {Ids::kSieve0,  Ids::kSieve1,  Ids::kSieve2,  Ids::kSieve3,  Ids::kSieve4,
                                           Ids::kSieve5,  Ids::kSieve6,  Ids::kSieve7,  Ids::kSieve8,  Ids::kSieve9,
                                           Ids::kSieve10, Ids::kSieve11, Ids::kSieve12, Ids::kSieve13};
// Row r of this table belongs to row r of kSieveIds and of the gradation, so the tables must keep
// the same order.
constexpr int kPercentIds[kGradationRows] = {
    Ids::kPercent0, Ids::kPercent1, Ids::kPercent2,  Ids::kPercent3,  Ids::kPercent4,  Ids::kPercent5,  Ids::kPercent6,
    Ids::kPercent7, Ids::kPercent8, Ids::kPercent9, Ids::kPercent10, Ids::kPercent11, Ids::kPercent12, Ids::kPercent13};
// Shown at the Advanced level only.
constexpr int kMoistureIds[] = {Ids::kViewGroup, Ids::kViewGradation, Ids::kViewSwcc, Ids::kSwccDetails,
                                Ids::kGsbLabel,  Ids::kGsb,           Ids::kKsatLabel, Ids::kKsat,
                                Ids::kKsatUnit,  Ids::kFitGroup,      Ids::kAlphaLabel, Ids::kAlpha,
                                Ids::kNLabel,    Ids::kN};

}  // namespace

Self::CAggPropertiesDialog(const AggregateEdit& edit, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_Grad", parent), m_Edit(edit) {
  m_WindowName = edit.captureName;
  for (int r = 0; r < kGradationRows; ++r) {
    OnNotify(kSieveIds[r], platform::Notification::SelChange, [this, r] { OnSieveChosen(r); });
    OnNotify(kPercentIds[r], platform::Notification::KillFocus, [this] { OnPercentEdited(); });
  }
  OnNotify(Ids::kGsb, platform::Notification::KillFocus, [this] { OnValueEdited(m_Edit.gsb, &Self::StoreGsb); });
  OnNotify(Ids::kDryDensity, platform::Notification::KillFocus,
           [this] { OnValueEdited(m_DryDensity, &Self::StoreDryDensity); });
  OnNotify(Ids::kMaxDryDensity, platform::Notification::KillFocus,
           [this] { OnValueEdited(m_MaxDryDensity, &Self::StoreMaxDryDensity); });
  OnNotify(Ids::kMoisture, platform::Notification::KillFocus, [this] { OnValueEdited(m_Moisture, &Self::StoreMoisture); });
  OnNotify(Ids::kOptimumMoisture, platform::Notification::KillFocus,
           [this] { OnValueEdited(m_OptimumMoisture, &Self::StoreOptimumMoisture); });
  OnNotify(Ids::kKsat, platform::Notification::KillFocus, [this] { OnValueEdited(m_Ksat, &Self::StoreKsat); });
  for (int id : {Ids::kViewGradation, Ids::kViewSwcc})
    OnClicked(id, [this] {
      // This read brings the chosen view into m_View, which the repaint after Refresh looks at.
      UpdateData(true);
      Refresh();
    });
  for (int id : {Ids::kEnglish, Ids::kSI}) OnClicked(id, [this] { OnUnits(); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  OnClicked(Ids::kSwccDetails, [this] { OnSwccDetails(); });
  OnClicked(Ids::kModulusDetails, [this] { OnModulusDetails(); });
}

bool Self::OnInitDialog() {
  // A first element of exactly 0 is taken to mean that the table was never filled; the same test
  // serves the record below.
  if (m_Edit.coefficients[0] == 0.0) DefaultAggregateModulusCoefficients(m_Edit.coefficients.data());
  if (m_Edit.record[0] == 0.0) DefaultAggregateProperties(m_Edit.combinedClass, m_Edit.record.data());
  for (int id : kMoistureIds) ShowControl(id, Advanced());
  // The view buttons are hidden below the Advanced level, so the view must be the gradation there.
  if (!Advanced()) m_View = 0;
  ToolDialog::OnInitDialog();
  Recompute();
  return true;
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  if (!dx.Saving()) {
    dx.Text(Ids::kMaterialCaption, m_Edit.materialCaption);
    dx.Text(Ids::kKsatUnit, m_KsatUnit);
  }
  // Percentages and Gsb are exchanged with m_Edit directly, the densities, moistures and ksat
  // through display members. The sieve lists are absent here because a list position is not a
  // sieve number; FillSieveLists and OnSieveChosen translate between them.
  for (int r = 0; r < kGradationRows; ++r) dx.Text(kPercentIds[r], m_Edit.gradation.percent[r]);
  dx.Text(Ids::kGsb, m_Edit.gsb);
  dx.Text(Ids::kDryDensity, m_DryDensity);
  dx.Text(Ids::kMaxDryDensity, m_MaxDryDensity);
  dx.Text(Ids::kMoisture, m_Moisture);
  dx.Text(Ids::kOptimumMoisture, m_OptimumMoisture);
  dx.Text(Ids::kKsat, m_Ksat);
  dx.Radio(Ids::kViewGradation, m_View);
  dx.Radio(Ids::kEnglish, m_Edit.units);
}

// The table in order, the sieve lists rebuilt, and the densities and
// moistures shown from the record (rounded for display only).
void Self::Recompute() {
  CheckGradation(m_Edit.gradation);
  FillSieveLists();
  m_DryDensity = RoundTo(true, PcfToKgPerM3(SI(), m_Edit.record[6]), 4);
  m_MaxDryDensity = RoundTo(true, PcfToKgPerM3(SI(), m_Edit.record[4]), 4);
  // Shown with 3 digits although the store method keeps 4: an entry of 7.126 stays 7.126 in the
  // record and appears as 7.13 after the next Recompute.
  m_Moisture = RoundTo(true, m_Edit.record[5], 3);
  m_OptimumMoisture = RoundTo(true, m_Edit.record[3], 3);
  Refresh();
}

void Self::FillSieveLists() {
  m_FirstListed = FirstListedSieves(m_Edit.gradation);
  const std::array<bool, kGradationRows> shown = VisibleSieveLists(m_Edit.gradation);
  CheckGradation(m_Edit.gradation);
  for (int r = 0; r < kGradationRows; ++r) {
    auto* box = Control<QComboBox>(kSieveIds[r]);
    if (!box) continue;
    // Clearing and refilling a box changes its current index; without the blocker those changes
    // would be signalled as if the user had made a choice.
    const QSignalBlocker quiet(box);
    box->clear();
    for (int s = m_FirstListed[r]; s < kNoSieve; ++s)
      box->addItem(QString::fromStdString(SieveName(SI(), s) + (SI() ? " mm" : "")));
    const bool hasSieve = m_Edit.gradation.sieve[r] < kNoSieve;
    // A row's list begins at its own first sieve, so the position is the difference: with sieve 5
    // and a list from 3 it is 2. A row without a sieve gets -1, an empty selection, and its
    // percentage is hidden.
    box->setCurrentIndex(hasSieve ? m_Edit.gradation.sieve[r] - m_FirstListed[r] : -1);
    ShowControl(kSieveIds[r], shown[r]);
    ShowControl(kPercentIds[r], hasSieve);
  }
}

// The unit texts and factors, the layer's dry density and ksat in their
// stored units, the SWCC in the units shown; then the controls and the chart.
void Self::Refresh() {
  m_KsatUnit = SI() ? "mm/h" : "ft/day";
  // Feet per day in one mm/h, 24 / 304.8; a ksat of 10 mm/h is shown as 0.787 ft/day.
  m_KsatFactor = SI() ? 1.0 : 0.07874015748031496;
  m_DensityFactor = SI() ? 1.0 : 0.06242797372531442;
  // Turns kPa into psi for the chart only: 100 kPa is drawn at 14.5 psi, and the stored suctions
  // stay unchanged.
  m_PressureFactor = SI() ? 1.0 : 0.1450377438972831;
  // Always in kg/m3, whatever units are shown, and derived from record[6]. It must be set before
  // DegreeOfSaturation uses it below.
  m_Edit.dryDensityKgM3 = RoundTo(true, PcfToKgPerM3(true, m_Edit.record[6]), 4);
  m_Ksat = RoundTo(true, m_KsatFactor * m_Edit.ksatMmH, 3);
  m_ShownSuction.clear();
  for (double s : m_Edit.swcc.suction) m_ShownSuction.push_back(s * m_PressureFactor);
  m_Saturation = DegreeOfSaturation(m_Edit.swcc.water, m_Edit.dryDensityKgM3);
  UpdateData(false);
  InvalidateClient();
}

void Self::OnSieveChosen(int row) {
  auto* box = Control<QComboBox>(kSieveIds[row]);
  if (!box || !UpdateData(true)) return;
  // The reverse of FillSieveLists: position 2 in a list from 3 is sieve 5, and no selection means
  // no sieve. Recompute follows because the first sieves and the visibility of the lists are
  // worked out from the whole gradation.
  m_Edit.gradation.sieve[row] = box->currentIndex() < 0 ? kNoSieve : m_FirstListed[row] + box->currentIndex();
  Recompute();
}

// Does less than Recompute: only the gradation has changed, so the densities, moistures and ksat
// stay as just read.
void Self::OnPercentEdited() {
  if (!UpdateData(true)) return;
  CheckGradation(m_Edit.gradation);
  FillSieveLists();
  UpdateData(false);
  InvalidateClient();
}

// `member` refers to the variable bound to the edit, so the read changes it and the old value must
// be copied first. Comparing shown values protects the stored ones: 130.04 pcf is shown as 130,
// and leaving that edit untouched keeps 130.04.
void Self::OnValueEdited(double& member, void (Self::*store)()) {
  const double previous = member;
  if (!UpdateData(true)) return;
  if (member != previous) (this->*store)();
  UpdateData(false);
}

void Self::StoreGsb() { m_Edit.gsb = RoundTo(true, m_Edit.gsb, 3); }

void Self::StoreDryDensity() {
  m_DryDensity = RoundTo(true, m_DryDensity, 4);
  m_Edit.record[6] = KgPerM3ToPcf(SI(), m_DryDensity);
  // The saturation and the layer's density depend on this value, hence the Refresh; the maximum
  // density below feeds neither and does without.
  Refresh();
}

void Self::StoreMaxDryDensity() {
  m_MaxDryDensity = RoundTo(true, m_MaxDryDensity, 4);
  m_Edit.record[4] = KgPerM3ToPcf(SI(), m_MaxDryDensity);
}

void Self::StoreMoisture() { m_Edit.record[5] = m_Moisture = RoundTo(true, m_Moisture, 4); }

void Self::StoreOptimumMoisture() { m_Edit.record[3] = m_OptimumMoisture = RoundTo(true, m_OptimumMoisture, 4); }

void Self::StoreKsat() {
  m_Ksat = RoundTo(true, m_Ksat, 3);
  // Stored in mm/h whatever is shown: 0.787 ft/day gives 9.99 mm/h, and Refresh shows that as
  // 0.787 again.
  m_Edit.ksatMmH = RoundTo(true, m_Ksat / m_KsatFactor, 3);
  Refresh();
}

void Self::OnUnits() {
  // The read sets the new units while the edits still hold numbers in the old ones. That does no
  // harm to the record: no store method runs here, and Recompute derives the shown values from the
  // record again.
  if (!UpdateData(true)) return;
  Recompute();
}

void Self::OnRestoreDefaults() {
  m_Edit.gsb = m_Edit.defaults.gsb;
  m_Edit.dryDensityKgM3 = m_Edit.defaults.dryDensityKgM3;
  m_Edit.ksatMmH = m_Edit.defaults.ksatMmH;
  m_Edit.gradation = m_Edit.defaults.gradation;
  Recompute();
}

void Self::OnSwccDetails() {
  if (!UpdateData(true)) return;
  SwccEdit s;
  s.captureName = m_Edit.captureName;
  s.materialCaption = m_Edit.materialCaption;
  s.units = m_Edit.units;
  s.fitMethod = m_Edit.fitMethod;
  s.designLevel = m_Edit.designLevel;
  s.points = m_Edit.swcc;
  s.defaults = m_Edit.defaults.swcc;
  if (EditSwcc(s, this) != cmd::kOk) {
    Refresh();
    return;
  }
  // The SWCC dialog can change the units too, so they are taken over before Recompute converts
  // anything.
  m_Edit.units = s.units;
  m_Edit.fitMethod = s.fitMethod;
  m_Edit.swcc = s.points;
  // Switches the chart to the curve that was just edited.
  m_View = 1;
  Recompute();
}

void Self::OnModulusDetails() {
  if (!UpdateData(true)) return;
  // Percentages are edited in the gradation, not in the record, so they are written over before
  // the record is copied for the equation dialog. This stays done when that dialog is cancelled.
  StoreGradationPercents(m_Edit.gradation, m_Edit.record.data());
  AggregateEquationEdit e;
  e.materialClass = m_Edit.combinedClass;
  e.si = SI();
  e.captureName = m_Edit.captureName;
  e.userCoefficients = m_Edit.coefficients;
  e.properties = m_Edit.record;
  if (EditAggregateEquation(e, this) != cmd::kOk) return;
  m_Edit.coefficients = e.userCoefficients;
  m_Edit.record = e.properties;
  Recompute();
}

void Self::OnOK() {
  if (!UpdateData(true)) return;
  // Brings the record in line with the gradation once more, since percentages may have changed
  // after the last copy.
  StoreGradationPercents(m_Edit.gradation, m_Edit.record.data());
  EndDialog(cmd::kOk);
}

void Self::OnPaint(platform::DeviceContext& dc) {
  static const LogFont kUnit = MakeLogFont(8, 0, "MS Sans Serif", false, false);
  for (int id : {Ids::kDryDensityUnit, Ids::kMaxDensityUnit}) {
    const platform::Rect at = ClientRect(id);
    if (SI()) {
      const platform::Point p = DrawEquationText(dc, kUnit, at.left, at.top, 0, "kg/m", false);
      DrawEquationText(dc, kUnit, p.x, at.top, 1, "3", false);
    } else {
      DrawEquationText(dc, kUnit, at.left, at.top, 0, "pcf", false);
    }
  }
  const platform::Rect frame = ClientRect(Ids::kChartFrame);
  // The saturation curve needs both the Advanced level and its view; every other case draws the
  // gradation with the default one and the class's band.
  if (Advanced() && m_View == 1)
    DrawSwccChart(dc, frame, m_ShownSuction, m_Saturation, SI());
  else
    DrawGradationChart(dc, frame, m_Edit.gradation, m_Edit.defaults.gradation,
                       ClassGradationBand(m_Edit.layerKind, m_Edit.materialClass), SI());
}

int EditAggregateProperties(AggregateEdit& edit, QWidget* parent) {
  CAggPropertiesDialog dialog(edit, parent);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) edit = dialog.m_Edit;
  return result;
}
