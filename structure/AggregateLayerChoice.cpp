/*
 * Lists the aggregate layers a tool can work on and maps a layer's material to its index among the
 * seven aggregate classes.
 */
#include "structure/AggregateLayerChoice.h"

#include <algorithm>

#include "app/NameTables.h"
#include "structure/LayerTypes.h"

namespace {
// Aggregate base classes 0-2, subbase classes 0-3 (the classes the
// aggregate properties hold: seven in all).
constexpr int kClassesOf[2] = {3, 4};
}  // namespace

std::vector<AggregateLayerChoice> AggregateLayerChoices(const LayrixDocData& d) {
  std::vector<AggregateLayerChoice> out;
  for (int layer = 1; layer <= 3; ++layer) {
    const int type = d.nMat[layer];
    if (!IsAggregateType(type)) continue;
    out.push_back({layer, std::to_string(layer + 1),
                   MaterialName(false, type, d.LayerMaterialCodes[layer][type])});
  }
  return out;
}

int AggregateClassIndex(const LayrixDocData& d, int layer) {
  if (layer < 0 || layer > 4) return -1;
  const int type = d.nMat[layer];
  if (!IsAggregateType(type)) return -1;
  // 0 for base, 1 for subbase, which also selects the class count.
  const int kind = type - LayerType::AggregateBase;
  const int code = d.LayerMaterialCodes[layer][type];
  // kUndefinedMaterial falls out here too, being beyond either count.
  if (code < 0 || code >= kClassesOf[kind]) return -1;
  // Subbase code 2 gives 3 * 1 + 2 = 5; results run from 0 to 6.
  return 3 * kind + code;
}
