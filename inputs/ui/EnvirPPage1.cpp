#include "inputs/ui/EnvirPPage1.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "base/Numbers.h"
#include "inputs/ClimateLocation.h"
#include "inputs/ui/EnvirViewLink.h"
#include "platform/qt/QtDeviceContext.h"

namespace {

using Ids = dlg::ClimateMap;

constexpr int kCoordinateEdits[] = {Ids::kLatitudeDegrees, Ids::kLatitudeMinutes, Ids::kLongitudeDegrees,
                                    Ids::kLongitudeMinutes};
// The coordinate edits as a refusal names them.
constexpr const char* kCoordinateNames[] = {"Latitude degrees", "Latitude minutes", "Longitude degrees",
                                            "Longitude minutes"};
constexpr int kDisplayedMap = 357, kDisplayedSoilMap = 408;

platform::Dib DisplayedMap(int id) {
  platform::Dib bitmap;
  platform::Palette palette;
  LoadBitmapAndPalette(id, bitmap, palette);
  return bitmap;
}

}  // namespace

CEnvirPPage1::CEnvirPPage1(IEnvirViewLink* view) : LayrixPage(Ids::kTemplate, "Map"), view_(view) {
  using platform::Notification;
  for (int id : kCoordinateEdits) OnNotify(id, Notification::KillFocus, [this, id] { OnCoordinateLeft(id); });
  OnClicked(Ids::kUserDefined, [this] { OnUserDefined(); });
  for (int id : {Ids::kCounties, Ids::kCoordinates, Ids::kSoilClass, Ids::kNone}) OnClicked(id, [this] { OnOverlay(); });
}

bool CEnvirPPage1::OnInitDialog() {
  m_Prompt = "Click map or enter coordinates.";
  countyMap_ = DisplayedMap(kDisplayedMap);
  soilMap_ = DisplayedMap(kDisplayedSoilMap);
  map_ = GetDlgItem(Ids::kMapPicture);
  if (map_) {
    // The map control takes the map's own size in pixels.
    map_->setFixedSize(kMapWidth, kMapHeight);
    map_->setMouseTracking(true);
    map_->installEventFilter(this);
  }
  return LayrixPage::OnInitDialog();
}

void CEnvirPPage1::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kPrompt, m_Prompt);
  dx.Text(Ids::kCounty, m_County);
  dx.Text(Ids::kDistrict, m_District);
  for (int i = 0; i < 4; ++i) dx.Text(kCoordinateEdits[i], m_LatLon[i]);
  dx.Check(Ids::kUserDefined, m_UserDefined);
  dx.Radio(Ids::kCounties, m_Overlay);
}

void CEnvirPPage1::Refresh(const LayrixDocData& d, const ClimateShown& shown) {
  m_County = shown.labels.pageCounty;
  m_District = shown.labels.pageDistrict;
  for (int i = 0; i < 4; ++i) m_LatLon[i] = std::to_string(shown.latLon[i]);
  m_UserDefined = d.UserClimateData ? 1 : 0;
  m_Overlay = std::clamp(d.m_LocationMode, kOverlayCounties, kOverlayNone);
  selected_ = d.m_MapPoint;
  selectedCounty_ = d.m_CountyIndex;
  if (map_) map_->update();
}

bool CEnvirPPage1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != map_) return LayrixPage::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      QImage image(map_->size(), QImage::Format_RGB32);
      image.fill(palette().color(QPalette::Window));
      {
        platform::qt::QtDeviceContext dc(&image);
        DrawClimateMap(dc);
      }
      QPainter(map_).drawImage(0, 0, image);
      return true;
    }
    case QEvent::MouseMove:
      TrackPointer(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnMapClick(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    default:
      return LayrixPage::eventFilter(watched, event);
  }
}

void CEnvirPPage1::DrawClimateMap(platform::DeviceContext& dc) const {
  DrawBitmap(&dc, m_Overlay == kOverlaySoilClass ? soilMap_ : countyMap_, {0, 0, kMapWidth, kMapHeight}, false);
  const int saved = dc.SaveDC();
  if (MarkerShown(selected_.x, selected_.y, selectedCounty_, kMapWidth, kMapHeight)) {
    MarkerStroke strokes[4];
    MarkerStrokes(selected_.x, selected_.y, kMapWidth, kMapHeight, strokes);
    dc.SelectPen({platform::PenStyle::Solid, 2, platform::Rgb(255, 0, 0)});
    for (const MarkerStroke& s : strokes) {
      dc.MoveTo({s.x0, s.y0});
      dc.LineTo({s.x1, s.y1});
    }
  }
  if (pointer_.shown && m_Overlay != kOverlayNone) {
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.SetTextColor(platform::kBlack);
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(8, 0, "Arial", false, false)));
    dc.TextOut({pointer_.x, pointer_.y}, pointer_.text);
  }
  dc.RestoreDC(saved);
}

