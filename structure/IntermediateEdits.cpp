/*
 * Takes the edits made at the Intermediate design level into the project and checks them. Typed
 * values, test boxes and test methods switch StrucMode to this level and then pass through
 * CheckRow, which picks the validator by the layer's column and adds the test method, moisture and
 * property tab from the project. Values already stored take the same path again by way of
 * IntermediateRowValue, which is how a ticked box, a new test method or a new material gets its
 * message.
 */
#include "structure/IntermediateEdits.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/SiltClay.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"
#include "structure/ValueLimits.h"

namespace {

using LT = LayerType;

constexpr int kIntermediate = 1;
constexpr int kSiltClayMethod = TestMethod::CbrOrSiltClay;

bool IsLayer(int layer) { return layer >= 0 && layer < 5; }
// The layer and its type are used as indexes unchecked, so callers test IsLayer first.
int CodeOf(const LayrixDocData& d, int layer) { return d.LayerMaterialCodes[layer][d.nMat[layer]]; }
// Soil test values are held in two tables, 0 for engineered soil and 1 for the other soil. Any
// other type would also give 1, so callers make sure of a soil layer first.
int SoilIndex(const LayrixDocData& d, int layer) { return d.nMat[layer] == LT::EngineeredSoil ? 0 : 1; }

// The check of one row with the project's settings, by the layer's column.
PropertyOutcome CheckRow(LayrixDocData& d, int layer, double shown, bool keepFactor, bool materialChanged) {
  PropertyEdit e;
  e.si = d.SIUnits != 0;
  e.layer = layer;
  e.propertyTab = std::clamp(d.m_PropertyTab, 0, 3);
  e.keepResistanceFactor = keepFactor;
  e.materialChanged = materialChanged;
  e.value = shown;
  switch (IntermediateColumnOf(d.nMat[layer])) {
    case IntermediateColumn::Aggregate:
      e.testMethod = std::clamp(d.AggTest, 0, 3);
      // Only the first type of the pair is read; SetTestMoisture writes both entries alike, so one
      // is enough.
      e.wet = d.m_TestCondition[LT::AggregateBase] == 1;
      return ValidateAggregateProperty(d, e);
    case IntermediateColumn::Soil:
      e.testMethod = std::clamp(d.SoilTest, 0, 3);
      e.wet = d.m_TestCondition[LT::EngineeredSoil] == 1;
      return ValidateSoilProperty(d, e);
    case IntermediateColumn::Other:
      return ValidateOtherLayerProperty(d, e);
    // An asphalt row has no validator here: its value comes back as shown, without a message.
    case IntermediateColumn::Hma:
      break;
  }
  return {shown, {}};
}

// The stored value is read in display units, kPa under SI, because CheckRow hands it on with the
// same unit flag as a typed one.
PropertyOutcome CheckStoredRow(LayrixDocData& d, int layer, bool materialChanged = false) {
  return CheckRow(d, layer, IntermediateRowValue(d, layer), false, materialChanged);
}

// The rows of a column whose box is set, checked again in row order.
std::vector<std::string> CheckTestedRows(LayrixDocData& d, IntermediateColumn column, int first, int last) {
  std::vector<std::string> messages;
  for (int layer = first; layer <= last; ++layer) {
    if (IntermediateColumnOf(d.nMat[layer]) != column) continue;
    const int* box = column == IntermediateColumn::Aggregate ? d.bAggtest : d.bSoiltest;
    if (!box[layer]) continue;
    const PropertyOutcome out = CheckStoredRow(d, layer);
    if (!out.message.empty()) messages.push_back(out.message);
  }
  return messages;
}

}  // namespace

IntermediateColumn IntermediateColumnOf(int layerType) {
  if (IsAsphaltType(layerType)) return IntermediateColumn::Hma;
  if (IsAggregateType(layerType)) return IntermediateColumn::Aggregate;
  if (IsSoilType(layerType)) return IntermediateColumn::Soil;
  return IntermediateColumn::Other;
}

