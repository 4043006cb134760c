#pragma once
// The Advanced page of the structure: a table of seasonal values (one
// column per season, one row per layer) of one design level and one
// parameter at a time, entered at the Advanced level; the design level, the
// sampling distribution of each layer's modulus, the weekly asphalt moduli
// with the week of each season, and the imports of Basic and Intermediate
// values into the Advanced level.
//
// What the page shows comes from the project after the structure's refresh
// (AdvancedPageOf), what it may show and edit from that (AdvancedControlsOf);
// every user action is one of the operations below, run as one change of
// the project.

#include <string>

#include "app/LayrixDocData.h"
#include "structure/RefreshStructure.h"

// The parameter the table shows (m_ExtraInt1, "Parameter Shown Below"); the
// index of the property in m_LevelProps.
struct SeasonalParameter {
  enum : int { Modulus = 0, Poisson = 1, Multiplier = 2, ModulusCov = 3, DesignModulus = 4 };
};

struct AdvancedPageData {
  bool si = false;
  bool research = false;
  bool userClimate = false;  // a user-defined climate has no weekly asphalt moduli
  bool meanValues = false;   // "Use Mean Values": the design moduli are the means
  bool weekly = false;       // "Calculate HMA Modulus Weekly"
  int level = 0;             // StrucMode
  int parameter = 0;         // SeasonalParameter
  int lastLayer = 3;         // HMALayers: rows 0..lastLayer exist
  int distribution[5] = {};  // DistributionKind of each layer's modulus at the level
  double value[5][5] = {};   // [season][layer], in the shown unit
  // Every season's column of the table is shown.
  bool seasonShown[5] = {true, true, true, true, true};
  int week[5] = {1, 1, 1, 1, 1};  // the chosen week of each season, 1-based
  bool canAdvanceWeek[5] = {true, true, true, true, true};  // the week is not the season's last
  std::string unitLabel;           // "ksi" / "MPa"
  std::string aggregateCondition;  // "Optimal" / "Wet"
  std::string soilCondition;
  std::string structuralNumber;  // "Structural Number = 4.9"
};

AdvancedPageData AdvancedPageOf(const LayrixDocData& d, const StructureRefresh& refresh);

// What the page shows and lets the user edit.
struct AdvancedPageControls {
  bool imports = false;            // at the Advanced level with the moduli shown
  bool testConditions = false;     // at the Intermediate level
  bool multipliersNote = false;    // "Multipliers are not used in Advanced Mode"
  bool distributionGroup = false;  // with the COVs shown
  bool row[5] = {};                // the layer exists
  bool combo[5] = {};
  bool comboEnabled[5] = {};
  bool cell[5][5] = {};  // [season][layer]
  bool cellsEnabled = false;
  bool weeks = false;  // the week controls
  bool weekDown[5] = {}, weekUp[5] = {};
  bool research = false;     // "View Damage Equations" and the research tools
  bool weeklyCheck = false;  // "Calculate HMA Modulus Weekly"
  bool adjusted = false;     // the "Adjusted" radio
};

AdvancedPageControls AdvancedControlsOf(const AdvancedPageData& p);

// "Parameter Shown Below": the parameter, and the note that the Poisson's
// ratios or the COVs of the level were looked at ("Finished Structure"
// asks for them at the Advanced level).
void ShowSeasonalParameter(LayrixDocData& d, int parameter);

// The design level radios of the page. A level whose material choices are
// incomplete asks for them at the next refresh (`prompt`: 0 the subtypes,
// 1 the binder grades); Intermediate is then not taken. Basic is refused
// while a layer is of type "Other", as in the view's design-level box.
// Advanced turns the weekly asphalt moduli off (the window asks first).
struct LevelChoice {
  int prompt = -1;
  std::string refusal;
};
LevelChoice ChooseAdvancedPageLevel(LayrixDocData& d, int level);

// The sampling distribution (0 normal, 1 lognormal) of a layer's modulus at
// a design level.
void SetModulusDistribution(LayrixDocData& d, int level, int layer, int kind);

// The three import buttons: the moduli and Poisson's ratios of every season
// of the qualifying layers are copied from the Basic or Intermediate level
// into the Advanced level; COVs, multipliers and adjusted moduli are not.
// Each layer copied is marked (m_LayerInt1). While the binder grades (and
// for the other layers the subtypes) are not all chosen nothing is copied
// and the prompt for the missing choice comes back ("Please select a binder
// grade", "Please select a subtype"); empty after the import.
enum class AdvancedImport { CalculatedHma, BasicLayers, IntermediateLayers };
std::string ImportIntoAdvanced(LayrixDocData& d, AdvancedImport what);

// "Calculate HMA Modulus Weekly". Turning it on at the Advanced level also
// goes back to the Basic level (the window asks first).
void SetWeeklyAsphaltModuli(LayrixDocData& d, bool on);

inline constexpr char kWeeklyLimitationCaption[] = "Weekly HMA Limitation";
inline constexpr char kDisableWeeklyQuestion[] =
    "Weekly HMA values are not available in advanced mode.\nDisable weekly calculation?";
inline constexpr char kWeeklyToBasicQuestion[] =
    "Weekly HMA values are not available in advanced mode.\nChange mode to Basic?";
