/*
 * Supplies the wording and the rows of the equivalent thickness dialog. The material number goes
 * through one shared test, so caption and explanation agree on asphalt or aggregate, while the
 * rows depend only on the values and the unit option.
 */
#include "tools/EquivThicknessList.h"

#include "base/CrtNumberText.h"
#include "base/Units.h"

// There is no lower bound, so a negative number also counts as asphalt.
bool EquivThicknessOfAsphalt(int material) { return material < 2; }

std::string EquivThicknessCaption(int material) {
  return EquivThicknessOfAsphalt(material) ? "Layrix - Equivalent Thickness (HMA)"
                                           : "Layrix - Equivalent Thickness (Aggregate)";
}

std::string EquivThicknessExplanation(int material) {
  if (EquivThicknessOfAsphalt(material))
    return "Two sublayers or lifts are modeled as one layer\r\nwith the same material properties as the bottom "
           "lift.\r\nThe thickness of the top lift is adjusted so that the\r\nstiffness is the same as that of the "
           "bottom lift.\r\nAn equivalent thickness for three lifts is determined\r\nby first combining the bottom "
           "and middle lifts.\r\nThis equivalent lift is then combined with the top lift.";
  return "Two sublayers or lifts are modeled as one layer\r\nwith the same material properties as the top "
         "lift.\r\nThe thickness of the bottom lift is adjusted so that\r\nthe stiffness is the same as that of the "
         "top lift.\r\nAn equivalent thickness for three lifts is determined\r\nby first combining the top and "
         "middle lifts. This\r\nequivalent lift is then combined with the bottom lift.";
}

std::vector<EquivThicknessRow> EquivThicknessRows(const std::vector<double>& inches, bool si) {
  static const char* const kSeasons[5] = {"Fall", "Winter", "Early Spring", "Late Spring", "Summer"};
  // The count alone picks the labels: five values become Fall to Summer in that order, four become
  // "1" to "4", and an empty list gives no rows.
  const bool seasons = inches.size() == 5;
  std::vector<EquivThicknessRow> rows;
  for (std::size_t i = 0; i < inches.size(); ++i)
    rows.push_back({seasons ? kSeasons[i] : std::to_string(i + 1), CrtGcvt(InchToMm(si, inches[i]), 3)});
  return rows;
}
