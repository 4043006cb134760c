/*
 * Shows the traffic as percentages per vehicle type, in one of two schemes, and paints a small
 * truck beside each visible edit. Refresh fills the members from the project, and UpdateControls
 * then sets labels and visibility from those members, so it has to run after Refresh. The handlers
 * store changes with the document's Edit, and most of them also set the calculation level or the
 * custom traffic type. The scheme picks both the row labels and the pictures, through tables that
 * share one row index.
 */
#include "inputs/ui/LoadPPage2.h"

#include <QImage>
#include <QPainter>
#include <vector>

#include "app/DrawingHelpers.h"
#include "base/Numbers.h"
#include "inputs/SpectrumPage.h"
#include "inputs/ui/LoadViewLink.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDeviceContext.h"

namespace {

using Ids = dlg::LoadIntermediate;

// The row is the index here, in the row labels and in the vehicle tables, so a change of order in
// one table must be made in all of them.
constexpr int kPercentIds[kVehicleClasses] = {Ids::kPercent1, Ids::kPercent2, Ids::kPercent3, Ids::kPercent4,
                                              Ids::kPercent5, Ids::kPercent6, Ids::kPercent7, Ids::kPercent8,
                                              Ids::kPercent9, Ids::kPercent10};
constexpr int kRowLabelIds[kVehicleClasses] = {Ids::kRowLabel1, Ids::kRowLabel2, Ids::kRowLabel3, Ids::kRowLabel4,
                                               Ids::kRowLabel5, Ids::kRowLabel6, Ids::kRowLabel7, Ids::kRowLabel8,
                                               Ids::kRowLabel9, Ids::kRowLabel10};

// The row labels of the two schemes ("&&" shows one "&").
constexpr const char* kDruvoRows[kVehicleClasses] = {
    "2 Axle 6 Tire", "3+ Axle Single", "3 Axle Semi", "4 Axle Semi", "5 Axle Semi", "6 Axle Semi",
    "Trailers && Buses", "Twin Trailer", "", ""};
// This scheme uses all ten rows: row 0 is class 4 and row 9 is class 13. The other scheme leaves
// the last two rows blank.
constexpr const char* kFhwaRows[kVehicleClasses] = {
    "Buses", "2 Axle 6 Tire", "3 Axle Single", "4+ Axle Single", "3 && 4 Axle Semi", "5 Axle Semi",
    "6+ Axle Semi", "5 Axle Multi-Trailer", "6 Axle Multi-Trailer", "7+ Axle Multi-Trailer"};

constexpr const char* kSeasonNames[6] = {"Fall", "Winter", "Early Spring", "Late Spring", "Summer", "All"};

// One piece of a vehicle picture: (part, axle kind, highlight, count).
struct Piece {
  int part, axleKind;
  bool highlight;
  int count;
};
using Vehicle = std::vector<Piece>;

const Vehicle kAutos = {{0, 0, false, 0}};
// Row 7 of both tables below copies this vehicle. It has to be defined above them, because these
// objects are initialised in the order they stand in.
const Vehicle kTwinTrailer = {{2, 0, false, 0}, {4, 1, true, 0}, {4, 1, true, 1},
                              {3, 0, false, 0}, {4, 1, true, 0}, {4, 1, true, 1}};
const Vehicle kFhwaVehicles[kVehicleClasses] = {
    {{1, 0, false, 0}},
    {{2, 0, false, 0}, {4, 1, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 1}},
    {{2, 0, false, 0}, {4, 3, true, 1}},
    {{2, 0, false, 0}, {4, 1, true, 0}, {4, 1, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 0}, {4, 2, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 0}, {4, 3, true, 1}},
    kTwinTrailer,
    {{2, 0, false, 0}, {4, 1, true, 0}, {4, 2, true, 1}, {3, 0, false, 0}, {4, 1, true, 0}, {4, 1, true, 1}},
    {{2, 0, false, 0}, {4, 1, true, 0}, {4, 2, true, 1}, {3, 0, false, 0}, {4, 1, true, 0}},
};
// The two empty vehicles keep the table at ten rows. The paint loop finds no pieces in them and
// draws nothing.
const Vehicle kDruvoVehicles[kVehicleClasses] = {
    {{2, 0, false, 0}, {4, 1, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 1}},
    {{2, 0, false, 0}, {4, 1, true, 0}, {4, 1, true, 1}},
    {{2, 0, false, 0}, {4, 1, true, 0}, {4, 2, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 0}, {4, 2, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 0}, {4, 3, true, 1}},
    {{2, 0, false, 0}, {4, 2, true, 1}, {3, 0, false, 0}, {4, 2, true, 1}},
    kTwinTrailer,
    {},
    {},
};

}  // namespace

