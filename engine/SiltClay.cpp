/*
 * Packs two percentages into one double and splits them again, rounding to one decimal in both
 * directions so that binary error in the split does not show.
 */
#include "engine/SiltClay.h"

#include "base/Numbers.h"

namespace {

// The largest silt fraction that cannot carry into the clay digits and still
// rounds to 100.0 % when unpacked.
constexpr double kFullSiltFraction = 0.99999;

}  // namespace

double PackTwoPercents(double clay, double silt) {
  const double siltPart = RoundTo(false, silt, 1) * 0.01;
  // Silt 45.6 adds 0.456. An uncapped 100 would add 1.0, and clay 12.3 would read back as 12.4
  // with no silt.
  return RoundTo(false, clay, 1) * 10.0 + (siltPart >= 1.0 ? kFullSiltFraction : siltPart);
}

double UnpackFirstPercent(double packed, bool whole) {
  // Truncation drops the silt: 123.456 gives 123, then 12.3.
  const double clay = RoundTo(false, TruncToInt32(packed) * 0.1, 1);
  return whole ? RoundTo(false, clay, 0) : clay;
}

double UnpackSecondPercent(double packed, bool whole) {
  const double silt = RoundTo(false, (packed - TruncToInt32(packed)) * 100.0, 1);
  return whole ? RoundTo(false, silt, 0) : silt;
}

std::string SiltClayLabel(double packed, bool shortForm) {
  const double silt = UnpackSecondPercent(packed, false);
  const double clay = UnpackFirstPercent(packed, false);
  if (shortForm) {
    return DoubleToText(false, silt, 0, false, false) + "Si " +
           DoubleToText(false, clay, 0, false, false) + "C";
  }
  return DoubleToText(false, silt, 1, false, false) + "% Silt " +
         DoubleToText(false, clay, 1, false, false) + "% Clay";
}
