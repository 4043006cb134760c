#pragma once
// What the output view holds beside the run's working members (OutputWork):
// its copies of the project, the values derived on every update, the
// requests that the pages and handlers leave for the next update, and the
// members of its pages that the update writes (the pages' windows read them
// when they exist). Plain data; output/OutputUpdate.h fills and consumes it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/OutputWork.h"
#include "engine/SelectedAxle.h"
#include "results/AsphaltPreparation.h"
#include "structure/WeeklyModuli.h"

// The Reliability page's members the update writes.
struct ReliabilityPageData {
  std::string m_strRecommendation;
  int m_bResearchMode = 0;
  int m_bAutoSave = 0;        // from m_bMCAutoSave (the document's m_SaveOutput)
  int m_bSaveAllCycles = 0;   // from m_bMCSaveAllCycles
  int m_bAxleTraffic = 0;     // load-spectrum traffic
  int m_nCycles = 0;
  std::string m_strCycles;
  int m_bShowDamage = 0;
  int m_nFatigueModel = 0;    // FatSel
  int m_nRuttingModel = 0;    // RutSel
  int m_bHasSoilLayer = 0;
  int m_bReliabilityWritten = 0;  // the reliability report was written (also: m_bReportWritten)
  int m_bFileReady = 0;           // the report file took the reliability report (the saved flag)
  double m_dFatigueReliability = 0;  // Monte Carlo value of the selected fatigue model
  double m_dRuttingReliability = 0;
  double m_dFatigueEstimate = 0;     // quick estimates
  double m_dRuttingEstimate = 0;
  int m_bRunningDamage = 0;          // set while the damage runs before a Monte Carlo run
  // The Monte Carlo results are out of date (a run is needed), and the last
  // run completed all its cycles: the page offers its after-run save only
  // after a completed run that no input change has overtaken.
  int m_bNeedsRun = 1;
  int m_bRunComplete = 0;
  std::string m_strReliabilityCaption;  // "20-year Design Reliability"
  std::string m_strReliabilityNote;     // " (probability that pavement will not fail)"
};

// The Basic page's members the update writes.
struct BasicPageData {
  int m_bResearchMode = 0, m_bUserClimate = 0, m_bSIUnits = 0;
  int m_nLastLayer = 0, m_nLastLayer3 = 0;  // HMALayers, and the same held to 3
  int m_nRutLayer = 0;
  int m_nBasicPlotKind = 0;
  int m_nOutputChoice = 0;   // 0 Design Summary, 1 Damage Details, 2 Selected Axle
  int m_bWeeklyOutput = 0, m_bOverburden = 0;
  int m_bOverlay = 0, m_bOverlayRutCheck = 0, m_bOverlayMill = 0;
  int m_bCustomAxle = 0, m_nAxleName = 0;
  double m_AxleWt = 0;
  int m_nSelectedAxle = 0;
  int m_nResponse[4] = {}, m_nDirection[4] = {}, m_nLocation[4] = {}, m_nEvalZ[4] = {};
  int m_bOutputZPct = 0;
  int m_nLoadPointCode = 0, m_nLoadPointKind = 0, m_nLoadPointX = 0, m_nLoadPointY = 0;
  int m_bLoadSpectrum = 0;
  int m_bSoilTest = 0;       // a soil test is chosen for the rutting layer
  // The load list's axles; the type of entry 0 is the load of an ESAL
  // traffic (8 the standard axle, the custom axle's type, 3 the truck) or the
  // spectrum's reference load (8).
  std::vector<int> m_AxleTypes, m_AxleLevels;
  std::string m_strOverlayLimit, m_strOverlayNote;  // "NL" / "No limit (Design Lane AADT = ...)"
  std::string m_strBaseCompressionCaption;  // "Vertical Strain at 12 in., Base Compression"
  int m_bReportWritten = 0;      // the damage report or life summary was written
  int m_bAxleReportWritten = 0;  // the selected-axle details were written
  std::string m_strAxleLocation; // the selected location's name, for the details
};

