#pragma once
// "Finished Structure": the checks of the structure as a whole, the page of
// the structure sheet that mends the last failed one, and on success the
// names of the layers that the output module reads and their modulus limits,
// which the project file keeps (a run takes the limits of the layers' types
// as they are now, SamplingModulusLimits).

#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "structure/LayerRows.h"

// The deepest asphalt layers among layers 0-3 within the structure (0 up to
// HMALayers): m_HasAsphaltLayer, m_LastHMALayer (HMA) and m_LastAsphaltLayer
// (HMA or Old HMA), -1 when there is none. Read from the project's layer
// types and count alone, so that every reader agrees.
void FindAsphaltLayers(LayrixDocData& d);

// A new project starts every modulus at 1 psi, which the Advanced page's
// grid shows but never stores (it holds each layer type to its lower
// limit). At the Advanced level a modulus below what the grid stores for its
// layer's type (LowestGridModulus) therefore counts as not entered: the
// structure is not finished with it and shows no structural number. (Read
// as the check's own rule, only a modulus of 0 stopped the structure, and
// every layer went to the analysis at 1 psi.) The other levels compute their
// moduli; their check stays the one for 0.
bool AdvancedModulusEntered(double modulusPsi, int layerType);
// Every modulus the structure uses at the Advanced level entered: the
// seasons in use with a length above 0, the layers within the structure.
bool AdvancedModuliEntered(const LayrixDocData& d);

// The structure sheet's pages, the same numbers as the design levels.
struct StructurePage {
  enum : int { Basic = 0, Intermediate = 1, Advanced = 2 };
};

struct FinishCheck {
  bool done = false;
  std::vector<std::string> messages;  // one box each, in this order
  int page = 0;                       // the page the sheet turns to when not done
};

// The checks, in order: an asphalt layer for fatigue; a soil layer for
// rutting unless the structure is an overlay; at the Basic level every
// subtype chosen; in research mode the thickness COVs (zero ones are only
// reported; at the Advanced level they must have been viewed); the Poisson's
// ratios (none zero; at the Advanced level viewed); the moduli (none zero,
// at the Advanced level every one entered).
// Only the seasons in use with a length above 0 and the layers within the
// structure are looked at. A check that asks for values to be viewed turns
// the Advanced page to them and counts them viewed, so the next press passes
// it. When all pass the structure is done and the layer names (`rows` as the
// refresh built them) are copied for the output module, the modulus limits
// for the file.
// `activePage` is the page shown before the press.
FinishCheck FinishStructure(LayrixDocData& d, const LayerRowTexts& rows, int activePage);

inline constexpr char kNoAsphaltMessage[] = "At least 1 HMA layer is required to determine fatigue damage.";
inline constexpr char kNoSoilMessage[] = "At least 1 soil layer is required to determine rutting damage.";
inline constexpr char kSubtypesMissingMessage[] = "Make sure all material subtypes have been selected.";
inline constexpr char kZeroCovMessage[] = "One or more Coefficient of Variation values are zero.";
inline constexpr char kCovNotViewedMessage[] = "Coefficients of Variation have not been viewed";
inline constexpr char kZeroPoissonMessage[] = "One or more Poisson's Ratio values are zero.";
inline constexpr char kPoissonNotViewedMessage[] = "Poisson's Ratios have not been viewed";
inline constexpr char kZeroModulusBasicMessage[] = "Make sure material subtypes are selected";
inline constexpr char kZeroHmaModulusMessage[] = "Make sure HMA subtypes are selected";
inline constexpr char kZeroModulusMessage[] = "One or more modulus values are zero.";
