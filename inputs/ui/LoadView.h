#pragma once
// The Traffic module's view when the project's traffic is a load spectrum:
// the traffic level, units, design life, growth, first-year traffic and
// output options at the left, and the sheet with the Basic, Intermediate and
// Advanced pages over the placeholder. Every update of the project runs the
// spectrum's refresh (inputs/SpectrumTraffic) and hands what it found to the
// pages; "Finished Traffic" checks the spectrum and returns to the control
// panel.

#include <string>

#include "app/ui/LayrixWindow.h"
#include "inputs/SpectrumTraffic.h"
#include "inputs/ui/LoadPPage1.h"
#include "inputs/ui/LoadPPage2.h"
#include "inputs/ui/LoadPPage3.h"
#include "inputs/ui/LoadViewLink.h"

class CLoadView;

// The sheet of the three pages, in the order Basic, Intermediate, Advanced.
class CLoadPSheet : public platform::PropertySheet {
  Q_OBJECT
 public:
  explicit CLoadPSheet(CLoadView* view);

  CLoadPPage1 m_Page1;
  CLoadPPage2 m_Page2;
  CLoadPPage3 m_Page3;
};

class CLoadView : public LayrixView, public ILoadViewLink {
  Q_OBJECT
 public:
  CLoadView();
  ~CLoadView() override;

  void OnInitialUpdate() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  CLoadPSheet& Sheet() override { return *sheet_; }
  // What the last refresh found (the pages show it).
  const SpectrumRefresh& LastRefresh() const { return refresh_; }
  // The default spectrum is rebuilt at the next update.
  void RequestRecalc() override { recalcSpectrum_ = true; }
  // The page of the level is brought to the front at the next update.
  void RequestPageOfLevel() { selectPageOnUpdate_ = true; }
  // The structural number the ESALs and the load equivalency factors use.
  double StructuralNumber() const override { return structuralNumber_; }
  // The labels and the pages' controls after a change of what is shown.
  void UpdateLabels();
  platform::DocumentObserver* AsObserver() override { return this; }

  // ---- the controls' members
  int m_TrafficMode = 0;   // combo 1909: the design level
  int m_Units = 0;         // 0 English, 1 SI
  int m_DesignLife = 20;
  double m_GrowthRate = 0;
  int m_Growth = 0;        // 0 simple, 1 compound
  std::string m_FirstYearTraffic;
  int m_Interpolate = 0;
  int m_Volume = 0;        // 0 ADT, 1 HCADT
  std::string m_TrafficLabel;

 protected:
  void OnRefresh() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class TrafficEdit { DesignLife, GrowthRate, GrowthKind, FirstYearTraffic };
  void OnTrafficEdit(TrafficEdit edit);
  void OnUnits();
  void OnTrafficMode();
  void OnFinishedTraffic();
  void OnInterpolate();
  void OnVolume();
  void ShowOverlapChange(const OverlapResult& overlap);

  CLoadPSheet* sheet_;
  SpectrumRefresh refresh_;
  double structuralNumber_ = 0;
  bool recalcSpectrum_ = true;
  bool firstUpdate_ = true;
  bool selectPageOnUpdate_ = false;
  bool updated_ = false;
  bool refreshing_ = false;
  QSize formSize_;
};

// The active project window's view when it is the load-spectrum view, else null.
CLoadView* GetLoadView();
