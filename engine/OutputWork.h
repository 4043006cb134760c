#pragma once
// The working members of a damage, life and reliability run: the inputs the
// output view copies from the project, the elastic engine's arguments, the
// set-up tables and the results. A plain struct; the step set-up
// (engine/DamageSetUp.h), the drivers (Damage.h, MonteCarlo.h, SelectedAxle.h,
// Batch.h) and the results (DamageResults.h) run over it, and the output view
// owns one and shows what it holds.
//
// US customary units (inches, psi, kips). Layers 0..4 from the top, seasons
// 0..4 (Fall, Winter, Early Spring, Late Spring, Summer). Axle entries 0..7
// are the axle types (Dual Tire, Dual Tandem, Dual Tridem, Steer, Single Tire,
// Single Tandem, Single Tridem, User Defined); entry 9 is the axle of ESAL
// traffic. Names in comments after "also:" are what the output view's own
// pages call the same member.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ElasticStatus.h"

// What the progress window shows when a batch case's reliability run ends:
// the next case's damage and reliability runs open the window with it
// (ShowSavedProgress, RunProgress.h), so that its bars do not drop back to 0
// and its times do not go blank until their next timing. The cycle text is
// kept with its bar and the elapsed text with the remaining one, and each
// comes back in its own field. Empty outside a batch.
struct SavedProgress {
  int stepBar = 0, cycleBar = 0;  // also: m_nProgressStepSaved, m_nProgressCycleSaved
  std::string step, cycle;        // also: m_strStepSaved, m_strCycleSaved
  std::string elapsed, remaining; // also: m_strRemainingSaved
  bool Kept() const { return !step.empty(); }
  friend bool operator==(const SavedProgress&, const SavedProgress&) = default;
};

struct OutputWork {
  static constexpr int kSeasons = 5;
  static constexpr int kWeeks = 52;
  static constexpr int kLayers = 5;
  static constexpr int kAxleEntries = 10;
  static constexpr int kEsalEntry = 9;

  // ---- Elastic engine arguments and results
  double m_engE[5] = {};
  double m_engH[4] = {};
  double m_engNu[5] = {};
  double m_engOption[3] = {1, 1, 1};
  int m_nEngLoads = 0;
  int m_nEngPoints = 0;
  std::vector<double> m_engLoadX, m_engLoadY, m_engPressure, m_engRadius;
  std::vector<double> m_engPointX, m_engPointY, m_engPointZ;
  std::vector<int> m_engPointLayer;
  double m_engResults[950] = {};
  double m_engCritHorz[4] = {};
  double m_engCritVert[4] = {};
  // How the last engine call went (engine/ElasticStatus.h): the callers read
  // its results only when it ran.
  ElasticOutcome m_engOutcome;
  // The one member the old view used for two things, split in two:
  // useMeans: the set-up takes mean values as design values (set by the
  // set-up when m_bUseMeanValues or m_bMeanOnlyRun is set, never cleared by
  // it); engineSlotMode: the view's slot mode of the engine. The damage drivers
  // do not pass it: they read one slot per layer and run the engine so.
  int useMeans = 0;          // also: m_engLayerSlotFlag (mean values)
  int engineSlotMode = 0;    // also: m_engLayerSlotFlag (engine slot mode)

  // ---- Structure inputs
  double m_dMeanH[4] = {};   // also: m_H
  double m_dHCOV[4] = {};    // percent; also: m_HCOV
  double m_dDesignH[4] = {}; // also: m_DesignH
  double m_dSeasonE[5][5] = {};   // [season][layer]; also: m_SeasonE
  double m_dECOV[5][5] = {};      // percent; also: m_SeasonECOV
  double m_dSeasonNu[5][5] = {};  // also: m_SeasonNu
  double m_dDesignE[5][5] = {};   // also: m_SeasonDesignE
  int m_nModulusDist[5] = {};     // 0 normal, 1 lognormal; also: m_bModulusLognormal
  int m_nLayerType[5] = {};
  double m_dSeasonH[4][5] = {};   // [layer][season]
  int m_nSeasonalH[3] = {};
  int m_nSeasonalLayer = -1;
  int m_nStrucLayers = 3;         // also: m_nUpperLayers
  int m_nLastThickLayer = 3;      // also: m_nLastEvalLayer
  int m_nLastHmaLayer = 0;
  int m_nPointDepths = 4;
  double m_dHmaH = 0, m_dAsphaltH = 0;
  double m_dDepthH[4] = {};       // also: m_LayerH
  double m_dEvalDepth[4][3] = {}; // also: m_EvalZ
  double m_dEMin[5] = {}, m_dEMax[5] = {};

