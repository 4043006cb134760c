#pragma once
// One case of the deflection-simulation batch: the surface deflections under
// the falling-weight deflectometer's load at its sensor offsets, in every
// season (or week), one data-file row per period: case number, thicknesses,
// the season's moduli and Poisson's ratios, one deflection per sensor.

#include <string>
#include <vector>

#include "engine/Batch.h"
#include "checks/AllowableStress.h"

struct LayrixDocData;
struct OutputWork;

struct FwdCaseInputs {
  int caseIndex = 0;                 // 0-based batch case
  std::vector<double> offsets;       // sensor offsets, in.
  double loadKips = 0;               // the deflectometer's load
  double plateRadius = 0;            // in.
  int layer1Lifts = 0;               // lifts of layer 1 minus one
  std::vector<double> periodLiftThickness;  // 5 seasons or 52 weeks
  int pickedSeason = -1;             // weekly mode: a week picked on the Basic page (its season), or -1
  bool restoreThickness = false;     // layer 1's thickness back at the end
  bool si = false;
  int exportFormat = 1;              // 3 comma, otherwise tab
};

struct FwdCaseResult {
  std::vector<std::string> rows;  // one per period evaluated, each ending "\n"
  double shownE[3] = {};          // moduli of layers 0-2 of the last period
};

// The separator of the rows: a comma for comma-delimited export (3), a tab
// for every other format.
char FwdSeparator(int exportFormat);

// A row: every field followed by the separator, the last one too.
std::string FwdBatchRow(int caseNumber, const double h[4], const double moduli[5], const double poisson[5],
                        const double* verticalDisplacement, int sensors, bool si, char separator);

// Runs the case on the working members (the batch has set its thicknesses
// and moduli). Layer 1 keeps the last period's thickness unless asked to
// restore it. A period whose engine call is refused (`run` leaves its
// outcome in m_engOutcome) ends the case with no rows and m_strRunRefused
// set.
FwdCaseResult SimulateFwdBatchCase(OutputWork& w, const FwdCaseInputs& in, const ElasticStepRun& run);

// The inputs of every case from the project: the deflectometer's sensors,
// load and plate, layer 1's lifts with their equivalent thickness per period,
// the data file's format. `pickedSeason`: the season of a week picked on the
// Basic page (weekly mode), or -1.
FwdCaseInputs FwdCaseInputsOf(const LayrixDocData& doc, int exportFormat, bool weekly, int pickedSeason);

// The batch's deflection hook: each case (numbered by the batch's count) run
// on the working members with `run`, layer 1's thickness back as the batch
// set it, its rows returned for the batch data file.
BatchDeflectionRun FwdBatchRun(FwdCaseInputs inputs, ElasticStepRun run);
