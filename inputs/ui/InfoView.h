#pragma once
// The Project Information module: the district and county of the project
// (from all counties or from the counties of one district), the project's
// identification, the letting date and the notes, and a link to the
// bituminous specifications. "Go Back to Control Panel" marks the module
// complete when the identification is filled in, moves the climate's
// location to the county chosen (inputs/ProjectInfo.h) and returns to the
// control panel. Each text is stored when its edit loses the focus.

#include <memory>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/ProjectInfo.h"
#include "platform/Clock.h"

class CHyperLink;

class CInfoView : public LayrixView {
  Q_OBJECT
 public:
  CInfoView();
  ~CInfoView() override;

  void OnInitialUpdate() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  // ---- the controls' members (texts in UTF-8)
  int m_District = -1;  // district combo entry, -1 none
  int m_County = -1;    // county combo entry, -1 none
  int m_ListMode = kAllCounties;
  std::string m_City, m_ProjectNumber, m_Route, m_ReferencePostFrom, m_ReferencePostTo, m_ConstructionType,
      m_Designer, m_SoilsEngineer, m_Notes;
  platform::LocalTime m_LettingDate;

 protected:
  void OnRefresh() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowCountyList(const CountyList& list);
  using LocationChoice = CountyList (*)(LayrixDocData&, InfoLocation&, int);
  void OnLocationChoice(LocationChoice choose, int CInfoView::*entry);
  void OnListMode();
  void OnTextLeft(int id);
  void OnLettingDate();
  void OnGoBack();

  InfoLocation location_;
  std::unique_ptr<CHyperLink> link_;
};