// The Batch Mode page's members the update writes.
struct BatchPageData {
  int m_bResearchMode = 0, m_bSIUnits = 0, m_nLastLayer = 0;
  int m_nLayerType[5] = {};
  int m_nLifts[3] = {};
  int m_bBatchLimits = 0;
  double m_dDamageMin = 0, m_dDamageMax = 0;
  int m_bModulusDecreases = 0, m_bCOVIncreases = 0;
  int m_nBatchMode = 0;
  int m_bWeeklyOutput = 0, m_bLoadSpectrum = 0;
  int m_bLimitsPageFlag = 1;  // cleared with the goal-seek-layer reset (step 6)
  std::string m_strRunCount;
  // The ranges as shown (inches or millimetres, psi or percent).
  double m_dThicknessShown[2][4][3] = {};  // [vary choice][layer][begin, end, increment]
  std::string m_strFrostCaption, m_strRangeCaption1, m_strRangeCaption2;
  int m_bBatchFileOk = 0;  // the batch file (and its data files) could be written
};

// The requests the pages and the view's handlers leave for the next update,
// and the state of the view's damage runs.
struct OutputRequests {
  int m_bRunMonteCarlo = 0;        // Reliability page "Run Monte Carlo Simulation"
  int m_bRunQuickReliability = 0;  // Reliability page "Run Quick Reliability"
  int m_bRunBatch = 0;             // Batch Mode page run command
  int m_bRunDamage = 0;            // a damage run on the next update
  int m_bOpenFWDData = 0;          // the recalculation opens the FWD data dialog first
  int m_bBasicSave = 0;            // Basic page save buttons
  int m_bSaveAfterRun = 0;         // Reliability page after-run save buttons
  // The recalculate pair: the shown results are stale (an input changed and
  // was not recalculated; also: m_bNeedsRecalc, m_bInputsChanged), and the
  // results come from the second of two passes.
  int m_bRecalcNeeded = 0;
  int m_bSecondPass = 0;
  // The standard-axle run's two passes: the run reads m_bFirstPass and may
  // leave m_bRunAgain, the request for a second pass.
  int m_bFirstPass = 0;
  int m_bRunAgain = 0;
  int m_bEsalPreRun = 0;      // the standard-axle run before a load-spectrum run
  int m_bRecalculated = 0;
  int m_bBatchSecondFlag = 0;  // cleared after a batch run
  // A week chosen on the Basic page: the selected-axle simulation takes only
  // that season's chosen week (m_nCriticalSeason and m_bOneSeason of the run).
  int m_bWeekOnly = 0;
  int m_bAxleRequest = 0;
  int m_nChangedWeekSeason = -1;
  // The Basic page's "Selected Axle" report: the selected-axle simulation
  // runs every step, then the damage, then the details are written.
  int m_bWriteAxleDetails = 0;
};

// Where the rows of all Monte Carlo cycles begin in the report file that the
// reliability report with all cycles started: the reliability rewrite keeps
// them (with their header) behind its new text.
struct AllCyclesMark {
  std::string path;
  std::uint64_t offset = 0;  // bytes before the Monte Carlo data header
};

struct OutputViewData {
  OutputRequests req;

  // ---- Copies of the project (steps 1 to 18)
  int m_bResearchMode = 0, m_bTrtable = 0, m_bSeasonalSpectra = 0, m_bUserClimate = 0;
  int m_bInterpolateStrains = 0, m_nGeogrid = -1, m_bUseMeanValues = 0;
  int m_nSpecTrafficType = 0;
  double m_dAADT = 0;
  int m_bPerpetual = 0;
  double m_dHMAThreshold = 0, m_dSoilThreshold = 0;
  std::string m_strLettingDate;   // the project date as "%x"
  int m_nPrevBatchMode = 0;       // m_nBatchMode of the previous update
  int m_bGoalSeekReset = 0;
  int m_nGoalSeekLayer = 0;       // 0..3
  std::string m_strExportName, m_strExportExt, m_strExportFolder;  // export slot 0
  int m_bSIUnits = 0, m_nStrucMode = 0;
  int m_nLastLayer = 0;           // HMALayers
  std::string m_strThicknessCaption;  // static 1420: "H (in.)" or "H (mm)"
  double m_dThicknessShown[4] = {};   // edits 1246 to 1249: the thicknesses in in. or mm
  int m_nLastLayer3 = 0;          // the same held to 3
  int m_nFatigueLayer = 0;        // m_LastHMALayer
  int m_nRutLayer = 0;            // m_EvalLayer
  int m_bLoadSpectrum = 0;
  double m_dTotalReps = 0;
  std::string m_strAxleRepetitions;  // edit 1239
  int m_nDesignLife = 0;          // BitDesignLife
  std::string m_strPathName;
  int m_bEsalCustomAxle = 0, m_nAxleName = 0, m_nSelectedAxle = 0;
  double m_AxleWt = 0;
  std::string m_strLoadType;      // edit 1238
  int m_nLifeOrDamage = 0, m_nOutputChoice = 0, m_nFatSel = 0, m_nRutSel = 0;
  double m_dTrafficPair[2] = {};  // growth rate and the value that follows it
  int m_nMaterialCode[5] = {};
  int m_nLifts[3] = {};
  int m_bOverlay = 0, m_bOverlayMill = 0, m_bOverlayRutCheck = 0, m_bHasSoilLayer = 0;
  int m_bWeeklyOutput = 0;
  double m_dThawDepth = 0;
  std::string m_strMaterialShort[5], m_strMaterialLong[5];
  // Every model of each list (built-in first, then the user's), for the combos.
  std::vector<std::string> m_FatigueModelNames, m_RutModelNames;
  std::vector<double> m_FatigueReliability, m_RutReliability;  // per model, then the quick estimate

