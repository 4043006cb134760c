#pragma once
// Climate sheet, page "Map": the map of the region with the selected point
// marked and, under the mouse pointer, the county, its coordinates or its
// soil class; the location chosen by a click on the map or by typed latitude
// and longitude; a user-defined climate; the map overlay. The map is drawn
// through the device context at 320 x 370 pixels.

#include <QPoint>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/Climate.h"
#include "inputs/ClimateMapPage.h"
#include "platform/Dib.h"

class IEnvirViewLink;

class CEnvirPPage1 : public LayrixPage {
  Q_OBJECT
 public:
  explicit CEnvirPPage1(IEnvirViewLink* view);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  // Takes the project's location into the members (the view's update).
  void Refresh(const LayrixDocData& d, const ClimateShown& shown);

  // The text under the pointer as the map shows it now.
  const PointerText& Pointer() const { return pointer_; }
  // Draws the map as it is shown (the displayed map, the marker, the pointer
  // text) into `dc`, whose origin is the map's top-left pixel.
  void DrawClimateMap(platform::DeviceContext& dc) const;

  // ---- the controls' members
  std::string m_Prompt;
  std::string m_County;    // of the selected point
  std::string m_District;
  std::string m_LatLon[4];  // latitude degrees, minutes, longitude degrees, minutes
  int m_UserDefined = 0;
  int m_Overlay = 0;  // counties, coordinates, soil class, none

  static constexpr int kMapWidth = 320, kMapHeight = 370;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TrackPointer(QPoint at);
  void OnMapClick(QPoint at);
  void OnCoordinateLeft(int id);
  bool RefuseDecimalComma();
  void OnUserDefined();
  void OnOverlay();
  bool CoordinateBeingTyped() const;

  IEnvirViewLink* view_;
  QWidget* map_ = nullptr;
  platform::Dib countyMap_, soilMap_;  // the displayed maps
  PointerText pointer_;
  QPoint lastMouse_{172, 265};
  DocPoint selected_{0, 0};
  int selectedCounty_ = -1;
};
