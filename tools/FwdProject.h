#pragma once
// What the FWD data dialog works on, taken from the project before it runs
// and given back after OK: the test table, the FWD vector, the options, the
// asphalt and overlay thicknesses and the traffic the AADT estimate may change.

#include <string>

#include "app/OleDateTime.h"
#include "base/GrowableArray.h"
#include "tools/AadtEstimate.h"
#include "tools/FwdTable.h"

struct LayrixDocData;

// The project's traffic values the AADT estimate may change.
struct FwdTraffic {
  int firstYearEsal = 0;   // FirstYearESAL: the ESALs given are first-year ones
  int compoundGrowth = 0;  // m_CompoundGrowthFlag
  int trafficType = 3;     // SpecTrafficType
  int designLife = 20;     // BitDesignLife
  int lifetimeEsals = 0;   // m_LifetimeESALs
  int firstYearEsals = 0;  // m_FirstYearESALs
  int designEsals = 0;     // ESAL
  double growthRatePct = 1;       // GrowthRatePct
  double firstYearEsalValue = 0;  // m_FirstYearESALsValue
  bool operator==(const FwdTraffic&) const = default;
};

struct FwdDialogData {
  bool researchMode = false;
  bool nearCracks = false;
  bool soilBelowAsphalt = false;
  bool millOverlay = false;
  bool lognormalModulus = false;
  int plasticity = 2;         // class used now: 0 Non-Plastic, 1 Semi-Plastic, 2 Plastic
  int defaultPlasticity = 2;  // the class of the subgrade soil
  bool aadtEstimated = false;
  bool trafficEdited = false;  // "Est. AADT" was used
  double milledThickness = 0;  // asphalt left after milling (in.)
  double overlay = 0;          // overlay thickness (in.)
  double structuralNumber = 0;
  FwdTraffic traffic;
  bool si = false;
  bool bells3 = false;
  OleDateTime testDate;
  FwdTable table;
  DoubleArray vector;  // kFwdVectorSize values
  bool resultsValid = false;  // the analysis gave the design its modulus numbers
};

// The plasticity class of a soil class: below 3 Non-Plastic, 3 to 5 and 40
// Semi-Plastic, others (and no class, -1) Plastic.
int PlasticityOfSoilClass(int soilClass);

// Prepares the project for the dialog (Intermediate level, the FWD vector
// grown to its eight values with the two-way AADT, the plasticity choice reset
// when the subgrade soil changed) and returns the dialog's copies.
FwdDialogData PrepareFwdDialog(LayrixDocData& d);

// OK: the dialog's values into the project. The modulus source becomes the
// FWD tests only when the analysis gave the design its numbers. Traffic that
// "Est. AADT" changed goes wherever the traffic view keeps it and, for a
// finished ESAL traffic, into a design load list built again as "Finished
// Traffic" builds it. A finished load spectrum takes the AADT and that
// traffic as its view's edits do (RefreshFinishedSpectrum).
void StoreFwdDialog(LayrixDocData& d, const FwdDialogData& data);

// Cancel: fewer than two tests leave the design on the default moduli.
void CancelFwdDialog(LayrixDocData& d);

// The AADT estimate's start from the project's traffic, and the traffic
// from the estimate the user accepted (design ESALs are the lifetime count).
AadtEstimate AadtEstimateOf(const FwdTraffic& traffic, double structuralNumber);
void TakeAadtEstimate(FwdTraffic& traffic, const AadtEstimate& estimate);
