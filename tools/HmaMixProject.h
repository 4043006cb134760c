#pragma once
// The HMA mix dialog's working copy of an asphalt layer, taken from the
// project and given back to it over the structure's one exchange
// (structure/HmaLayerEdit.h), with what only the mix dialog uses: the binder
// and gradation tables, the climate of the equivalent thickness and its
// series. With one asphalt layer in the design, its lifts are the project's
// four lift records; with several, layer L's own record (record L) is the one
// lift of layer L.

#include <string>

#include "app/LayrixDocData.h"
#include "tools/HmaMix.h"

// The lift record that lift `lift` of layer `layer` is kept in, -1 when the
// layer keeps no such lift.
int HmaLiftRecord(const LayrixDocData& d, int layer, int lift);

// Layer `layer` (0..3) of the project as the dialog edits it; the dialog's
// opening recompute (lifts, labels, binder) has not run yet. With
// `roundRequest` (the structure view's "Round") the dialog rounds the lifts
// to half inches as it opens.
HmaLayer HmaLayerFromProject(const LayrixDocData& d, int layer, const std::string& projectTitle,
                             bool roundRequest = false);

// The dialog's result back into the project (after OK): through the
// exchange the lifts and their records, the layer's thickness (with its
// design thickness), lift count, air voids, binder volume, material code and
// description, the E* coefficient set and version, the speed, the warning
// switches, and the layer's seasonal moduli recomputed; beside it the
// gradation and binder tables, the coefficient set's copy, the structural
// number, the mix-confirmed flag and the equivalent thickness series when
// they were computed.
void StoreHmaLayer(LayrixDocData& d, int layer, const HmaLayer& h);