// The property tab decides first: Poisson's ratio, resistance factor and COV do not depend on the
// test method, and the two taken from the level's properties come from season 0. Only the
// remaining tab looks at the layer type and its test.
double IntermediateRowValue(const LayrixDocData& d, int layer) {
  if (!IsLayer(layer)) return 0;
  const bool si = d.SIUnits != 0;
  const auto& inter = d.m_LevelProps[kIntermediate];
  switch (d.m_PropertyTab) {
    case PropertyTab::Poisson: return inter[LayerProperty::Poisson][0][layer];
    case PropertyTab::ResistanceFactor: return d.PFInter[layer];
    case PropertyTab::ModulusCov: return inter[LayerProperty::ModulusCov][0][layer];
    default: break;
  }
  const int type = d.nMat[layer];
  if (IsAggregateType(type)) {
    const int t = std::clamp(d.AggTest, 0, 3);
    // Of the test methods only the modulus has psi to convert; the others are shown as stored in
    // both unit systems.
    return t == TestMethod::Modulus ? PsiToKPa(si, d.AggTestValues[0][layer]) : d.AggTestValues[t][layer];
  }
  if (IsSoilType(type)) {
    const int t = std::clamp(d.SoilTest, 0, 3);
    const double v = d.SoilTestValues[SoilIndex(d, layer)][t][layer];
    return t == TestMethod::Modulus ? PsiToKPa(si, v) : v;
  }
  return PsiToKPa(si, d.OtherTest[layer]);
}

PropertyOutcome CommitIntermediateValue(LayrixDocData& d, int layer, double shown) {
  if (!IsLayer(layer)) return {shown, {}};
  d.StrucMode = kIntermediate;
  return CheckRow(d, layer, shown, d.m_PropertyTab == PropertyTab::ResistanceFactor, false);
}

PropertyOutcome CheckSoilTestValue(LayrixDocData& d, int layer) {
  if (!IsLayer(layer) || !IsSoilType(d.nMat[layer])) return {};
  return CheckStoredRow(d, layer);
}

TestBoxOutcome SetIntermediateTestBox(LayrixDocData& d, int layer, bool checked) {
  TestBoxOutcome out;
  if (!IsLayer(layer)) return out;
  d.StrucMode = kIntermediate;
  const int type = d.nMat[layer];
  const IntermediateColumn column = IntermediateColumnOf(type);
  if (column == IntermediateColumn::Hma) return out;
  if (column == IntermediateColumn::Other) {
    // A layer of this column stores its box either way, without the material question that follows
    // for aggregate and soil.
    d.m_bOtherTest[layer] = checked;
    if (checked) out.message = CheckStoredRow(d, layer).message;
    return out;
  }
  // Without a material there are no Basic defaults to fall back on: the
  // material is asked for first (ClearTestBoxWithMaterial).
  if (!checked && CodeOf(d, layer) >= kOtherMaterial) {
    // The box stays set at this point, since the return comes before it is written;
    // ClearTestBoxWithMaterial clears it when the menu's command arrives.
    out.message = kNoMaterialMessage;
    out.menu = SubtypeMenuOf(type, d.ResearchMode != 0);
    return out;
  }
  int* box = column == IntermediateColumn::Aggregate ? d.bAggtest : d.bSoiltest;
  box[layer] = checked;
  if (checked) out.message = CheckStoredRow(d, layer).message;
  return out;
}

PropertyOutcome CommitSoilPercent(LayrixDocData& d, int layer, bool silt, double entered) {
  if (!IsLayer(layer) || !IsSoilType(d.nMat[layer])) return {entered, {}};
  d.StrucMode = kIntermediate;
  // Each percentage keeps at least 1 % (the soil modulus regression has no
  // value for none), so the one typed is at most 99 %.
  const double typed = std::clamp(RoundTo(false, std::isfinite(entered) ? entered : 1.0, 1), 1.0, 99.0);
  // Both percentages share one stored number, so changing one means unpacking the other and
  // packing the pair again.
  const double packed = d.SoilTestValues[SoilIndex(d, layer)][kSiltClayMethod][layer];
  // Silt is the second of the pair. Editing it keeps the first, and the packing below must follow
  // the same order or the two would change places.
  double other = silt ? UnpackFirstPercent(packed, false) : UnpackSecondPercent(packed, false);
  // The typed value wins: 70 typed against a stored 45 makes 115, so the other drops to 30. With
  // at most 99 typed, at least 1 is left for it.
  if (typed + other > 100) other = 100 - typed;
  const double pair = silt ? PackTwoPercents(other, typed) : PackTwoPercents(typed, other);
  return CheckRow(d, layer, pair, false, false);
}

