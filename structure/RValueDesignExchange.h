#pragma once
// What the structure pages hand the R-value design dialog and take back from
// it: the design ESALs, the subgrade's R-value, the R-value options and the
// layers above the subgrade. After OK a changed R-value, or the designer's
// yes to the question, sets the subgrade's modulus from the R-value.

#include <string>

#include "app/LayrixDocData.h"

struct RValueDesignLayer {
  int lifts = 0;  // nLifts (layers 0-2), lifts or sub-layers minus one
  int type = 0;   // LayerType
  int colour = 0; // RRRGGGBBB
  std::string label;  // "AggBase: Cl.5"
  double thickness = 0;  // inches, 2 decimals
  double granularEquivalentFactor = 0;
};

struct RValueDesignExchange {
  bool research = false;
  std::string path;
  int esals = 0;           // the design (lifetime) ESALs
  std::string rValueText;  // the subgrade R-value, one decimal
  int useAdjustedRValue = 0;
  int useDefaultStdDev = 0;
  double stdDev = 0;
  int layers = 0;  // layers above the subgrade, at most 3
  std::string thicknessTitle;
  RValueDesignLayer rows[4];
  int selectGranularLayer = -1;  // a subbase of Select Granular, or -1
};

inline constexpr char kRValueOverlayMessage[] = "The R-Value method cannot be used for overlay design.";
inline constexpr char kUseRValueQuestion[] = "Use this R-Value to estimate subgrade modulus?";
inline constexpr char kUseRValueCaption[] = "Use R-Value";

// The dialog's values from the project (`path`: the project's file).
RValueDesignExchange RValueDesignExchangeOf(const LayrixDocData& d, const std::string& path);

// Whether OK asks kUseRValueQuestion: the subgrade's soil-test flag is off.
bool AsksToUseRValue(const LayrixDocData& d);

enum class RValueAnswer { NotAsked, Yes, No };

// What OK takes back wherever the dialog was opened: the options; changed
// ESALs (the first-year value follows over the design period; none without
// one); each thickness the designer changed; a changed R-value into the
// subgrade's R-value of its soil kind. True when the R-value changed.
bool TakeBackRValueDesignInputs(LayrixDocData& d, const RValueDesignExchange& r);

// OK on the structure page: the options; changed ESALs (the first-year value follows over the
// design period; none without one); each thickness the designer changed;
// a changed R-value into the subgrade's R-value of its soil kind. Then the
// subgrade's modulus comes from the R-value (at least 3000 psi, the soil test
// an average R-value, the structure at the Intermediate level) when the
// designer said yes, or when the R-value changed; a no also clears the
// subgrade's soil-test flag.
void TakeBackRValueDesign(LayrixDocData& d, const RValueDesignExchange& r, RValueAnswer answer);