CLoadPPage2::CLoadPPage2(ILoadViewLink* view) : LayrixPage(Ids::kTemplate, "Intermediate"), view_(view) {
  OnClicked(Ids::kDruvo, [this] { OnDruvoScheme(); });
  OnClicked(Ids::kFhwa, [this] { OnFhwaScheme(); });
  OnClicked(Ids::kCalculateAxleLoads, [this] { OnCalculateAxleLoads(); });
  // The lambda captures the row by value, so each edit reports its own row after the loop has
  // ended.
  for (int row = 0; row < kVehicleClasses; ++row)
    OnNotify(kPercentIds[row], platform::Notification::KillFocus, [this, row] { OnPercentEdit(row); });
  OnClicked(Ids::kSeasonalTraffic, [this] { OnSeasonalTraffic(); });
  OnClicked(Ids::kSeasonButton, [this] { OnNextSeason(); });
}

bool CLoadPPage2::OnInitDialog() {
  LayrixPage::OnInitDialog();
  UpdateControls();
  return true;
}

bool CLoadPPage2::OnKillActive() {
  // Moving the focus to the autos edit makes a percentage edit that is still being typed in lose
  // the focus. Its KillFocus handler then stores the value before the page is left.
  FocusControl(Ids::kAutos);
  return LayrixPage::OnKillActive();
}

void CLoadPPage2::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kDruvo, m_Scheme);
  dx.Text(Ids::kAutos, m_Autos);
  for (int row = 0; row < kVehicleClasses; ++row) dx.Text(kPercentIds[row], m_Percent[row]);
  dx.Text(Ids::kHeavyPercent, m_Heavy);
  dx.Check(Ids::kSeasonalTraffic, m_Seasonal);
  dx.Text(Ids::kTrafficTypeLabel, m_TrafficTypeLabel);
}

void CLoadPPage2::Refresh(const LayrixDocData& d, const VehiclePercents& pct, double autos) {
  m_Trtable = d.TRTABLE != 0;
  m_Scheme = d.FHWAVehicles ? 1 : 0;
  m_Percent = pct;
  m_Autos = autos;
  // The heavy share is what the autos leave of 100, to two decimals: 85.5 % autos give 14.5.
  m_Heavy = RoundTo(false, 100 - autos, 2);
  m_Seasonal = d.SeasonalSpectra() ? 1 : 0;
  m_SelectedSeason = SelectedSeason(d);
  m_TrafficTypeLabel = TrafficTypeName(d.SpecTrafficType);
}

void CLoadPPage2::UpdateControls() {
  const bool fhwa = m_Scheme == 1;
  for (int row = 0; row < kVehicleClasses; ++row)
    SetDlgItemText(kRowLabelIds[row], fhwa ? kFhwaRows[row] : kDruvoRows[row]);
  SetDlgItemText(Ids::kClassLabel12, fhwa ? "12." : "");
  SetDlgItemText(Ids::kClassLabel13, fhwa ? "13." : "");
  // Rows 8 and 9 hold classes 12 and 13, which only the FHWA scheme has. The first eight edits,
  // further down, depend on the program mode alone.
  ShowControl(Ids::kPercent9, fhwa && !m_Trtable);
  ShowControl(Ids::kPercent10, fhwa && !m_Trtable);
  ShowControl(Ids::kSeasonButton, m_Seasonal && !m_Trtable);
  // The clamp keeps the index inside the six names whatever season number the project holds.
  SetDlgItemText(Ids::kSeasonButton, kSeasonNames[std::clamp(m_SelectedSeason, 0, 5)]);
  for (int row = 0; row < 8; ++row) ShowControl(kPercentIds[row], !m_Trtable);
  for (int id : {Ids::kAutos, Ids::kHeavyPercent, Ids::kSeasonalTraffic, Ids::kCalculateAxleLoads, Ids::kDruvo,
                 Ids::kFhwa})
    ShowControl(id, !m_Trtable);
  // The pictures depend on the scheme and on which edits are visible, so a change of either needs
  // a repaint.
  update();
}

bool CLoadPPage2::AskRecalculate() {
  if (m_Autos >= 100) return false;
  const platform::MbAnswer answer =
      platform::MessageBox("Do you want to recalculate the spectrum using vehicle type data?",
                           platform::MbButtons::YesNo, platform::MbIcon::None, "Recalculate");
  if (answer != platform::MbAnswer::Yes) return false;
  // An Advanced level of 2 comes down to 1, while 0 and 1 stay as they are. The answer is still
  // reported as Yes when there is no project to edit.
  if (CLayrixDoc* doc = Project())
    doc->Edit(DocField::SpectrumTraffic, [](LayrixDocData& d) { d.SpecMode = std::min(d.SpecMode, 1); });
  return true;
}

void CLoadPPage2::OnDruvoScheme() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The question is put only when autos are below 100 %, since otherwise there are no truck
  // percentages to carry over. Without a Yes the scheme still changes, but with transfer false.
  bool transfer = false;
  if (m_Autos < 100)
    transfer = platform::MessageBox("Do you want to transfer FHWA percentages to the Druvo vehicle types?",
                                    platform::MbButtons::YesNo, platform::MbIcon::None,
                                    "Change to Druvo Vehicle Types") == platform::MbAnswer::Yes;
  view_->RequestRecalc();
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) {
    // ApplyVehicleScheme is given no scheme of its own, only the data, so the new flag must be
    // stored before the call.
    d.FHWAVehicles = 0;
    d.SpecTrafficType = kCustomTrafficType;
    ApplyVehicleScheme(d, transfer);
  });
}

