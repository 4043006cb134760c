#pragma once
// The structure view's refresh: after every change of the project it brings
// the structure in line with itself (the type rules, the material codes
// that no longer fit, the test flags, the default properties of the Basic
// and Intermediate levels, the design moduli, the derived layer data) and
// returns what the view and its three pages show: the row texts, the
// thickness column, the Advanced page's table and the messages to show.
// A refresh repairs the project but never marks it modified.

#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "structure/DerivedLayerData.h"
#include "structure/LayerRows.h"
#include "structure/StructureWeeklyModuli.h"

// What the view hands the refresh of its own state.
struct RefreshRequest {
  int previousLastLayer = -1;   // the last layer the view showed; -1: none yet
  bool layerCountReported = false;  // the Basic page changed the number of layers
  int pendingPrompt = -1;       // 0 "Please select a subtype", 1 "Please select a binder grade"
  bool reloadSoilTextures = false;  // the Intermediate page asks for its soils' packed values again
  bool repeat = false;          // the second run after the binder dialog: never asks for it again
};

struct StructureRefresh {
  std::vector<std::string> messages;  // shown in this order, one box each
  int turnToPage = -1;                // the sheet page to bring to front, -1 none
  bool promptShown = false;           // the pending prompt was shown: the view clears it
  // The binder of the top asphalt layer was asked for: the view opens its
  // lifts (the HMA mix dialog), then refreshes once more with `repeat`.
  bool openTopLifts = false;

  LayerRowTexts rows;
  ThicknessColumn thickness;
  std::string structuralNumber;  // "Structural Number = 4.9"
  // The Advanced page's week of each season, 1-based, held inside the
  // season (HeldWeekOfSeason), and whether it is not the season's last.
  int weekNumber[5] = {};
  bool weekCanAdvance[5] = {};
  double spinMin[4] = {}, spinMax[4] = {};  // the thickness spins, shown unit
  std::string modulusUnit;       // "ksi" / "MPa"
  std::string temperatureLabel;  // "Temperature, °F"
  std::string aggregateCondition, soilCondition;  // "Wet" / "Optimal"
  // The Advanced page's table [season][layer]: the parameter it shows
  // (m_ExtraInt1: 0 modulus, 1 Poisson's ratio, 2 multiplier, 3 COV, 4
  // design modulus) at the design level, moduli in ksi or MPa (4
  // significant digits), COVs whole, the others with 2 decimals. With
  // weekly asphalt moduli below the Advanced level an asphalt layer's
  // modulus, design modulus and Poisson's ratio are those of the week shown
  // in each season (weekNumber).
  double seasonTable[5][5] = {};
  StepModuli weeks;      // the 52 weeks of the structure's asphalt moduli
  AnnualAsphalt annual;  // the mean air temperature, annual asphalt modulus and equivalent thickness
  // The Intermediate page's column by its tab (m_PropertyTab): 0 the test
  // value of the layer's method (aggregates AggTest, soils SoilTest, other
  // types their modulus; Mr and moduli in ksi or MPa; 4 significant
  // digits), 1 Poisson's ratio and 2 resistance factor (2 decimals), 3
  // modulus COV (whole). A soil of the silt/clay method shows its two
  // percentages instead.
  double intermediateValue[5] = {};
  bool siltClay[5] = {};
  double silt[5] = {}, clay[5] = {};
};

StructureRefresh RefreshStructure(LayrixDocData& d, const RefreshRequest& request);

// The rules of the layers' types (structure/LayerTypes.h) and the test
// flags that follow the types.
void ApplyLayerRules(LayrixDocData& d);

// The values the layers' types, classes and thicknesses give, as the
// refresh works them out after the rules: the asphalt and rutting layers,
// the default properties of the Basic and Intermediate levels (each class's
// seasonal moduli, Poisson's ratios, COVs and seasonal factors through its
// resistance factor), the layers below the last, the asphalt and
// temperature depths with the pavement temperatures worked out from air
// temperatures, the asphalt layers' seasonal moduli, the moduli held to
// their caps, the design moduli and the design thicknesses.
void WorkOutLayerValues(LayrixDocData& d);

// A class written outside the structure view (the output's class menu, the
// sub-layer dialog's OK): the rules, the values above and the structural
// numbers, so that the runs read the class as the structure view's next
// look would leave it. At the Advanced level no run value comes from a
// class. Not run at every change: a project built in code takes its
// level's properties at its first look at the structure view.
void WorkOutClassValues(LayrixDocData& d);

// The design modulus of every layer, season and level (property 4 of
// m_LevelProps) from its mean and COV at the project's confidence, or the
// mean with mean values on.
void DesignModuli(LayrixDocData& d);

// What a read project has again although its file does not keep it, worked
// out from the members it keeps: the climate's, brought in line first as
// `climate` asks (RestoreUnstoredClimate, whose line saying what it brought
// back is returned), the design moduli, which the output view's checks
// read, the asphalt layers' temperature depths and, for temperatures worked
// out from air temperatures, their pavement temperature rows, and the design
// thicknesses with the layers' structural numbers, which the FWD data
// dialog reads. The program runs it after every read.
std::string RestoreUnstoredMembers(LayrixDocData& d, const HeldOnReading& held = {},
                                   ClimateOnOpening climate = ClimateOnOpening::InLine);

inline constexpr char kWeeklyAtAdvancedMessage[] = "Weekly calculation cannot be used in Advanced Mode.";
inline constexpr char kAggregateTopMultiLayerMessage[] = "Aggregate layer not compatible with multilayer function.";
