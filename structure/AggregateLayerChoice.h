#pragma once
// The aggregate layers that the structure pages' aggregate tools (the
// Mohr-Coulomb criterion, the aggregate properties, the moisture
// characteristics) offer: aggregate base and subbase layers among layers 1
// to 3, with the number and material name the choice dialog lists.

#include <string>
#include <vector>

#include "app/LayrixDocData.h"

struct AggregateLayerChoice {
  int layer = 0;            // 1..3
  std::string number;       // counted from 1: "2".."4"
  std::string materialName; // long form
};
// In layer order; empty when no such layer exists (the tool then changes
// nothing).
std::vector<AggregateLayerChoice> AggregateLayerChoices(const LayrixDocData& d);

// The aggregate class of an aggregate layer, 3 x (type - 2) + code, for the
// aggregate properties; -1 when the layer has no class material ("Other" or
// none chosen), which the page refuses with kNoMaterialMessage.
int AggregateClassIndex(const LayrixDocData& d, int layer);
inline constexpr const char* kNoMaterialMessage =
    "A material type must be selected in order to use default properties.";
