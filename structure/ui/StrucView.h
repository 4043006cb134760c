#pragma once
// The Structure module's view: the design level, the units and the layer
// stack (number of layers, the type of each layer, the thickness of each
// layer above the last, or its COV or design thickness) at the left, the
// sheet of the Basic, Intermediate and Advanced pages at the right, the
// reliability inputs and options under it, and "Finished Structure", which
// checks the structure and returns to the control panel.
//
// Every change of the project runs the structure's refresh
// (structure/RefreshStructure) on the project itself: it repairs the
// structure and derives its data without marking the project modified, and
// the view and its pages show what it returns. Every edit of the view goes to
// the project as one change (doc.Apply) through the core operations of
// structure/; the messages an edit returns are shown after the view shows
// the project again, and the focus goes back to the edit.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "structure/FinishStructure.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureEdits.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucPPage2.h"
#include "structure/ui/StrucPPage3.h"
#include "structure/ui/StrucViewLink.h"

// The sheet of the three pages; page index 0 Basic, 1 Intermediate, 2
// Advanced, the numbers of the design levels.
class CStrucPSheet : public platform::PropertySheet {
  Q_OBJECT
 public:
  CStrucPSheet();

  CStrucPPage1 m_Page1;
  CStrucPPage2 m_Page2;
  CStrucPPage3 m_Page3;
};

class CStrucView : public LayrixView, public IStrucViewLink {
  Q_OBJECT
 public:
  CStrucView();
  ~CStrucView() override;

  void OnInitialUpdate() override;
  // Also the pages' IStrucViewLink::OnUpdate.
  void OnUpdate(platform::View* sender, long hint) override;
  void DoDataExchange(platform::DataExchange& dx) override;

  CStrucPSheet& Sheet() { return *sheet_; }
  CStrucPPage1* BasicPage() { return &sheet_->m_Page1; }
  // What the last refresh returned (the rows "Finished Structure" copies).
  const StructureRefresh& LastRefresh() const { return refresh_; }

  // ---- the controls' members
  int m_nDesignLevel = 0;      // combo 1614: DesignLevel
  int m_nUnits = 0;            // 0 English, 1 SI
  double m_dThick[4] = {};     // what the thickness edits show (m_nThickView)
  int m_nLastLayer = -1;       // radios "1" to "5": HMALayers
  std::string m_strLayerHeading;  // the thickness column's heading
  int m_nThickView = 0;        // 0 thicknesses, 1 their COVs, 2 design thicknesses
  int m_bMillOverlay = 0;
  double m_dConfidence = 0;    // percent
  int m_bUseMeanValues = 0;

  // HMALayers before the Basic page's last default structure changed it.
  int m_nPrevLastLayer = -1;
  void SetPrevLastLayer(int lastLayer) override { m_nPrevLastLayer = lastLayer; }
  // The prompt the next refresh shows: -1 none, 0 "Please select a
  // subtype", 1 "Please select a binder grade".
  int m_nPendingPrompt = -1;
  void SetPendingPrompt(int prompt) override { m_nPendingPrompt = prompt; }
  // "Show Details" outside research mode.
  bool m_bShowDetails = false;
  // The next refresh brings the page of the chosen design level to the front.
  bool m_bActivateLevelPage = false;
  // The next update runs the aggregate base modulus iteration of aggregate
  // layer m_nAggModLayer (0..3); the request is cleared before it runs.
  bool m_bRunAggModulus = false;
  int m_nAggModLayer = 1;
  void RequestAggregateModulus(int layer) override {
    m_nAggModLayer = layer;
    m_bRunAggModulus = true;
  }

 protected:
  void OnRefresh() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowControls();
  void ShowMembers();
  void AfterRefresh();
  void FillTypeCombos(const LayrixDocData& d);
  void RefreshPages(const LayrixDocData& d);

  void OnUnits();
  void OnThicknessLeft(int layer);
  void OnThicknessSpin(int layer, int delta);
  void OnTopThicknessTyped();
  bool OpensLayerDialog(int layer, int thicknessView);
  void ShowThicknessEdit(int layer, const ThicknessEdit& edit);
  void OnLayerType(int layer);
  void OnLayerCount();
  void OnThicknessView();
  void OnDesignLevel();
  void OnConfidenceLeft();
  void OnUseMeanValues();
  void OnRound();
  void OnViewDetails();
  void OnFinished();

  CStrucPSheet* sheet_;
  StructureRefresh refresh_;
  QSize formSize_;
  bool updating_ = false;     // inside OnUpdate: a change made there updates nothing more
  bool writing_ = false;      // the view writes its controls (their Change notices are its own)
  bool repeat_ = false;       // the refresh after the binder dialog of the top layer
};

// The active project window's view when it is the structure view, else null.
CStrucView* GetStrucView();
