#pragma once
// The details report of the axle chosen on the Basic page: its wheel load,
// the maximum strain of the first four layers per season or week, the allowed
// repetitions of every fatigue and rutting model, the thirteen responses at
// the selected location in each layer, then the climate, structure, transfer
// functions and footer. Text only; reports/OutputReports.h writes the file.
//
// It reads the selected-axle simulation's response table
// (OutputViewData::m_AxleResult) and the critical strains of the damage run
// that follows it (OutputWork::m_dStepStrain).

#include "reports/ReportSections.h"

void WriteAxleDetails(ReportSink& out, const ReportSource& src);

// Wheels of an axle number (0..7 by AxleType, 8 the standard ESAL axle, 9 the
// custom axle of the given type); 0 when the axle has no fixed count (the
// user-defined axle type 7).
int AxleWheelCount(int axleNumber, int customAxleType);