  // ---- Inputs of the weekly asphalt moduli
  int m_nStrucLevel = 0;             // structure design level: 0 Basic, 1 Intermediate, 2 Advanced
  int m_nLastAsphaltLayer = 0;       // 0: one asphalt layer whose lifts carry the mixes
  int m_nLayer0Lifts = 0;            // lifts of layer 0 minus one
  double m_dAirTempMean = 0;         // mean of the annual air-temperature sine, deg F
  double m_dAirTempAmplitude = 0;    // its amplitude, deg F
  double m_dTempDepth[4] = {};       // temperature depth per asphalt layer or lift, in.
  double m_dMixInputs[4][13] = {};   // mix record per asphalt layer or lift
  double m_dMixCoef[16] = {};        // coefficients of the mix modulus equation
  // Old asphalt whose modulus comes from deflection tests (Intermediate level):
  // log10 of its modulus in ksi is c3 Tp + c4, less 2 % for each of c5 unless
  // the mean modulus is used.
  int m_nModulusSource = 0;          // 0 default values, 1 deflection tests
  double m_dOldHmaFwdCoef[3] = {};   // c3, c4, c5
  int m_bOldHmaNoReduction = 0;      // also: m_FWDMeanModulus

  // ---- Evaluation-point templates (index n - 1 for depth count n) and active lists
  std::vector<double> m_PointXTemplate[4], m_PointYTemplate[4];
  std::vector<int> m_PointLayerTemplate[4];
  std::vector<double> m_PointXList, m_PointYList;
  std::vector<int> m_PointLayerList;

  // ---- Axle geometry per axle entry and the wheel lists
  // Plan positions (template blocks) the points of an axle entry take in
  // ordinary and reliability runs: the templates cover the axle by its
  // symmetry, so no points are dropped afterwards. 0: one block per wheel and
  // the tandem and tridem reduction (a table filled by hand).
  int m_nPointBlocks[kAxleEntries] = {};
  int m_nWheels[kAxleEntries] = {};
  int m_nWheelStride[kAxleEntries] = {};
  double m_dTirePressure[kAxleEntries] = {};
  double m_dAxleScaleX[kAxleEntries] = {};
  double m_dAxleScaleY[kAxleEntries] = {};
  std::vector<double> m_WheelX, m_WheelY;

  // ---- Traffic items (item 0 of a load spectrum is the reference load)
  std::vector<int> m_AxleList;
  std::vector<int> m_nAxleLoad;      // kips
  std::vector<double> m_dAxleReps;   // the damage weight of the item
  std::vector<double> m_dLoadRadius; // inches
  int m_nSpectrumFirst[5] = {};
  int m_nSpectrumEnd[5] = {};        // inclusive
  int m_nEsalAxle = 0;
  int m_nTrafficItem = 0;
  // Strain-estimation loads of axle types 0-6 for the reference-load
  // interpolation (m_bInterpolateLoads): three wheel loads (lb) and contact
  // radii (in.) per type, and per season and type the mark that the spectrum
  // has four or more loaded levels of the type.
  double m_SpecEstWheelLoad[7][3] = {};
  double m_SpecEstRadius[7][3] = {};
  int SpecEstHas3Loads[5][7] = {};