// Unlike the change to the other scheme, this one asks nothing and never requests a transfer of
// percentages.
void CLoadPPage2::OnFhwaScheme() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  view_->RequestRecalc();
  doc->Edit(DocField::SpectrumTraffic, [](LayrixDocData& d) {
    d.FHWAVehicles = 1;
    d.SpecTrafficType = kCustomTrafficType;
    ApplyVehicleScheme(d, false);
  });
}

void CLoadPPage2::OnCalculateAxleLoads() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // With autos at 100 there are no trucks to calculate a spectrum from, so the level is left alone
  // and the user is told why.
  if (m_Autos == 100) {
    platform::MessageBox("Vehicle type data must be entered before\nLoad Spectrum can be calculated");
    return;
  }
  doc->Edit(DocField::SpectrumTraffic, [](LayrixDocData& d) { d.SpecMode = kIntermediateLevel; });
}

void CLoadPPage2::OnPercentEdit(int row) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // UpdateData overwrites the whole m_Percent array with the edits' texts, so the old values are
  // copied first. They serve for the comparison, for the check and as the base of what is stored.
  const VehiclePercents before = m_Percent;
  if (!UpdateData(true)) return;
  // Passing through an edit without changing it stores nothing on the Intermediate level. On
  // another level the handler goes on even with an equal value, and the percentages are stored
  // again.
  if (m_Percent[row] == before[row] && doc->SpecMode == kIntermediateLevel) return;
  const PercentEntry entry = CheckVehiclePercentage(before, row, m_Percent[row]);
  // Only the edited row is taken from the entry; the other nine keep their earlier values. The
  // entry's value may differ from the typed one, in which case its message is shown below.
  VehiclePercents pct = before;
  pct[row] = entry.value;
  view_->RequestRecalc();
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) { StoreVehiclePercentages(d, pct); });
  if (!entry.message.empty()) {
    platform::MessageBox(entry.message, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
    doc->UpdateAllViews(nullptr);  // the edit shows the value kept
  }
}

void CLoadPPage2::OnSeasonalTraffic() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) {
    d.SpecMode = kIntermediateLevel;
    d.SeasonalSpectra() = m_Seasonal;
  });
}

// The season button cycles through every season here, All Seasons included.
void CLoadPPage2::OnNextSeason() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  doc->Edit(SeasonButtonChange(*doc, kIntermediateLevel), [](LayrixDocData& d) {
    d.SpecMode = kIntermediateLevel;
    // The modulus is one more than the number of seasons, which gives All its own place in the
    // cycle. With five seasons, 4 goes to 5 (All) and 5 goes back to 0 (Fall).
    d.m_SelectedSeason() = (SelectedSeason(d) + 1) % (kSeasons + 1);
  });
}

void CLoadPPage2::paintEvent(QPaintEvent* event) {
  LayrixPage::paintEvent(event);
  PaintVehicles();
}

// Each row's vehicle, pieces chained left to right, 5 pixels right of the
// row's edit and 20 pixels above its bottom, in the page's colour.
void CLoadPPage2::PaintVehicles() {
  // In this mode UpdateControls hides the edits the pictures stand beside, so there is nothing to
  // draw.
  if (m_Trtable || !IsCreated()) return;
  QImage image(size(), QImage::Format_ARGB32);
  const QColor background = palette().color(QPalette::Window);
  image.fill(background);
  {
    // The drawing helpers need a platform device context, so the trucks go into an image first.
    // The inner block ends the context before the image is painted on the page.
    platform::qt::QtDeviceContext dc(&image);
    const platform::Color colour = platform::Rgb(background.red(), background.green(), background.blue());
    auto draw = [&](int editId, const Vehicle& vehicle) {
      const QRect edit = ControlRect(editId);
      // A hidden edit gets no picture, which leaves out the two FHWA rows under the other scheme.
      if (edit.isEmpty() || !GetDlgItem(editId)->isVisible()) return;
      // QRect's right() and bottom() name the last pixel inside, hence the + 1. An edit at x 100
      // that is 40 wide has right() 139, and its truck starts at 145.
      platform::Point at{edit.right() + 1 + 5, edit.bottom() + 1 - 20};
      // DrawVehiclePart returns the point where the next piece attaches, so the order of the
      // pieces in the tables is the order along the truck.
      for (const Piece& p : vehicle) at = DrawVehiclePart(&dc, at.x, at.y, colour, p.part, p.axleKind, p.highlight, p.count);
    };
    draw(Ids::kAutos, kAutos);
    for (int row = 0; row < kVehicleClasses; ++row)
      draw(kPercentIds[row], m_Scheme == 1 ? kFhwaVehicles[row] : kDruvoVehicles[row]);
  }
  QPainter(this).drawImage(0, 0, image);
}
