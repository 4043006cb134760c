#pragma once
// The default structures: the six buttons of the Basic structure page and
// the structure "Finished Traffic" proposes from the lifetime ESALs.
//
// A default never throws away a designer's choice: a subtype default is
// written only into a slot that holds MaterialCode::Undefined (59), and most
// thickness defaults only into a layer whose thickness is 0.

#include "app/LayrixDocData.h"

inline constexpr int kUndefinedMaterial = 59;
inline constexpr int kOtherMaterial = 58;

// The Basic page's default structures (m_StructureTemplate):
//   0 HMA, aggregate base, engineered soil;
//   1 HMA, base, subbase, engineered soil;
//   2 two HMA lifts, base, engineered soil;
//   3 HMA overlay, old HMA, base, engineered soil;
//   4 full-depth HMA on engineered soil;
//   5 user defined (no layer changes).
inline constexpr int kStructureTemplates = 6;
inline constexpr int kUserDefinedStructure = 5;

// Applies default structure n (0..5): the structure becomes the designer's
// (UserStruc), at the Basic level, with the thickness COVs 5, 8, 15, 20 %.
// Returns the asphalt layer whose HMA mix the page opens next (0 after
// structure 2, 1 after structure 3 while the old HMA has no binder), or -1.
// Another n changes nothing and returns -1.
int ApplyStructureTemplate(LayrixDocData& d, int n);

// The structure "Finished Traffic" proposes while the designer has built
// none (UserStruc 0), from the lifetime ESALs in millions E:
//   E < 2: structure 0 with HMA 0.92 ln E + 5.5 (to 0.5 in.) and base
//          5.1 E + 4 (to an even inch) on 12 in. of engineered soil;
//   E >= 2: structure 1 with HMA 0.31 E + 4 and base 4.5 ln E + 2 on 15 in.
//          of subbase and 12 in. of engineered soil.
// The HMA is at least 1 in., the least thickness of a top layer (ln E has
// no value for E <= 0, and a small E gives a negative thickness). The HMA
// temperature depth and the first row of the seasonal pavement temperatures
// follow the new HMA thickness.
void ProposeDefaultStructure(LayrixDocData& d);

// "Finished Traffic" of the ESAL traffic view: CompleteEsalTraffic
// (inputs/EsalTraffic.h), then the proposed structure when UserStruc is 0.
void FinishEsalTraffic(LayrixDocData& d);