  // ---- Seasonal preparation (steps 19 to 23)
  double m_dSeasonPaveTemp[5][4] = {};  // [season][layer] deg F
  StepModuli m_Steps;                   // the step tables in step order
  double m_dMeanAirTemp = 0;
  AsphaltEquivalent m_Annual;           // annual asphalt modulus and equivalent thickness
  double m_dFatigueLayerKV = 0;         // kinematic viscosity of the fatigue-critical mix
  double m_dRutLayerDesignE = 0;        // rutting-critical layer, first season, design level
  double m_dFatigueCOV = 0, m_dRutCOV = 0;  // combined COVs of the quick reliability
  double m_dLogModulusSum = 0;
  std::string m_strEffRCaption, m_strEffR;  // "Eff. R-Value" and its value
  double m_dDesignH[4] = {};                // HAdjusted

  // ---- Allowable-stress inputs (steps 23 to 26)
  double m_dMohrWt[8] = {};
  double m_dMohrP[2] = {}, m_dMohrX[2] = {}, m_dMohrR[2] = {};
  int m_CriticalStress1 = 0, m_CriticalStress2 = 0;
  int m_bStressOptionsChanged = 0;
  int m_bStressThicknessAdjusted = 0;
  double m_dStressNewH = 0;
  double m_dUnitWeight[3] = {}, m_dK0[3] = {};  // layers 2 to 4, lb/in^3
  // Cohesion (psi) of Fall, Winter and Summer, of the two spring seasons;
  // friction angle (radians) of the same.
  double m_dStrength[4] = {};
  int m_nStressLayer = 3;                       // 1..3
  int m_bStressDataPrepared = 0;
  int m_bAggBasePresent = 0;   // an aggregate base thick enough for the check

  // ---- The rest of the update
  double m_dAllowedLoad = 0;   // spring deflection check: 0 no limit
  // The spring deflection check's analysis was refused: why (no limit is
  // shown, and the update runs no analysis).
  std::string m_strSpringRefusal;
  int m_nSpinMax = 999;        // thickness spin range, in. or mm
  std::int64_t m_nBatchCases = 0;
  int m_bBasicPageWindow = 0, m_bBatchPageWindow = 0;
  int m_nActivePage = 0;       // 0 Reliability, 1 Basic, 2 Batch Mode

  // ---- Reports (the pages set the format and the options before they ask
  // for a report or a run)
  int m_nExportFormat = 0;     // ExportFormat: 1 ".xls", 2 ".txt", 3 ".csv" (comma-delimited)
  int m_bLayer1Seek = 0;       // Batch Mode page "Layer 1 Seek"
  int m_bBatchOneFile = 0;     // deflection-simulation batch: one data file
  std::string m_strOutputFileName;  // the file the last damage report or details went to
  std::string m_strReportDate;      // the date the last report carries ("%x")
  AllCyclesMark m_AllCycles;
  SelectedAxleResult m_AxleResult;  // the selected-axle simulation's response table
  WeeklyAxleTables m_WeeklyAxle;
  ReliabilityPageData reliability;
  BasicPageData basic;
  BatchPageData batch;
};
