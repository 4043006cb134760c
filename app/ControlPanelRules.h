#pragma once
// What the control panel does to the project on its own: the standing rules
// it applies on every update, the batch selections it clears before the
// output of a load-spectrum project, and the notice it gives for old files.

#include <string>

#include "app/LayrixDocData.h"
#include "app/ModuleGates.h"

CompletionFlags CompletionOf(const LayrixDocData& d);

// The standing rules, applied on every update of the control panel:
// research mode with ESAL traffic works at the Intermediate traffic level
// (and a traffic type above 5 becomes 3); a new design (no overlay) takes no
// design-lane AADT input; outside research mode the first fatigue and rutting
// option and strain interpolation are on; the first row of the lift grade
// factors follows the lifts' binder grades.
void ApplyControlPanelRules(LayrixDocData& d);

// Clears the batch switch, the batch kind and the per-layer batch selections.
void ClearBatchSelections(LayrixDocData& d);

// The notice for a file written before the dynamic-modulus equation worked in
// psi, or empty when it does not apply.
std::string OldFileNotice(const LayrixDocData& d);
