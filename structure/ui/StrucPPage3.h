#pragma once
// The "Advanced" page of the structure sheet: the seasonal values of one
// design level and one parameter (moduli, Poisson's ratios, multipliers,
// COVs or design moduli), one column per season and one row per layer,
// typed at the Advanced level; the design level; each layer's modulus
// distribution; the weekly asphalt moduli and the week of each season; the
// imports of Basic and Intermediate values; and in research mode the damage
// equations, the pavement temperature equation and the research tools.
//
// The structure view hands the page what to show after each of its
// refreshes (structure/AdvancedStructure: AdvancedPageOf); every user action
// is one change of the project through a core operation, which brings that
// refresh. A value typed into the table that had to be held or corrected is
// told after the refresh, with the focus back in its cell.

#include "app/ui/LayrixWindow.h"
#include "structure/AdvancedStructure.h"

class CStrucPPage3 : public LayrixPage {
  Q_OBJECT
 public:
  CStrucPPage3();

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  // The view's copies, then the page's controls.
  void Refresh(const AdvancedPageData& data);

  AdvancedPageData m_Data;
  // ---- the controls' members
  int m_nLevel = 0;      // "Use values from Basic Design Level" ... (StrucMode)
  int m_nParameter = 0;  // "Design Modulus," ... "Adjusted"
  int m_bWeekly = 0;     // "Calculate HMA Modulus Weekly"
  double m_dValue[5][5] = {};  // [season][layer], as the cells show them
  int m_nWeek[5] = {1, 1, 1, 1, 1};
  std::string m_strUnitLabel, m_strAggCondition, m_strSoilCondition, m_strStructuralNumber;

  // The research tools whose work is done elsewhere (the deflection test
  // simulations and the aggregate moisture characteristics).
  void OnSimulateFWD();
  void OnSimulateLWD();
  void OnInputMoistureCharacteristics();

 private:
  void TakeData();
  void UpdateControls();
  void SelectDistributionCombos();

  void OnLevel();
  void OnParameter();
  void OnCellLeft(int season, int layer);
  void OnDistribution(int layer);
  void OnImport(AdvancedImport what);
  void OnWeekLeft(int season);
  void OnWeekStep(int season, int delta);
  void SetWeekOfSeason(int season, int week);
  void OnWeekly();
  void OnViewDamageEquations();
  void OnViewPavementTempEquation();

  // The structure view shows the project again: after an action that
  // changed nothing, the controls go back to what the project holds; a
  // pending prompt (0 subtypes, 1 binder grades) is asked for.
  void ShowProject(int prompt = -1);
  bool Ask(const char* question);
};