// Rechecks layers 1 to 3, while the soil counterpart also takes in layer 4; the top layer is in
// neither range.
std::vector<std::string> SetAggregateTestMethod(LayrixDocData& d, int method) {
  d.StrucMode = kIntermediate;
  d.AggTest = std::clamp(method, 0, 3);
  return CheckTestedRows(d, IntermediateColumn::Aggregate, 1, 3);
}

std::vector<std::string> SetSoilTestMethod(LayrixDocData& d, int method) {
  d.StrucMode = kIntermediate;
  d.SoilTest = std::clamp(method, 0, 3);
  return CheckTestedRows(d, IntermediateColumn::Soil, 1, 4);
}

void SetTestMoisture(LayrixDocData& d, bool soil, int wet) {
  d.StrucMode = kIntermediate;
  // The two types of each group have neighbouring numbers, so first and first + 1 cover both
  // aggregates or both soils.
  const int first = soil ? LT::EngineeredSoil : LT::AggregateBase;
  d.m_TestCondition[first] = d.m_TestCondition[first + 1] = wet ? 1 : 0;
}

void SetIntermediatePropertyTab(LayrixDocData& d, int tab) {
  d.StrucMode = kIntermediate;
  d.m_PropertyTab = std::clamp(tab, 0, 3);
}

void SetShowDesignModulus(LayrixDocData& d, int shown) {
  d.StrucMode = kIntermediate;
  d.m_SetupInt14 = shown;
}

// Any nonzero source is stored as 1. The design level is left as it is, unlike in the setters
// above.
void SetModulusSource(LayrixDocData& d, int source) { d.m_ModulusSource = source ? 1 : 0; }

IntermediateMaterialOutcome ApplyIntermediateMaterial(LayrixDocData& d, int layer, int command) {
  IntermediateMaterialOutcome out;
  if (!IsLayer(layer)) return out;
  const MaterialOutcome written = ApplyMaterialCommand(d, layer, command);
  out.kind = written.kind;
  if (written.kind == MaterialOutcome::Refused) out.messages.push_back(written.message);
  // Only a material that was really written goes on to the check; a refusal ends here with its
  // message.
  if (written.kind != MaterialOutcome::Written) return out;
  const IntermediateColumn column = IntermediateColumnOf(d.nMat[layer]);
  const bool soil = column == IntermediateColumn::Soil;
  bool check = soil ? d.bSoiltest[layer] != 0 : column == IntermediateColumn::Aggregate && d.bAggtest[layer];
  if (command == kCmdOtherMaterial) {
    if (column == IntermediateColumn::Aggregate) out.messages.push_back(kOtherNeedsMohrCoulombMessage);
    // The "Other" material brings no Basic defaults, so the row's own test value is checked even
    // when its box is clear.
    check = column == IntermediateColumn::Aggregate || soil;
  }
  if (check) {
    // The soil flag also serves as materialChanged: only a soil row tells its validator that the
    // material is new.
    const std::string message = CheckStoredRow(d, layer, soil).message;
    if (!message.empty()) out.messages.push_back(message);
  }
  return out;
}

IntermediateMaterialOutcome ClearTestBoxWithMaterial(LayrixDocData& d, int layer, int command) {
  if (!IsLayer(layer)) return {};
  d.StrucMode = kIntermediate;
  const IntermediateColumn column = IntermediateColumnOf(d.nMat[layer]);
  // The box is cleared before the material is applied, so ApplyIntermediateMaterial finds it clear
  // and checks the row only for the "Other" material.
  if (column == IntermediateColumn::Aggregate) d.bAggtest[layer] = 0;
  if (column == IntermediateColumn::Soil) d.bSoiltest[layer] = 0;
  return ApplyIntermediateMaterial(d, layer, command);
}

SubtypeClick ClickIntermediateRow(LayrixDocData& d, IntermediateColumn column, int row) {
  // Rows below the structure, types from Bedrock up and clicks in another type's column end before
  // StrucMode is touched, so a stray click does not change the design level.
  if (!IsLayer(row) || row > d.HMALayers || d.nMat[row] >= LT::Bedrock) return {};
  if (IntermediateColumnOf(d.nMat[row]) != column) return {};
  d.StrucMode = kIntermediate;
  return ClickSubtype(d, row);
}