  // ---- Options
  int m_bUseMeanValues = 0, m_bMeanOnlyRun = 0;
  double m_dConfidence = 50;
  int m_bOutputZPct = 0;
  int m_nZPct[4] = {};
  int m_bSelectedAxleRun = 0;
  int m_nSelLocationCode[5] = {}, m_nSelLocationDigit[5] = {};
  int m_nSelPointBlock = 0;  // the load position kind picked in the plan view (0-5); also: m_nLoadPositionKind
  int m_nDeflLayer1 = 0, m_nDeflLayer2 = 0;
  int m_nResultView = 0;   // also: m_nBasicPlotKind
  int m_nEvalLayer = 2;    // also: m_nRutLayer
  int m_nRutFactorSel = 0;

  // ---- Transfer functions
  std::vector<std::string> m_FatigueModels, m_RutModels;  // names of the selected models
  std::vector<double> m_FatigueK;          // 6 per model: K1 v0, v1, K2 v0, v1, K3 v0, v1
  std::vector<double> m_FatigueC;          // 3 per model, one per asphalt lift
  std::vector<double> m_FatigueThreshold;  // one per model, inches
  std::vector<double> m_RutK;              // 2 per model
  std::vector<double> m_RutF;              // 3 per model
  std::vector<int> m_FatigueVariant;       // also: m_FatigueKVariant
  std::vector<int> m_FatigueModelLayer;    // critical lift per model

  // ---- Run flags
  int m_bReliabilityRun = 0, m_bAxleRun = 0, m_bShowProgress = 1, m_bLoadSpectrum = 0;
  int m_bForceFatigue = 0, m_bAxleResultsDone = 0, m_bRutEvaluation = 1;
  int m_bInterpolateLoads = 0, m_bSingleStep = 0, m_bOneSeason = 0;
  int m_nCriticalSeason = -1;

  // ---- Time steps
  int m_nSeasonMode = 0;  // 0 seasonal, 1 weekly
  int m_bSeasonUsed[5] = {1, 1, 1, 1, 1};       // also: m_SeasonOn
  double m_dSeasonYears[5] = {};                 // also: m_SeasonFraction
  int m_nWeekSeason[52] = {};                    // also: m_WeekSeason (piece of the week)
  int m_nSeasonFirstWeek[5] = {};                // also: m_SeasonStartWeek
  int m_nSeasonWeekOffset[5] = {};               // also: m_nWeekIndex
  double m_dStepHmaE[52][5] = {};                // also: m_StepE
  double m_dStepHmaDesignE[52][5] = {};
  double m_dStepHmaNu[52][5] = {};

  // ---- Damage
  double m_dFatigueStrainLimit = 0, m_dRutStrainLimit = 0;  // microstrain
  // [model][season][layer] with 5 seasons and 3 layers: index 15 j + 3 s + L.
  static int DamageIndex(int model, int season, int layer) { return 15 * model + 3 * season + layer; }
  std::vector<double> m_dFatigueNf, m_dFatigueSeasonDamage;
  std::vector<double> m_dRutNr, m_dRutSeasonDamage;
  // 3 per model: 3 j + lift (fatigue), 3 m + layer - 1 (rutting).
  std::vector<double> m_dFatigueTotal, m_dRutTotal;  // also: m_FatigueDamage, m_RutDamage (output pages)
  std::vector<double> m_dFatigueDamage, m_dRutDamage;  // one per model, the cycle damage
  double m_dSeasonStrain[5][4] = {};
  // The critical microstrain of layers 0..3 at each step of the last
  // standard-axle run (horizontal for asphalt, vertical below), by season in
  // seasonal runs and by calendar week in weekly runs; also: m_AxleMaxStrain.
  double m_dStepStrain[52][4] = {};
  double m_dShownStrain[5][4] = {};

  // ---- Traffic and life
  double m_dDesignTraffic = 0;   // T; also: m_dDesignReps
  double m_dGrowthRate = 0;      // percent
  double m_dTrafficBase = 0;     // first-year traffic; also: m_dFirstYearReps
  int m_bCompoundGrowth = 0;

  // ---- Results shown
  double m_dFatigueResult = 0, m_dRutResult = 0, m_dKimResult = 0;
  std::string m_strFatiguePrefix = " ", m_strRutPrefix = " ", m_strKimPrefix;
  std::string m_strFatigueResult, m_strRutResult;
  double m_dKimAllowedTraffic = 0;