// A coordinate the user is typing keeps the pointer text where it is.
bool CEnvirPPage1::CoordinateBeingTyped() const {
  return std::any_of(std::begin(kCoordinateEdits), std::end(kCoordinateEdits), [this](int id) {
    const auto* edit = Control<QLineEdit>(id);
    return edit && edit->isModified();
  });
}

void CEnvirPPage1::TrackPointer(QPoint at) {
  if (at == lastMouse_ || CoordinateBeingTyped()) return;
  lastMouse_ = at;
  const PointerText next = PointerTextAt(ClimateMap::Region(), m_Overlay, at.x(), at.y(), kMapWidth);
  map_->setCursor(next.county != kNoCounty ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const bool moved = next.shown != pointer_.shown || next.text != pointer_.text || next.x != pointer_.x ||
                     next.y != pointer_.y;
  pointer_ = next;
  if (moved) map_->update();
}

void CEnvirPPage1::OnMapClick(QPoint at) {
  CLayrixDoc* doc = Project();
  const ClimateMap& map = ClimateMap::Region();
  if (!doc || map.CountyIndexAt(at.x(), at.y()) == kNoCounty) return;
  pointer_ = {};
  // The chosen weeks are fitted into the new place's seasons.
  if (doc->m_WeeklyHMA) view_->State().resetSelectedWeeks = true;
  doc->Edit(DocField::Location, [&](LayrixDocData& d) { SelectMapPoint(d, map, at.x(), at.y()); });
  map_->update();
}

void CEnvirPPage1::OnCoordinateLeft(int id) {
  CLayrixDoc* doc = Project();
  auto* edit = Control<QLineEdit>(id);
  if (!doc || !edit || !edit->isModified()) return;
  edit->setModified(false);
  if (RefuseDecimalComma()) return;
  // The four numbers as typed (a text that is no number reads as 0).
  int typed[4], shown[4];
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    std::string text = GetDlgItemText(kCoordinateEdits[i]);
    typed[i] = TextToInt(false, text);
    shown[i] = TextToInt(false, m_LatLon[i]);
    changed = changed || typed[i] != shown[i];
  }
  if (!changed) {
    UpdateData(false);
    return;
  }
  if (doc->m_WeeklyHMA) view_->State().resetSelectedWeeks = true;
  bool onMap = false;
  doc->Edit(DocField::Location, [&](LayrixDocData& d) {
    onMap = ApplyTypedCoordinates(d, ClimateMap::Region(), typed[0], typed[1], typed[2], typed[3]);
  });
  if (!onMap) {
    // Off the map: nothing is stored, and no county or district is named.
    m_County.clear();
    m_District.clear();
    for (int i = 0; i < 4; ++i) m_LatLon[i] = std::to_string(typed[i]);
    UpdateData(false);
  }
  if (map_) map_->update();
}

// A coordinate typed with a comma that cannot separate thousands is refused
// by the edit's name and its text, and the edits show the coordinates as
// they were: nothing is stored. Departure from the coordinates' reading as
// integers, which drops every ',': "10,5" minutes were 105, which moved the
// point to another county and its climate without a word, and "45,5"
// degrees were 455, off the map.
bool CEnvirPPage1::RefuseDecimalComma() {
  for (int i = 0; i < 4; ++i) {
    const std::string refusal = DecimalCommaRefusal(kCoordinateNames[i], GetDlgItemText(kCoordinateEdits[i]));
    if (refusal.empty()) continue;
    UpdateData(false);
    TellAtControl(*this, kCoordinateEdits[i], refusal);
    return true;
  }
  return false;
}

void CEnvirPPage1::OnUserDefined() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The box only turns a user-defined climate on; a map click or typed
  // coordinates turn it off.
  if (IsDlgButtonChecked(Ids::kUserDefined)) doc->Apply(DocField::Location, SelectUserDefined);
  else CheckDlgButton(Ids::kUserDefined, 1);
}

void CEnvirPPage1::OnOverlay() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // What the map shows; no run reads it.
  doc->Change(DocField::OutputDisplay, &LayrixDocData::m_LocationMode, m_Overlay);
  if (pointer_.shown) pointer_ = PointerTextAt(ClimateMap::Region(), m_Overlay, lastMouse_.x(), lastMouse_.y(), kMapWidth);
  if (map_) map_->update();
}
