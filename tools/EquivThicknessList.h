#pragma once
// What the equivalent thickness dialog lists and says: one row per season (5
// values) or per week (any other count), the thickness with 3 significant
// digits as the old run-time's _gcvt wrote it, and the explanation of the
// combined layer for asphalt lifts or aggregate sub-layers.

#include <string>
#include <vector>

struct EquivThicknessRow {
  std::string period;     // "Fall" .. "Summer", or the week number from 1
  std::string thickness;  // inches, or millimetres in SI
};

// material below 2: asphalt lifts; 2 and above: aggregate sub-layers.
bool EquivThicknessOfAsphalt(int material);
std::string EquivThicknessCaption(int material);
std::string EquivThicknessExplanation(int material);
std::vector<EquivThicknessRow> EquivThicknessRows(const std::vector<double>& inches, bool si);
