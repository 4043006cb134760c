#include "structure/LayerTypes.h"

#include "structure/DefaultStructures.h"
#include "structure/LayerThickness.h"

namespace {

using LT = LayerType;

// Masks of the rules, named by the types they hold.
constexpr int kHmaOrOther = 2049;          // HMA, Other
constexpr int kUnderHma = 1935;            // Old HMA, base, subbase, engineered soil, rubblized, CIR, SFDR, Other
constexpr int kUnderBase = 897;            // base, subbase, engineered soil, Other
constexpr int kUnderSubbase = 385;         // subbase, engineered soil, Other
constexpr int kUnderSoil = 97;             // undisturbed soil, bedrock, Other
constexpr int kUnderSoilResearch = 113;    // ... and groundwater
constexpr int kUnderOther = 961;           // base, subbase, both soils, Other
constexpr int kEngineeredOrOther = 129;    // engineered soil, Other
constexpr int kSoilOrOther = 193;          // both soils, Other
constexpr int kSoilBedrockOrOther = 225;   // both soils, bedrock, Other
constexpr int kOtherOnly = 1;

bool Below(int type, int limit) { return type < limit; }

// An asphalt layer lies right above: only an engineered soil or groundwater
// stays.
void EngineeredSoilFixUp(int& type) {
  if (type != LT::EngineeredSoil && type != LT::Groundwater) type = LT::EngineeredSoil;
}

void Layer2Rules(int t1, int& t2, int& mask, bool research) {
  switch (t1) {
    case LT::Hma:
      mask = kUnderHma;
      if (t2 == LT::UndisturbedSoil || t2 == LT::Bedrock) t2 = LT::AggregateBase;
      break;
    case LT::OldHma:
      mask = kUnderBase;
      if (t2 == LT::Hma || t2 == LT::UndisturbedSoil || t2 == LT::Bedrock) t2 = LT::AggregateBase;
      break;
    case LT::AggregateBase:
    case LT::RubblizedConcrete:
    case LT::Cir:
    case LT::Sfdr:
      mask = kUnderBase;
      if (Below(t2, LT::AggregateBase) || t2 == LT::Bedrock) t2 = LT::EngineeredSoil;
      break;
    case LT::AggregateSubbase:
      mask = kUnderSubbase;
      if (Below(t2, LT::AggregateSubbase) || t2 == LT::Bedrock) t2 = LT::EngineeredSoil;
      break;
    case LT::EngineeredSoil:
      if (!research) {
        mask = kUnderSoil;
        t2 = LT::UndisturbedSoil;
      } else {
        mask = kUnderSoilResearch;
      }
      if (Below(t2, LT::EngineeredSoil)) t2 = LT::UndisturbedSoil;
      break;
    case LT::Other:
      mask = kUnderOther;
      break;
    default:
      break;
  }
}

void Layer3Rules(int t2, int& t3, int& mask, bool overlay) {
  switch (t2) {
    case LT::Hma:
      mask = kEngineeredOrOther;
      EngineeredSoilFixUp(t3);
      break;
    case LT::OldHma:
      mask = kEngineeredOrOther;
      if (!overlay) EngineeredSoilFixUp(t3);
      break;
    case LT::AggregateBase:
    case LT::AggregateSubbase:
      mask = kSoilOrOther;
      if (!overlay) {
        if (Below(t3, LT::EngineeredSoil) || t3 == LT::Bedrock) t3 = LT::EngineeredSoil;
      } else {
        mask = t2 == LT::AggregateBase ? kUnderBase : kUnderSubbase;
      }
      break;
    case LT::EngineeredSoil:
      mask = kSoilBedrockOrOther;
      if (!overlay && Below(t3, LT::EngineeredSoil)) t3 = LT::UndisturbedSoil;
      break;
    case LT::UndisturbedSoil:
      mask = kUnderSoil;
      if (!overlay && Below(t3, LT::UndisturbedSoil)) t3 = LT::UndisturbedSoil;
      break;
    case LT::Bedrock:
      mask = kOtherOnly;
      if (Below(t3, LT::Bedrock)) t3 = LT::Bedrock;
      break;
    case LT::Groundwater:
      mask = kOtherOnly;
      if (Below(t3, LT::Bedrock)) t3 = LT::Other;
      break;
    case LT::Other:
      mask = kSoilOrOther;
      if (!overlay) {
        if (Below(t3, LT::EngineeredSoil)) t3 = LT::UndisturbedSoil;
      } else {
        mask = kUnderBase;
      }
      break;
    default:
      break;
  }
}

void Layer4Rules(int t3, int& t4, int& mask) {
  switch (t3) {
    case LT::EngineeredSoil:
      mask = kSoilBedrockOrOther;
      if (Below(t4, LT::EngineeredSoil)) t4 = LT::UndisturbedSoil;
      break;
    case LT::UndisturbedSoil:
      mask = kUnderSoil;
      if (Below(t4, LT::UndisturbedSoil)) t4 = LT::UndisturbedSoil;
      break;
    case LT::Bedrock:
    case LT::Groundwater:
      mask = kOtherOnly;
      if (Below(t4, LT::Bedrock)) t4 = LT::Other;
      break;
    case LT::Other:
      mask = kSoilOrOther;
      if (Below(t4, LT::EngineeredSoil)) t4 = LT::UndisturbedSoil;
      break;
    default:
      break;
  }
}

// The last (semi-infinite) layer k (1..3) by the layer above it.
void LastLayerRules(int above, int& type, int& mask) {
  if (above >= LT::AggregateBase) {
    mask = kSoilOrOther;
    if (Below(above, LT::EngineeredSoil)) {
      if (Below(type, LT::EngineeredSoil) || type == LT::Bedrock) type = LT::EngineeredSoil;
    } else if (Below(type, LT::EngineeredSoil)) {
      type = LT::UndisturbedSoil;
    }
  } else {
    mask = kEngineeredOrOther;
    EngineeredSoilFixUp(type);
  }
}

}  // namespace

