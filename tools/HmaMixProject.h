#pragma once
// The HMA mix dialog's working copy of an asphalt layer, taken from the
// project and given back to it. With one asphalt layer in the design, its
// lifts are the project's four lift records; with several, layer L's own
// record (record L) is the one lift of layer L.

#include <string>

#include "app/LayrixDocData.h"
#include "tools/HmaMix.h"

// The lift record that lift `lift` of layer `layer` is kept in, -1 when the
// layer keeps no such lift.
int HmaLiftRecord(const LayrixDocData& d, int layer, int lift);

// Layer `layer` (0..3) of the project as the dialog edits it; the dialog's
// opening recompute (lifts, labels, binder) has not run yet.
HmaLayer HmaLayerFromProject(const LayrixDocData& d, int layer, const std::string& projectTitle);

// The dialog's result back into the project (after OK): the lifts and their
// records, the gradation table, the binder tables, the E* coefficient set and
// version, the speed, the warning switches, the layer's thickness, lift
// count, air voids, binder volume, material code and (one asphalt layer in
// lifts) texts, and the equivalent thickness series when they were computed.
void StoreHmaLayer(LayrixDocData& d, int layer, const HmaLayer& h);
