#pragma once
// The run inputs of a project: what the output's load (output/OutputLoad.h)
// leaves for the damage, life, Monte Carlo and quick-estimate runs, the set
// the project remembers for its stored reliabilities (CLayrixDoc,
// app/LayrixDoc.h). The program passes RunInputsOfProject to every project
// document it makes.
//
// In the set: the run's working members as the load leaves them (the
// spacings as the runs read them, EsalSpacingsRead, the temperature depths
// at the design thicknesses) and the combined COVs of the quick estimate.
// Left out is what only shows, files or simulates: the units, life or
// damage, the plot kind, the report options, the title, the Monte Carlo
// cycle count, the selected-axle simulation's axle, week, point, rows and
// depth option, and the age of the overlay's serviceability; and what the
// runs read only under a condition this design does not meet: the FWD line
// of old asphalt unless its moduli come from deflection tests at the
// Intermediate level, the daily ESAL on a design that is no overlay, the
// mix records of lifts and layers whose mix no run takes. The season a
// traffic page shows and the functional type are not in the load. The models
// shown (FatSel, RutSel and the load's copies of them) are the set's model
// choice (RunInputSet::Models), apart from the inputs: every run computes
// the results of every model, and only the quick estimate takes the damage
// of the models shown.

#include <memory>

#include "app/LayrixDoc.h"

// Works the set out on a copy of the project, as the output's load does:
// the project stays as it is, and nothing is said. Costs one load.
std::unique_ptr<RunInputSet> RunInputsOfProject(const LayrixDocData& doc);