void ApplyTypeRules(int t[5], int mask[5], int lastLayer, bool overlay, bool research) {
  mask[0] = kHmaOrOther;
  if (t[0] != LT::Other) t[0] = LT::Hma;

  mask[1] = kUnderHma;
  if (t[1] == LT::UndisturbedSoil || t[1] == LT::Bedrock) t[1] = LT::AggregateBase;

  Layer2Rules(t[1], t[2], mask[2], research);
  Layer3Rules(t[2], t[3], mask[3], overlay);
  if (t[3] >= LT::EngineeredSoil) Layer4Rules(t[3], t[4], mask[4]);

  if (lastLayer == 1) {
    mask[1] = kEngineeredOrOther;
    EngineeredSoilFixUp(t[1]);
  } else if (lastLayer == 2 || lastLayer == 3) {
    LastLayerRules(t[lastLayer - 1], t[lastLayer], mask[lastLayer]);
  }

  // A rule may keep or force a type its own mask leaves out (bedrock under
  // bedrock, groundwater as the last layer, a layer read from a file); such
  // a type joins the mask, so that the combo box can show it.
  for (int layer = 0; layer < 5; ++layer) mask[layer] |= TypeBit(t[layer]);
}

void ApplyTypeRules(LayrixDocData& d) {
  ApplyTypeRules(d.nMat, d.m_LayerTypeMask, d.HMALayers, d.Overlay != 0, d.ResearchMode != 0);
}

std::vector<int> TypeComboTypes(int mask) {
  std::vector<int> types;
  for (int type = 0; type < LT::Count; ++type)
    if (mask & TypeBit(type)) types.push_back(type);
  return types;
}

int TypeComboItem(int mask, int type) {
  if (!(mask & TypeBit(type))) return -1;
  int item = 0;
  for (int t = 0; t < type; ++t) item += (mask & TypeBit(t)) != 0;
  return item;
}

int TypeOfComboItem(int mask, int item) {
  const std::vector<int> types = TypeComboTypes(mask);
  return item >= 0 && item < static_cast<int>(types.size()) ? types[item] : -1;
}

namespace {

int CodeOf(const LayrixDocData& d, int layer, int type) { return d.LayerMaterialCodes[layer][type]; }

// "Other" needs a modulus: not at the Basic level. The layer's resistance
// factor and Intermediate Poisson's ratios become those of its material.
void TakeOtherMaterial(LayrixDocData& d, int layer, LayerTypeOutcome& out) {
  if (d.StrucMode == 0) {
    out.messages.push_back(kOtherNeedsModulusMessage);
    d.StrucMode = 1;
  }
  d.PFInter[layer] = 1.0;
  for (int s = 0; s < 5; ++s) d.m_LevelProps[1][1][s][layer] = d.UOther[layer];
}

// The lifts of layer 0 or the sub-layers of layer 1 or 2 end: the first
// keeps the whole thickness.
void EndLifts(LayrixDocData& d, int layer) {
  d.nLifts[layer] = 0;
  if (layer == 0) {
    d.HMALifts[0] = d.H[0];
    for (int k = 1; k < 4; ++k) d.HMALifts[k] = 0;
  } else {
    d.m_SubLayerThickness(layer, 0) = d.H[layer];
    for (int k = 1; k < 4; ++k) d.m_SubLayerThickness(layer, k) = 0;
  }
}

// An undisturbed soil under an engineered soil shares its class.
void ShareSoilClass(LayrixDocData& d, int layer) {
  if (d.nMat[layer] == LT::UndisturbedSoil && d.nMat[layer - 1] == LT::EngineeredSoil)
    d.LayerMaterialCodes[layer][LT::UndisturbedSoil] = d.LayerMaterialCodes[layer - 1][LT::EngineeredSoil];
}

// The subtype and binder prompts of layers 1 and 2.
void PromptForLayer1Or2(const LayrixDocData& d, int type, int code, LayerTypeOutcome& out) {
  if (type < LT::Bedrock && d.StrucMode == 0 && code == kUndefinedMaterial) out.prompt = 0;
  if (type == LT::Hma && code == kUndefinedMaterial && d.StrucMode < 2) out.prompt = d.StrucMode;
  if (type == LT::OldHma && d.m_ModulusSource == 0 && d.StrucMode == 1) out.prompt = 1;
}

}  // namespace

