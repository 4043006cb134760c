#pragma once
// The thickness edits (1246 to 1249) and spins (1251 to 1254) of layers 1 to
// 4 in the output view. A changed thickness goes through the one thickness
// check the structure view uses (structure/ValueLimits.h) and is stored with
// its design thickness (structure/LayerThickness.h); the results shown are
// then stale until the user recalculates. A layer made of HMA lifts or of
// aggregate sub-layers is not edited here: its dialog opens instead.

#include <string>

#include "app/LayrixDocData.h"
#include "results/OutputViewData.h"

// What a thickness edit or spin of layer `layer` (0..3) opens instead of
// taking the value.
enum class OutputThicknessOpens { Value, HmaMix, SubLayers };

// The edits: the top layer's mix dialog when the structure has several
// asphalt layers or the top layer has lifts; the sub-layers of layers 2 and
// 3 when they have some.
OutputThicknessOpens OutputThicknessEditOpens(const LayrixDocData& d, int layer);
// The spins: the mix dialog when the top layer has lifts; sub-layers as the
// edits.
OutputThicknessOpens OutputThicknessSpinOpens(const LayrixDocData& d, int layer);

struct OutputThicknessChange {
  double shown = 0;       // what the edit shows now (in. or mm)
  std::string message;    // said after the recalculation prompt; the focus goes back to the edit
  bool fwdRefresh = false;  // an old HMA layer 2 or 3 at the Intermediate level with moduli from deflections
};

// A thickness typed into the edit of layer `layer`, in the shown unit.
OutputThicknessChange EditOutputThickness(LayrixDocData& d, int layer, double shown);
// One click (delta +1 or -1) of the spin of layer `layer` on the shown
// thickness. Its leveling check compares the layer above by its design
// thickness (HAdjusted), where the edit and the structure view compare its
// thickness (H).
OutputThicknessChange SpinOutputThickness(LayrixDocData& d, int layer, double shown, int delta);

// The edits show the project's thicknesses, in the unit shown.
void ShowProjectThicknesses(const LayrixDocData& d, OutputViewData& v);
