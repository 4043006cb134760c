#pragma once
// The layer types of the structure and the number of layers: which type may
// lie where (one 12-bit mask of allowed types per layer, bit 11 - type), the
// type a layer takes when its own is no longer allowed, the type combo
// boxes' items, and what choosing a type or a layer count does to the
// project.

#include <string>
#include <vector>

#include "app/LayrixDocData.h"

struct LayerType {
  enum : int {
    Hma = 0,
    OldHma = 1,
    AggregateBase = 2,
    AggregateSubbase = 3,
    EngineeredSoil = 4,
    UndisturbedSoil = 5,
    Bedrock = 6,
    Groundwater = 7,
    RubblizedConcrete = 8,
    Cir = 9,
    Sfdr = 10,
    Other = 11,
    Count = 12
  };
};

inline constexpr int kAllLayerTypes = 4095;
constexpr int TypeBit(int type) { return type >= 0 && type < LayerType::Count ? 1 << (11 - type) : 0; }
inline bool IsAsphaltType(int type) { return type == LayerType::Hma || type == LayerType::OldHma; }
inline bool IsAggregateType(int type) {
  return type == LayerType::AggregateBase || type == LayerType::AggregateSubbase;
}
inline bool IsSoilType(int type) {
  return type == LayerType::EngineeredSoil || type == LayerType::UndisturbedSoil;
}

// The type rules over the five layers, top to bottom: `types` are changed in
// place where a type is not allowed any more, `masks` rebuilt (a layer whose
// rule keeps its mask keeps the one it had). A type the rules keep or force
// outside its layer's mask is added to that mask, so that every layer's type
// is always one of its combo box's items.
void ApplyTypeRules(int types[5], int masks[5], int lastLayer, bool overlay, bool research);

// The same on the project (nMat and m_LayerTypeMask).
void ApplyTypeRules(LayrixDocData& d);

// The items of a layer's type combo box: the allowed types in LayerType
// order. The item of a type, -1 when the mask does not hold it; the type of
// an item, -1 for an item past the end.
std::vector<int> TypeComboTypes(int mask);
int TypeComboItem(int mask, int type);
int TypeOfComboItem(int mask, int item);

// What a new layer type asks of the window after it was stored.
struct LayerTypeOutcome {
  bool changed = false;
  std::vector<std::string> messages;  // shown in this order
  int prompt = -1;          // the next refresh asks: 0 for a subtype, 1 for a binder grade
  bool soilValueCheck = false;  // the Intermediate page checks the layer's soil test value
};

// A type chosen in the combo box of layer `layer` (0..4). The project keeps
// the type (nMat) and, by layer, adjusts what goes with it: "Other" needs
// a modulus, so the Basic level becomes Intermediate ("Modulus must be
// specified in Intermediate or Advanced level."), and the layer takes the
// resistance factor 1 and the Intermediate Poisson's ratios of its "Other"
// material; an Old HMA layer 1 ends the lifts of layer 0, a layer 1 or 2
// that is no aggregate any more ends its sub-layers (the first lift or
// sub-layer keeps the whole thickness); an undisturbed soil under an
// engineered soil takes its class; a subbase under asphalt is warned about.
// A type outside 0..11 or a layer outside 0..4 changes nothing.
LayerTypeOutcome ChangeLayerType(LayrixDocData& d, int layer, int type);

inline constexpr char kOtherNeedsModulusMessage[] = "Modulus must be specified in Intermediate or Advanced level.";
inline constexpr char kSubbaseUnderHmaWarning[] =
    "Aggregate Subbase should not be substitued for Aggregate Base.\n"
    "Insufficient HMA thickness may result in material failure.\n"
    "An \"Allowable Stress\" check to prevent this type of failure\n"
    "is only available for Aggregate Base materials.";
inline constexpr char kSelectSubtypePrompt[] = "Please select a subtype";
inline constexpr char kSelectBinderPrompt[] = "Please select a binder grade";

// The radios "2" to "5": the last layer becomes `lastLayer` (1..4). The
// thicknesses of layers taken away are kept aside and come back with them;
// the batch vary selections are cleared; a new last layer 1..3 of an
// asphalt or aggregate type becomes an engineered soil. True when the window, after its refresh, asks "Please
// select a subtype" for the new last layer. A count outside 1..4 changes
// nothing.
bool SetLayerCount(LayrixDocData& d, int lastLayer);

// Moves the thicknesses and COVs of the layers between the previous last
// layer and the new one into the store or back (m_PrevLastLayer becomes
// `previousLastLayer`); a layer the store holds no thickness (COV) of keeps
// its own. Every thickness goes through SetLayerThickness.
void MoveSubLayerThicknesses(LayrixDocData& d, int previousLastLayer, int lastLayer);

// Clears the batch vary selections of the thickness and modulus rows.
void ResetLayerFlags(LayrixDocData& d);