LayerTypeOutcome ChangeLayerType(LayrixDocData& d, int layer, int type) {
  LayerTypeOutcome out;
  if (layer < 0 || layer > 4 || type < 0 || type >= LT::Count) return out;
  out.changed = d.nMat[layer] != type;
  // Layers 0 and 4 answer a change only; the others also a choice of the
  // type they had.
  if ((layer == 0 || layer == 4) && !out.changed) return out;
  d.UserStruc() = 1;
  d.nMat[layer] = type;
  d.m_StructureTemplate = kUserDefinedStructure;
  if (layer >= 2) ShareSoilClass(d, layer);
  const int code = CodeOf(d, layer, type);
  const bool soilCheck = IsSoilType(type) && d.StrucMode == 1;

  switch (layer) {
    case 0:
      if (type != LT::Hma) TakeOtherMaterial(d, 0, out);
      else if (code == kUndefinedMaterial && d.StrucMode < 2) out.prompt = d.StrucMode;
      break;
    case 1:
      PromptForLayer1Or2(d, type, code, out);
      if (type == LT::OldHma && d.nLifts[0] > 0) EndLifts(d, 0);
      if (!IsAggregateType(type) && d.nLifts[1] > 0) EndLifts(d, 1);
      if (type == LT::Other) TakeOtherMaterial(d, 1, out);
      if (type == LT::AggregateSubbase || (IsAsphaltType(type) && d.nMat[2] == LT::AggregateSubbase))
        out.messages.push_back(kSubbaseUnderHmaWarning);
      out.soilValueCheck = soilCheck && d.bSoiltest[1] != 0;
      break;
    case 2:
      PromptForLayer1Or2(d, type, code, out);
      if (!IsAggregateType(type) && d.nLifts[2] > 0) EndLifts(d, 2);
      if (type == LT::Other) TakeOtherMaterial(d, 2, out);
      if (type == LT::AggregateSubbase && IsAsphaltType(d.nMat[1])) out.messages.push_back(kSubbaseUnderHmaWarning);
      out.soilValueCheck = soilCheck && d.bSoiltest[2] != 0;
      break;
    case 3:
      if (type < LT::Bedrock && d.StrucMode == 0 && code == kUndefinedMaterial) out.prompt = 0;
      if (d.m_ModulusSource == 0 && type == LT::OldHma && code == kUndefinedMaterial) out.prompt = d.StrucMode;
      if (type == LT::Other) TakeOtherMaterial(d, 3, out);
      out.soilValueCheck = soilCheck && d.bSoiltest[3] != 0;
      break;
    case 4:
      if (type < LT::Bedrock && d.StrucMode < 2 && code == kUndefinedMaterial) out.prompt = 0;
      if (type == LT::Other) TakeOtherMaterial(d, 4, out);
      out.soilValueCheck = soilCheck && d.bSoiltest[4] != 0;
      break;
  }
  return out;
}

void MoveSubLayerThicknesses(LayrixDocData& d, int previousLastLayer, int lastLayer) {
  d.m_PrevLastLayer = previousLastLayer;
  for (int L = lastLayer; L < previousLastLayer && L < 4; ++L) {
    if (L < 0) continue;
    d.m_RemovedThickness[L] = d.H[L];
    d.m_RemovedThickness[L + 6] = d.HCOV[L];
    SetLayerThickness(d, L, 0);
    SetThicknessCov(d, L, 0);
  }
  // A layer added takes back what the store kept of it; one the store kept
  // nothing of keeps what it has (a default structure's thickness).
  for (int L = previousLastLayer; L < lastLayer && L < 4; ++L) {
    if (L < 0) continue;
    if (d.m_RemovedThickness[L + 6] > 0) SetThicknessCov(d, L, d.m_RemovedThickness[L + 6]);
    if (d.m_RemovedThickness[L] > 0) SetLayerThickness(d, L, d.m_RemovedThickness[L]);
  }
}

void ResetLayerFlags(LayrixDocData& d) {
  for (int k = 0; k < 4; ++k) d.m_OutputInt7[k] = d.m_OutputInt8[k] = 0;
  for (int k = 0; k < 5; ++k) d.m_OutputInt10[k] = d.m_OutputInt11[k] = 0;
}

bool SetLayerCount(LayrixDocData& d, int lastLayer) {
  if (lastLayer < 1 || lastLayer > 4) return false;
  MoveSubLayerThicknesses(d, d.HMALayers, lastLayer);
  d.UserStruc() = 1;
  d.m_StructureTemplate = kUserDefinedStructure;
  d.HMALayers = lastLayer;
  ResetLayerFlags(d);
  if (lastLayer < 4 && d.nMat[lastLayer] < LT::EngineeredSoil) d.nMat[lastLayer] = LT::EngineeredSoil;
  // The question follows the refresh, which applies the type rules first.
  ApplyTypeRules(d);
  return d.StrucMode < 2 && CodeOf(d, lastLayer, d.nMat[lastLayer]) == kUndefinedMaterial;
}
