#pragma once
// The user actions of the Intermediate structure page as operations on the
// project: a row's value committed, a test box, the silt and clay
// percentages, the radio groups, a material command and a click on a layer
// row. Each one brings the structure to the Intermediate level (the radio
// pair "Default Values" / "FWD Deflections" excepted) and checks values
// through the layer property checks (structure/LayerPropertyChecks.h) with
// the page's settings as the project holds them (tab, test methods,
// moisture). The page runs them through doc.Apply and shows the messages
// they return, in order.

#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "structure/LayerPropertyChecks.h"
#include "structure/MaterialCommands.h"

// The four columns of layer rows, by the layer's type: asphalt, aggregate,
// soil, and every other type.
enum class IntermediateColumn { Hma = 0, Aggregate = 1, Soil = 2, Other = 3 };
IntermediateColumn IntermediateColumnOf(int layerType);

// What row `layer` of the page holds for the project's property tab, in the
// shown unit and unrounded: the test value of the column's method (moduli
// in ksi or MPa; a soil's packed silt/clay pair), the Intermediate Poisson's
// ratio, the resistance factor or the modulus COV.
double IntermediateRowValue(const LayrixDocData& d, int layer);

// A row's edit left: the value checked by the validator of the layer's
// column. With the "Resistance Factors" tab shown the layer keeps its own
// factor as its default.
PropertyOutcome CommitIntermediateValue(LayrixDocData& d, int layer, double shown);

// The page's check of soil layer `layer`'s test value as the project holds
// it for the page's tab and method (the value the row shows): held within
// range, stored, and the layer's design modulus taken from it. The
// structure view runs it after a layer became a soil of another kind, whose
// own test value then counts.
PropertyOutcome CheckSoilTestValue(LayrixDocData& d, int layer);

// A test box of an aggregate, soil or other row set or cleared. Clearing the
// box of an aggregate or soil layer whose material is "Other" or not chosen
// is refused (its Basic defaults depend on the material) and changes
// nothing: `menu` is then the layer's material menu, which the page opens;
// the command chosen there goes to ClearTestBoxWithMaterial.
struct TestBoxOutcome {
  std::string message;
  int menu = -1;  // >= 0: refused, open this menu
};
TestBoxOutcome SetIntermediateTestBox(LayrixDocData& d, int layer, bool checked);

// The silt (`silt`) or clay percentage of a soil row typed: one decimal,
// 1 to 99 %; the other one gives way when the two exceed 100 %; the pair is
// then checked as the soil's test value.
PropertyOutcome CommitSoilPercent(LayrixDocData& d, int layer, bool silt, double entered);

// The radio groups. A new test method checks again the rows of its column
// whose box is set, on the values stored for that method; the messages come
// back in row order.
std::vector<std::string> SetAggregateTestMethod(LayrixDocData& d, int method);
std::vector<std::string> SetSoilTestMethod(LayrixDocData& d, int method);
void SetTestMoisture(LayrixDocData& d, bool soil, int wet);
void SetIntermediatePropertyTab(LayrixDocData& d, int tab);
void SetShowDesignModulus(LayrixDocData& d, int shown);
// "Default Values" (0) or "FWD Deflections" (1); the level stays as it is.
void SetModulusSource(LayrixDocData& d, int source);

// A material command on layer `layer` from the page's menus: the code is
// written (structure/MaterialCommands.h) and the row checked again when its
// box is set; "Other" on an aggregate layer first says that its
// Mohr-Coulomb properties are needed, and checks the row whatever its box.
struct IntermediateMaterialOutcome {
  MaterialOutcome::Kind kind = MaterialOutcome::Ignored;
  std::vector<std::string> messages;  // in order
};
IntermediateMaterialOutcome ApplyIntermediateMaterial(LayrixDocData& d, int layer, int command);

// The box cleared together with the material chosen for it.
IntermediateMaterialOutcome ClearTestBoxWithMaterial(LayrixDocData& d, int layer, int command);

// A left click on row `row` of a column: only the drawn rows of the types
// the column shows answer (see ClickSubtype; an undisturbed soil under an
// engineered soil edits the engineered soil). The menu is that of the
// layer's type in the current mode.
SubtypeClick ClickIntermediateRow(LayrixDocData& d, IntermediateColumn column, int row);

inline constexpr char kOtherNeedsMohrCoulombMessage[] =
    "Mohr-Coulomb properties must be defined for correct critical stress analysis.";