  // ---- Inputs of the result models (IResultModels), copied on every update
  // The rut-depth model: the annual analysis temperature (deg F), the
  // asphalt's modulus there (psi) and equivalent thickness (in.), the
  // deepest asphalt layer's binder viscosity (cSt), the subgrade's design
  // modulus (psi), the rut depth at failure (in.) and k0..k10.
  double m_dAnalysisTemp = 0, m_dGoverningE = 0, m_dEquivThickness = 0;
  double m_dKimKV = 0, m_dKimESG = 0;
  double m_dKimRutDepth = 0.5;         // also: m_KimRutRD
  std::vector<double> m_KimRutCoefs;
  int m_nDeepestAsphaltLayer = 0;      // m_LastHMALayer as the project has it, -1 for none
  double m_dStructureH[4] = {};        // the design thicknesses, or the means with mean values
  // The overlay serviceability (PSR) at the prediction year, and the
  // coefficients of its performance curve (PSRinitial, a, b, c).
  int m_bOverlay = 0, m_bOverlayMill = 0, m_nPredictionYear = 0;
  double m_dNewHmaThickness = 0;       // m_TotalHMAThickness, in.
  double m_dDailyEsal = 0;
  double m_dOverlayPSR = 0;
  double m_OverlayPSRCoefs[4] = {};
  int m_nPSRYear = 0;
  int m_bShowDamage = 0;
  int m_bResultsEnabled = 1;
  int m_nFatigueModelShown = 0, m_nRutModelShown = 0;
  std::vector<double> m_dFatigueDamageResult, m_dRutDamageResult;
  std::vector<double> m_dFatigueRel, m_dRutRel;
  double m_dFatigueRelShown = 0, m_dRutRelShown = 0;
  // The results table of the view: [lift or layer 0..3][season], with row labels.
  std::string m_strTable[4][5];
  std::string m_strTableRowLabel[4];
  std::string m_strFatigueCaption, m_strRutCaption;

  // ---- Run state
  int m_bRunCancelled = 0, m_bAxleRunCancelled = 0, m_bFileError = 0;
  int m_bFatigueRelCancelled = 0, m_bRutRelCancelled = 0;
  int m_bRecalculateEnabled = 0;  // control 1421
  // The message of a run that stopped because the layered elastic analysis
  // refused its input (ElasticRefusalMessage); empty when the last run was
  // not refused. Each run clears it when it starts; nothing of a refused run
  // is shown or written.
  std::string m_strRunRefused;
  long long m_dStartTime = 0;     // file time, 100-ns units
  std::int64_t m_nUsPerStep = 0;  // time a step or cycle takes, in microseconds (RunProgress.h)
  SavedProgress m_progressSaved;  // kept from one reliability batch case to the next

  // ---- Thaw split of the early-spring structure (engine/DamageSetUp.h)
  int m_bThawSplit = 0;      // the project's split option
  double m_dThawDepth = 0;   // inches
  // Written by the split: a layer was split and the layers below moved down
  // one position, so the points below the thaw depth move down with them.
  int m_bLayerSplit = 0;     // also: m_bThawPointShift

  // ---- Batch state
  int m_bBatchRun = 0, m_nBatchMode = 0, m_nBatchCycle = 0, m_nBatchCycles = 1;
  int m_bReliabilityValid = 0, m_bReliabilityCleared = 0;
  std::string m_strResponseFile[5][6];  // also: m_BatchDataPath
  char m_cSeparator = '\t';
  int m_bSIUnits = 0;

  // ---- Monte Carlo and reports (copied for the later drivers)
  int m_nMCCycles = 5000;
  int m_bSaveOutput = 0, m_bSaveAllCycles = 0;
  int m_bOverburden = 1;

  std::string m_strRunTitle;  // the project's title, for the progress caption

  // Member by member (the run inputs of two projects are compared so,
  // output/RunInputs.h).
  friend bool operator==(const OutputWork&, const OutputWork&) = default;
};
