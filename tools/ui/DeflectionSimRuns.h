#pragma once
// The openers of the deflection test simulation on a project. The FWD and
// LWD runs go round input, calculation and results until the user leaves:
// "Calculate" stores the inputs in the project and simulates the test on
// top of every layer; "Input Data" in the results goes back to the input.
// The batch input only edits the inputs of the batch FWD simulation.

class CLayrixDoc;

void RunFwdSimulation(CLayrixDoc& doc);
void RunLwdSimulation(CLayrixDoc& doc);
// True after OK.
bool RunFwdBatchInput(CLayrixDoc& doc);
