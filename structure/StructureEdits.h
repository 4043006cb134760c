#pragma once
// The edits of the structure view on the project: the thickness (or
// thickness COV) of layers 0-3 typed or spun, "Round", the confidence level,
// mean values and the design level. Each writes the project through the
// thickness setters, so that a design thickness never lags its thickness;
// the window shows the message an edit returns after its refresh.

#include <string>

#include "app/LayrixDocData.h"
#include "structure/LayerTypes.h"
#include "structure/ValueLimits.h"

// What the thickness edits show: 0 thicknesses, 1 their COVs, 2 the
// thicknesses at the confidence level (not editable).
struct ThicknessView {
  enum : int { Thickness = 0, Cov = 1, Adjusted = 2 };
};

// What the leveling check of a thin aggregate layer compares the layer
// above by: its thickness (H), or its design thickness (HAdjusted), which
// the output view's spins compare.
enum class ThicknessAbove { Thickness, DesignThickness };

// The row of the shared thickness check for a value typed into layer
// `layer`'s thickness edit (the layer above as the project holds it).
ThicknessRow ThicknessRowOf(const LayrixDocData& d, int layer, double input,
                            ThicknessAbove above = ThicknessAbove::Thickness);

// A layer of lifts (layer 0) or sub-layers (layers 1, 2) is edited in its
// dialog, not in the thickness edit or spin.
enum class ThicknessEditTarget { Value, HmaLifts, SubLayers };
ThicknessEditTarget ThicknessEditOpens(const LayrixDocData& d, int layer, int thicknessView);

struct ThicknessEdit {
  double shown = 0;      // what the edit shows now
  std::string message;   // shown after the refresh; the focus goes back to the edit
  bool fwdEntry = false; // an Old HMA layer 1 or 2 at the Intermediate level with moduli from
                         // deflections: the Intermediate page's FWD entry runs next
};

// A value typed into the thickness edit of layer `layer` (0..3) in the
// shown unit: a thickness (stored in inches, also the top lift of layer
// 0), a COV, or with the adjusted thicknesses shown nothing.
ThicknessEdit EditLayerThickness(LayrixDocData& d, int layer, double shown, int thicknessView);

// One click of the thickness spin of layer `layer` on the shown thickness,
// within the bounds of the view the spin belongs to (SpinThickness: the
// structure view's).
ThicknessEdit SpinThicknessWithin(LayrixDocData& d, int layer, double shown, int delta, SpinRange range,
                                  ThicknessAbove above = ThicknessAbove::Thickness);
ThicknessEdit SpinThickness(LayrixDocData& d, int layer, double shown, int delta);

// "Round" (English units): the top layer's thickness to its half inch.
void RoundTopLayer(LayrixDocData& d, double shownInches);

// The confidence level, held to 50-99 %, and "Default" (70 %); the design
// thicknesses follow.
void SetConfidenceLevel(LayrixDocData& d, double percent);

// "Use Mean Values": the design values become the means; with them on, the
// adjusted thicknesses and COVs are not shown any more.
void SetUseMeanValues(LayrixDocData& d, bool on);

// A type chosen in the type box of layer `layer`: the type's rules
// (ChangeLayerType, structure/LayerTypes.h); then a layer that became a soil
// at the Intermediate level with its test box set has its soil test value
// checked again (CheckSoilTestValue), on the value its new kind of soil
// holds, so that it keeps no design modulus from the other kind's table.
// The check's message, if any, comes after the type's own.
LayerTypeOutcome ChooseLayerType(LayrixDocData& d, int layer, int type);

// The design-level combo box (0 Basic, 1 Intermediate, 2 Advanced). Basic
// is refused while a layer is of type "Other"; the message says why.
std::string SetStructureDesignLevel(LayrixDocData& d, int level);
inline constexpr char kBasicWithOtherMessage[] = "Basic is not allowed when \"Other\" materials are selected.";
