#pragma once
// Every input and option of one pavement project, as plain members with the
// defaults of a new project. CLayrixDoc (app/LayrixDoc.h) derives from this
// struct; opening a file reads into a fresh LayrixDocData and then assigns it
// to the open document, so a failed read never leaves a half-read project.
//
// Conventions: US customary units (inches, psi, pounds, degrees F, pcf); flags
// are 0 or 1; layers 0..4 from the top, seasons 0..4 (Fall, Winter, Early
// Spring, Late Spring, Summer), design levels 0..2, axle types 0..7, load
// levels 0..44, binder grades 0..59, layer types 0..11. Strings are
// Windows-1252 bytes, as in the project file; the windows convert them.
//
// Members keep the names under which the document is defined. Several of them
// are known by other names in the input, structure, output and tool modules;
// those names are given in the comments ("also: ...") so that a search finds
// the one member that holds the value. Members written to the project file are
// marked with their item numbers in the current (6504) item sequence.

#include <string>

#include "base/GrowableArray.h"
#include "app/OleDateTime.h"

// Two int32 written as one 8-byte block, x first.
struct DocPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DocPoint&, const DocPoint&) = default;
};

// Positions of the values in an HMA lift's mix record (14 doubles).
enum MixValue : int {
  kMixGrad0 = 0,  // bitGrad[0..3]: gradation values (first three retained, fourth passing No. 200)
  kMixPb = 4,     // bitPb: binder content, percent
  kMixVa = 5,     // bitVa: air voids, percent
  kMixPba = 6,    // bitPba: absorbed binder, percent
  kMixGb = 7,     // bitGb: binder specific gravity
  kMixGsb = 8,    // bitGsb: aggregate bulk specific gravity
  kMixVbeff = 9,  // effective binder volume
  kMixFreq = 10,  // load frequency, 0.3125 x mph
  kMixA = 11,     // binder viscosity-temperature intercept A
  kMixVTS = 12,   // binder viscosity-temperature susceptibility VTS
  kMixKV = 13,    // kinematic viscosity at 275 F
  kMixValues = 14
};

// The ranges the windows hold a typed value to, which the project file's
// reader holds a stored one to as well (ReadProjectBytes). A lift's binder
// content: 0 to 1,000 % by weight of mix (not 100), the mix dialog's range.
inline constexpr double kMostBinderContent = 1000;
// A friction angle of the strength pairs: 0 to 89.9 degrees, not 90: at 90
// the allowable-stress check's passive factor tan(phi / 2 + 45 degrees)
// stands at its pole (about -4.9e9 with the check's constants), so the
// allowable stress came out near 2.4e19 times the minor principal stress and
// every design passed. 89.9 is the largest angle below 90 that the packed
// pair keeps (one decimal); an angle between 89.9 and 90 is held to 89.9 as
// well, since the pair would keep it as 90.0.
inline constexpr double kMostFrictionAngle = 89.9;

// Positions in the three option arrays (items 2495-2497). Elements without a
// known meaning are named by their position; the file keeps them all.
struct OptionFlag {
  enum : int {
    SeasonalSpectra = 0,
    WIM2Spec = 1,
    MeanHE = 2,
    OutputZPct = 3,
    EsalUserEntry = 4,
    UseAdjustedRValue = 5,
    UserStruc = 6,
    UseDefaultRStdDev = 7,
    ModulusDamping = 8,  // see ModulusDamping() below
    Export7Enabled = 9,
    Flag10 = 10,
    Flag11 = 11,
    Count = 12
  };
};
struct OptionInt {
  enum : int {
    SelectedSeason = 0,
    Int1 = 1,
    EvalZ = 2,  // four: the evaluation depths of the output points 0..3
    ModulusNodeOption = 6,  // see ModulusNodeOption() below
    ModulusMaxCycles = 7,
    CompoundGrowth = 8,
    Geogrid = 9,
    SubLayerClasses = 10,  // eight: four sub-layers of layer 1, then of layer 2
    Int18 = 18,            // exported by the version-7 file as a second "FatSel"
    Int19 = 19,
    Count = 20
  };
  static constexpr int SubLayer(int layer, int k) { return SubLayerClasses + 4 * (layer - 1) + k; }
};
struct OptionValue {
  enum : int {
    Value0 = 0,
    Confidence = 1,
    RValueStdDev = 2,
    ModulusDampingRatio = 3,
    ModulusAvgErrorLimit = 4,
    ModulusMaxErrorLimit = 5,
    Value6 = 6,
    Value7 = 7,
    Value8 = 8,
    Value9 = 9,
    SubLayerThicknesses = 10,  // eight: four sub-layers of layer 1, then of layer 2
    GeogridModulus = 18,
    Value19 = 19,
    Count = 20
  };
  static constexpr int SubLayer(int layer, int k) { return SubLayerThicknesses + 4 * (layer - 1) + k; }
};

struct LayrixDocData {
  // Every default of a new project. ProjectDate and m_ExtraDate1 come from the
  // installed platform::IClock; the Windows version from GetWindowsVersionName.
  LayrixDocData();

  // Every member equal. A change of several values compares the project
  // before and after it (CLayrixDoc::Edit).
  friend bool operator==(const LayrixDocData&, const LayrixDocData&) = default;

  // Refreshes the per-lift polymer factor rows from the lift grades and the
  // fixed copies of the binder grade tables (grade codes 0 to 57).
  void InitGradeTables();
  // Only the first row: the polymer factors of each lift's binder grade, as
  // the structure's refresh looks them up again after a grade changed.
  void SelectLiftGradeFactors();

  // ---- Program state, options and warnings
  int ResearchMode = 0;      // 1995
  int TRTABLE = 0;           // 9062; load-spectra mode for rigid comparison
  int ThicknessWarning = 1;  // 76; View > Warnings, command 32989
  int BinderWarning = 1;     // 2025; command 33035
  int m_ExtraInt7 = 0;       // 2026; Standard-Mode "Binder Message" switch beside BinderWarning
  int CriticalStress1 = 0;   // 1876; always show the allowable-stress results (33009)
  int CriticalStress2 = 1;   // 1877; show them only when the check fails (33010)
  int m_InfoDone = 0;        // 0
  int m_ClimateDone = 0;     // 1
  int m_TrafficDone = 0;     // 2
  int m_StructureDone = 0;   // 3
  int m_FileVersion = 0;     // 1771 (the writer always writes 6504)
  int SIUnits = 0;           // 4
  std::string m_WindowsVersionText;  // not stored; set at construction
  int m_WindowsVersionCode = 0;      // not stored; set at construction
  std::string m_ModeCaption;         // not stored; also: m_strModeCaption
  int m_SavedTrafficType = 3;        // not stored; SpecTrafficType set aside by a mode change

  // ---- Project information
  std::string District, County, City, SP, Hwy, RP1, RP2;  // 5-11
  std::string ConstType, Designer, SoilsEngineer;         // 12-14
  std::string Notes;                                      // 15; several lines, CR LF kept
  OleDateTime ProjectDate;                                // 16; the letting date
  OleDateTime m_ExtraDate1;                               // 2405; also: m_FWDTestDate
  IntArray nLatLon{46, 14, 94, 20};                       // 2024; lat deg, min, lon deg, min
  int m_LocationMode = 2;  // 1996; climate map overlay 0-3; also: m_MapOverlay
  // 1997; 87 and above: a user-defined location; also: LocationIndex, m_nLocationCounty
  int m_CountyIndex = 17;
  int m_ExtraInt3 = 0;  // 1998; district 0-7, 8 none; also: m_DistrictIndex
  DocPoint m_MapPoint{120, 193};  // 2023; also: m_MapPointX, m_MapPointY
  int m_ExtraInt6 = 0;            // 2020; also (lean): m_LatLonEntered
  // 2021; latitude text; also: m_LatitudeText, LatitudeText, m_strLatitude
  std::string m_ExtraText1;
  std::string m_ExtraText2;  // 2022; longitude text; also: m_LongitudeText, LongitudeText

  // ---- Climate
  double userDur[5] = {91.0 / 365, 102.0 / 365, 28.0 / 365, 51.0 / 365, 93.0 / 365};  // 26-55
  double userAirT[5] = {42, 14, 34, 53, 67};                                          // 26-55
  // 2017; also: m_SeasonFractions
  DoubleArray m_LocDur{91.0 / 365, 102.0 / 365, 14.0 / 365, 65.0 / 365, 93.0 / 365};
  DoubleArray m_LocAirT{42, 14, 31, 50, 67};    // 2018; also: m_SeasonAirTemps, m_SeasonAirTemp
  IntArray m_LocSeasonWeek{22, 35, 49, 51, 8};  // 2019; also: m_SeasonStartWeeks
  int m_SeasonWeek[5] = {22, 35, 49, 51, 8};  // 26-55 (as m_SetupInt3); also: m_UserSeasonStartWeek
  // 26-55; selected week within each season; also: m_SelectedWeek, m_nWeekOfSeason
  int m_SetupInt4[5] = {};
  // Pavement temperature rows [row][season]; row 9 is userPaveT (items 26-55),
  // the other rows are recomputed by the climate and structure views. Also:
  // m_SeasonPaveTemp, m_PaveTempTable, m_DefaultPaveTemps + m_UserPaveTemps.
  double m_DepthPaveT[10][5] = {};
  double* userPaveT() { return m_DepthPaveT[9]; }
  const double* userPaveT() const { return m_DepthPaveT[9]; }
  int bSeason[5] = {1, 1, 1, 1, 1};    // 26-55
  int UserClimateData = 0;             // 18
  int PaveOrAirT = 1;                  // 23
  int m_SetupInt2 = 0;                 // 24; also (lean): m_PrevPaveOrAirT
  int SameDepthAllHMA = 0;             // 2400
  double zT[4] = {2, 2, 2, 2};         // not stored; temperature depth per HMA lift, inches
  double m_TempDepthFraction[4] = {};  // 2380-2399
  // Not stored: the depth zT of the layer is a constant the designer typed
  // (the pavement temperature dialog's "Constant"), kept as it is; clear, zT
  // follows the layer's fraction. A reopened project has every flag clear.
  int m_UserTempDepth[4] = {};
  double ThawDepth = 18;               // 17
  int m_ThawSplit = 1;                 // 20 (m_SetupInt1); also: m_SpecifyThawDepth, m_bThawSplit
  double m_SetupValue1 = 41.4;         // 21; also (lean): m_MeanAirTemp, m_AirTempMean
  int m_WeeklyHMA = 0;                 // 19
  int OverBurden = 1;                  // 62
  // Not stored: amplitude of the annual air-temperature cycle at the map point,
  // degrees F, beside the mean (m_SetupValue1); the climate map page recomputes
  // both from the stored map point. Also: m_AirTempAmplitude.
  double m_AirTempAmplitude = 30.2;
  // Not stored (the project file has no item for them): the unit the climate
  // shows season lengths in (0 days, 1 weeks), the season lengths in that unit
  // and its name ("Days" or "Weeks") as "Finished Climate" wrote them for the
  // reports, and the project information view's county list (0 all counties,
  // 1 by district).
  int m_SeasonUnit = 0;
  int m_SeasonLength[5] = {};
  std::string m_SeasonLengthUnit;
  int m_CountyListMode = 0;

  // ---- Traffic
  int SpecMode = 1;               // 22; traffic design level
  int m_InputDesignLaneAADT = 0;  // 2467; also: m_AadtInputMode, m_nEsalOption, m_bAadtFromEsal
  int LoadSpectrum = 0;           // 1396
  int ESAL = 0;                   // 1400
  int FirstYearESAL = 0;          // 1399
  int m_LifetimeESALs = 375000;   // 1401; also: m_LifetimeEsal, m_nEsalInput, m_DesignEsals
  // 1402; also: m_FirstYearEsal, m_nEsalFirstYearInput, m_nFirstYearEsals
  int m_FirstYearESALs = 14600;
  int AxleSelection = 0;  // 1394
  int m_CompoundGrowthFlag = 0;      // not stored; copied from CompoundGrowth() after loading
  int BitDesignLife = 20;            // 1395
  double GrowthRatePct = 1;          // 1405
  int m_EsalDesignLife = 20;         // 1403; also: m_DesignPeriod, m_DesignYears, m_nEsalYears
  double m_EsalGrowthRate = 1;       // 1406; also: m_GrowthRate, m_dEsalGrowthRate
  int m_EsalDataSet = 4;             // 2097; also: m_FunctionalType, m_nFunctionalType
  int m_EsalLoadMode = 0;            // 1398
  int m_TrafficInt1 = 0;             // 1397; also (lean): m_SpecReliability (0 95 %, 1 50 %)
  double m_TrafficValue1 = 0;        // 1404; also (lean): m_EsalCount, m_dTotalReps
  double m_FirstYearESALsValue = 0;  // 1407; also: m_FirstYearEsalValue, m_dEsalFirstYear
  double m_TrafficValue3 = 0;        // 1408; also (lean): m_SpecFirstYearAxles
  double AADT = 343;                 // 2059
  double m_Pt = 2.5;                 // 2406
  double m_AxleWt = 18000;           // 1409
  int SpecTrafficType = 3;           // 2465
  int m_ExtraInt24 = 3;              // 2466; also (lean): m_EsalTrafficType, m_nSpecTypeCopy
  int m_ExtraInt25 = 0;              // 2468; also (lean): m_SpringLoadOption
  int m_ExtraInt13 = 20;  // 2098; also: m_PredictionYear, m_CappedDesignPeriod, m_nPsrAge
  int FHWAVehicles = 0;   // 1740
  double vDruvo[10] = {1.1, 0.8, 0.3, 0.3, 5.5, 0.2, 0.4, 0.1, 0, 0};  // 1741-1760
  double vFHWA[10] = {};                                               // 1741-1760
  int SpecHCADTorADT = 0;                                              // 9063
  int nLoadRange[8][45] = {};              // 1410-1697, 2060-2091, 2417-2456
  int nSeasRange[6][8][45] = {};           // 4713-9038
  int nWIMRange[6][8][45] = {};            // 4713-9038
  int nLoads[6] = {};                      // 4713-9038
  double WIMdays[6] = {};                  // 2498-4663
  double m_SpectrumValue1[6][8][45] = {};  // 2498-4663
  int m_SpectrumInt1[6][8] = {};           // 4664-4711; also: m_SeasonAxleFlags
  int bAxle[8] = {};                       // 1698-1705
  int SpecEstHas3Loads[5][7] = {};         // 9065-9162
  int m_ModelInt1[7][3] = {
      {3, 8, 13}, {5, 15, 20}, {7, 19, 26}, {1, 4, 9},
      {3, 8, 13}, {5, 15, 20}, {7, 19, 26}};  // 9065-9162; also: m_SpecEstLevel
  double m_ModelValue1[7][3] = {};            // 9065-9162; also: m_SpecEstWheelLoad
  double m_ModelValue2[7][3] = {};            // 9065-9162; also: m_SpecEstRadius
  // The design load list: five parallel lists of equal length.
  IntArray m_TrafficIntList1;       // 1736; also: m_LoadAxleType
  IntArray m_TrafficIntList2;       // 1737; also: m_LoadLevel, m_AxleListLevel
  DoubleArray m_TrafficValueList1;  // 1738; also: m_LoadFraction
  DoubleArray m_TrafficValueList2;  // 1739; also: m_LoadRadius
  IntArray m_SpectrumIntList1;      // 4712; also: m_LoadSeason
  double Pressure[10] = {100, 100, 100, 100, 100, 100, 100, 100, 80, 100};  // 1706-1735
  double xSpace[10] = {13.5, 13.5, 13.5, 0, 0, 0, 0, 0, 13.5, 13.5};        // 1706-1735
  double ySpace[10] = {0, 54, 54, 0, 0, 54, 54, 0, 54, 54};                 // 1706-1735
  double mph = 60;                                                          // 1913
  double m_MohrWt1 = 22000;                                                 // 1870
  double m_MohrWt2 = 28000;                                                 // 1871
  double m_MohrP1 = 100;                                                    // 1872
  double m_MohrP2 = 100;                                                    // 1873
  double m_MohrX1 = 0;                                                      // 1874
  double m_MohrX2 = 13.5;                                                   // 1875
  DoubleArray MohrWt{0, 0, 0, 0, 0, 0, 0, 0};                               // 2494

  // ---- Option arrays (2495-2497). Their elements carry separate settings:
  // OptionFlag, OptionInt and OptionValue (below the struct) name the
  // positions, and the accessors below read and write them by name. After
  // loading each array holds at least its constructor length.
  IntArray m_OptionFlags;      // OptionFlag::Count elements
  IntArray m_OptionInts;       // OptionInt::Count elements
  DoubleArray m_OptionValues;  // OptionValue::Count elements
  int& SeasonalSpectra() { return m_OptionFlags[OptionFlag::SeasonalSpectra]; }
  int SeasonalSpectra() const { return m_OptionFlags[OptionFlag::SeasonalSpectra]; }
  int& WIM2Spec() { return m_OptionFlags[OptionFlag::WIM2Spec]; }
  int WIM2Spec() const { return m_OptionFlags[OptionFlag::WIM2Spec]; }
  int& MeanHE() { return m_OptionFlags[OptionFlag::MeanHE]; }
  int MeanHE() const { return m_OptionFlags[OptionFlag::MeanHE]; }
  int& OutputZPct() { return m_OptionFlags[OptionFlag::OutputZPct]; }
  int OutputZPct() const { return m_OptionFlags[OptionFlag::OutputZPct]; }
  // Also: m_CriterionEdited.
  int& m_EsalUserEntry() { return m_OptionFlags[OptionFlag::EsalUserEntry]; }
  int m_EsalUserEntry() const { return m_OptionFlags[OptionFlag::EsalUserEntry]; }
  int& m_UseAdjustedRValue() { return m_OptionFlags[OptionFlag::UseAdjustedRValue]; }
  int m_UseAdjustedRValue() const { return m_OptionFlags[OptionFlag::UseAdjustedRValue]; }
  int& UserStruc() { return m_OptionFlags[OptionFlag::UserStruc]; }
  int UserStruc() const { return m_OptionFlags[OptionFlag::UserStruc]; }
  int& m_UseDefaultRStdDev() { return m_OptionFlags[OptionFlag::UseDefaultRStdDev]; }
  int m_UseDefaultRStdDev() const { return m_OptionFlags[OptionFlag::UseDefaultRStdDev]; }
  int& m_Export7Enabled() { return m_OptionFlags[OptionFlag::Export7Enabled]; }
  int m_Export7Enabled() const { return m_OptionFlags[OptionFlag::Export7Enabled]; }
  int& m_SelectedSeason() { return m_OptionInts[OptionInt::SelectedSeason]; }
  int m_SelectedSeason() const { return m_OptionInts[OptionInt::SelectedSeason]; }
  int& nEvalZ(int point) { return m_OptionInts[OptionInt::EvalZ + point]; }  // points 0..3
  int nEvalZ(int point) const { return m_OptionInts[OptionInt::EvalZ + point]; }
  // The aggregate modulus iteration's damping switch and its rule for the new
  // layer modulus (0 average of all nodes, 1 node by node, 2) are held in the
  // option arrays like its cycle count and limits, in the two free elements
  // that files before 6203 come back with as 0 together with the other
  // modulus options, and that the version-7 export does not write (flag 9 is
  // the export switch and integer 18 is exported).
  int& ModulusDamping() { return m_OptionFlags[OptionFlag::ModulusDamping]; }
  int ModulusDamping() const { return m_OptionFlags[OptionFlag::ModulusDamping]; }
  int& ModulusNodeOption() { return m_OptionInts[OptionInt::ModulusNodeOption]; }
  int ModulusNodeOption() const { return m_OptionInts[OptionInt::ModulusNodeOption]; }
  int& ModulusMaxCycles() { return m_OptionInts[OptionInt::ModulusMaxCycles]; }
  int ModulusMaxCycles() const { return m_OptionInts[OptionInt::ModulusMaxCycles]; }
  int& CompoundGrowth() { return m_OptionInts[OptionInt::CompoundGrowth]; }
  int CompoundGrowth() const { return m_OptionInts[OptionInt::CompoundGrowth]; }
  int& m_nGeogrid() { return m_OptionInts[OptionInt::Geogrid]; }
  int m_nGeogrid() const { return m_OptionInts[OptionInt::Geogrid]; }
  // Aggregate class of sub-layer k (0..3) of layer 1 or 2 (-1: the layer's own).
  int& m_SubLayerClass(int layer, int k) { return m_OptionInts[OptionInt::SubLayer(layer, k)]; }
  int m_SubLayerClass(int layer, int k) const { return m_OptionInts[OptionInt::SubLayer(layer, k)]; }
  double& Confidence() { return m_OptionValues[OptionValue::Confidence]; }
  double Confidence() const { return m_OptionValues[OptionValue::Confidence]; }
  double& m_RValueStdDev() { return m_OptionValues[OptionValue::RValueStdDev]; }
  double m_RValueStdDev() const { return m_OptionValues[OptionValue::RValueStdDev]; }
  double& ModulusDampingRatio() { return m_OptionValues[OptionValue::ModulusDampingRatio]; }
  double ModulusDampingRatio() const { return m_OptionValues[OptionValue::ModulusDampingRatio]; }
  double& ModulusAvgErrorLimit() { return m_OptionValues[OptionValue::ModulusAvgErrorLimit]; }
  double ModulusAvgErrorLimit() const { return m_OptionValues[OptionValue::ModulusAvgErrorLimit]; }
  double& ModulusMaxErrorLimit() { return m_OptionValues[OptionValue::ModulusMaxErrorLimit]; }
  double ModulusMaxErrorLimit() const { return m_OptionValues[OptionValue::ModulusMaxErrorLimit]; }
  double& m_SubLayerThickness(int layer, int k) { return m_OptionValues[OptionValue::SubLayer(layer, k)]; }
  double m_SubLayerThickness(int layer, int k) const { return m_OptionValues[OptionValue::SubLayer(layer, k)]; }
  double& m_GeogridModulus() { return m_OptionValues[OptionValue::GeogridModulus]; }
  double m_GeogridModulus() const { return m_OptionValues[OptionValue::GeogridModulus]; }

  // ---- Structure
  int StrucMode = 0;                    // 71
  // Not stored: the default structure last applied (0-4), 5 for a structure
  // built or edited by hand. Also: m_StrucChangeLevel.
  int m_StructureTemplate = 0;
  int nMat[5] = {0, 2, 4, 5, 5};        // 400-574; LayerType per layer
  int HMALayers = 3;                    // 64; index of the last (semi-infinite) layer
  int nLifts[3] = {};                   // 1916-1924; lifts or sub-layers minus one
  double HMALifts[4] = {4.5, 0, 0, 0};  // 1925-1992
  int m_ThicknessDisplay = 0;           // 67; also: m_ThicknessView
  // 579-590; by LayerType; [2..3] m_AggMoisture, [4..5] m_SoilMoisture
  int m_TestCondition[12] = {};
  double H[4] = {4.5, 6, 12, 0};    // 80-99
  double HCOV[4] = {5, 8, 15, 20};  // 80-99
  double m_HDesign[4] = {};  // not stored; H at the reliability level; also: HAdjusted, m_DesignH
  int AggTest = 2;           // 72
  int SoilTest = 1;          // 73
  // [test kind: modulus ksi, R-value, DCP, CBR][layer]
  double AggTestValues[4][5] = {};  // 400-574 (as m_LayerValue1)
  // [soil: engineered, undisturbed][test kind: modulus ksi, R-value, DCP,
  // packed silt/clay][layer]
  double SoilTestValues[2][4][5] = {};  // 400-574 (as m_LayerValue2, m_LayerValue3)
  double OtherTest[5] = {};             // 400-574; modulus (ksi) of other-column layers
  double m_LayerValue4[5] = {};         // 400-574; also (lean): m_TestDesignModulus, m_TestModulus
  // The test-box table [kind][layer], three rows of one 15-item block (2002-2016).
  int bAggtest[5] = {};
  int bSoiltest[5] = {};
  int m_bOtherTest[5] = {};
  int m_PropertyTab = 0;                // 70
  int m_ModulusSource = 0;              // 2411
  int m_LastHMALayer = 0;               // 65
  int m_LastAsphaltLayer = 0;           // 1765
  int m_HasAsphaltLayer = 0;            // 1763
  int m_RutEvaluation = 0;              // 1764; also: m_HasSoilLayer, m_bUpperSoilLayer
  int m_EvalLayer = 2;                  // 1766; also: m_SubgradeLayer, m_nRutLayerNo
  // Not stored: what the structure view keeps with the project while it is
  // open. The allowed LayerTypes of each layer (bit 11 - type), rebuilt by
  // every refresh; a layer whose rule keeps the mask it had starts with all.
  int m_LayerTypeMask[5] = {4095, 4095, 4095, 4095, 4095};
  // Thickness (element L) and thickness COV (element L + 6) of layer L when a
  // smaller layer count took it away; a larger count brings them back. Kept
  // only while the project is open: the project file, whose bytes are fixed,
  // has no item for this store or for the previous layer count, and taking
  // an unnamed slot could misread what older files hold there. A reopened
  // project starts with an empty store, so a layer added back keeps the
  // thickness it was left with (0) until the designer enters one.
  double m_RemovedThickness[12] = {};
  int m_PrevLastLayer = 3;  // HMALayers before the last change of the layer count
  int m_PoissonViewed = 0;  // the Advanced page showed Poisson's ratios at the Advanced level
  int m_COVViewed = 0;      // ... the modulus COVs at the Advanced level
  int m_COVViewedInter = 0;  // ... the modulus COVs at the Intermediate level
  // The structure view was shown since the output's last update. Nothing
  // goes by it: a change of a run input zeroes the reliabilities at once
  // (CLayrixDoc::Changed), a look at the structure zeroes none.
  int m_StrucVisited = 0;
  int m_ActiveStrucPage = 0;  // 0 Basic, 1 Intermediate, 2 Advanced
  int m_BindersChosen = 1;    // every asphalt layer has a binder grade
  int m_SubtypesChosen = 1;   // every layer below the asphalt has a subtype
  int m_BinderPromptRequest = 0;  // open the lifts of layer 0 at the next refresh for its binder
  double m_LayerSN[4] = {};       // structural number of layers 0..3
  int Overlay = 0;                      // 2095
  int OverlayRutCheck = 0;              // 2094
  int OverlayMill = 0;                  // 2096
  int WitczakVersion = 1;               // 25
  double Va[3] = {8, 0, 0};             // 1916-1924 (Va, m_VaExtra[0..1]); air voids per HMA layer
  double m_MaterialValue10[3] = {};     // 591-1217 and 1916-1924; binder volume; also: Vb
  double Gamma[4] = {};                 // 1902-1909
  double Ko[4] = {};                    // 1902-1909
  double UOther[5] = {};                // 2037-2046
  double PFInter[5] = {1, 1, 1, 1, 1};  // 2037-2046
  // Not stored: the default resistance factor of each layer as the
  // Intermediate page's checks last set it, three rows.
  double m_PSRFDefaultRows[3][5] = {};
  // 2469-2493; [5][5] companion of PFInter; also (lean): m_SeasonMultiplier
  double m_ExtraValue12[5][5] = {
      {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
  int m_LayerColor[12] = {};  // not stored; RRRGGGBBB by LayerType
  // [design level][property][season][layer]: 0 modulus, 1 Poisson's ratio,
  // 2 seasonal multiplier, 3 modulus COV, 4 adjusted modulus (not stored).
  // Also: m_LayerProps, LayerProps.
  double m_LevelProps[3][5][5][5] = {};  // 100-399
  double (&userE())[5][5] { return m_LevelProps[2][0]; }
  const double (&userE() const)[5][5] { return m_LevelProps[2][0]; }
  double (&userU())[5][5] { return m_LevelProps[2][1]; }
  const double (&userU() const)[5][5] { return m_LevelProps[2][1]; }
  double (&userECOV())[5][5] { return m_LevelProps[2][3]; }
  const double (&userECOV() const)[5][5] { return m_LevelProps[2][3]; }
  double (&UInter())[5] { return m_LevelProps[1][1][0]; }
  const double (&UInter() const)[5] { return m_LevelProps[1][1][0]; }
  double (&COVInter())[5] { return m_LevelProps[1][3][0]; }
  const double (&COVInter() const)[5] { return m_LevelProps[1][3][0]; }
  int LayerMaterialCodes[5][12] = {};  // 400-574
  std::string m_LayerText1[5];         // 400-574; also (lean): m_LayerTypeLong
  std::string m_LayerText2[5];         // 400-574; also (lean): m_LayerDescLong
  std::string m_ExtraText3[5];         // 2027-2036; also (lean): m_LayerTypeShort
  std::string m_ExtraText4[5];         // 2027-2036; also (lean): m_LayerDescShort
  int m_LayerInt1[5] = {};             // 400-574
  // 400-574; modulus DistributionKind [level][layer] (1 lognormal); also:
  // m_ModulusDistribution, m_ModulusLognormal
  int m_LayerInt2[3][5] = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
  double m_EMin[5] = {};  // 400-574; also: m_LayerModulusMin
  double m_EMax[5] = {};  // 400-574; also: m_LayerModulusMax
  int m_SetupInt5 = 0, m_SetupInt6 = 0, m_SetupInt7 = 0, m_SetupInt8 = 0;  // 56-59
  int m_SetupInt9 = 0, m_SetupInt10 = 0, m_SetupInt11 = 0;                 // 60, 61, 63
  int m_SetupInt12 = 0, m_SetupInt13 = 0;                                  // 66, 68
  int m_SetupInt14 = 0;                    // 69; also: m_ShowDesignModulus
  double m_CommonDepthBase = 0;            // 74; also: m_AsphaltThickness, m_TotalAsphaltThickness
  double m_SetupValue3 = 0;                // 75; also: m_HmaThickness, m_TotalHMAThickness
  int m_EngineOption[3] = {1, 1, 1};       // 77-79; interface factors handed to the elastic engine
  int m_MaterialInt1[4] = {};              // 575-578
  int m_ExtraInt1 = 0;                     // 1911; also (lean): m_ParameterShown, m_COVLevel
  int m_ExtraInt2 = 0;                     // 1912
  int m_ExtraInt4 = 0, m_ExtraInt5 = 0;    // 1999, 2000
  int m_ExtraInt11 = 0, m_ExtraInt12 = 0;  // 2092, 2093
  double m_ExtraValue1 = 0;                // 1910
  // Per-layer aggregate property sets (2101-2259).
  double m_ExtraValue6[5] = {}, m_ExtraValue7[5] = {}, m_ExtraValue8[5] = {};
  int m_ExtraInt14[5][14] = {};      // sieve indexes per layer
  double m_ExtraValue9[5][14] = {};  // percents passing per layer
  double m_ExtraValue10[4] = {};     // also (lean): m_AnalysisH
  DoubleArray m_ExtraValueList5;     // 2099; SWCC suctions, five-layer records
  DoubleArray m_ExtraValueList6;     // 2100; SWCC water contents
  // Packed (cohesion, friction) strength pairs [base, subbase][class][pair].
  // Also: CAggBase/PhiAggBase, CSubbase/PhiSubbase.
  double m_StrengthPairs[2][6][2] = {};  // 1878-1901

  // ---- Materials: HMA lifts and mixes, binder grades, E* coefficients
  int m_BinderGrade[4] = {28, 28, 28, 28};  // 1925-1992
  int BinderSpec[4] = {2, 2, 2, 2};         // 1925-1992; HmaMixType
  int NomMaxSize[4] = {3, 3, 3, 3};         // 1925-1992
  double m_MixRecord[4][kMixValues] = {};   // 1925-1992 (values 0-12), 2055-2058 (value 13)
  double* bitGrad(int lift) { return &m_MixRecord[lift][kMixGrad0]; }
  const double* bitGrad(int lift) const { return &m_MixRecord[lift][kMixGrad0]; }
  double& bitPb(int lift) { return m_MixRecord[lift][kMixPb]; }
  double bitPb(int lift) const { return m_MixRecord[lift][kMixPb]; }
  double& bitVa(int lift) { return m_MixRecord[lift][kMixVa]; }
  double bitVa(int lift) const { return m_MixRecord[lift][kMixVa]; }
  double& bitPba(int lift) { return m_MixRecord[lift][kMixPba]; }
  double bitPba(int lift) const { return m_MixRecord[lift][kMixPba]; }
  double& bitGb(int lift) { return m_MixRecord[lift][kMixGb]; }
  double bitGb(int lift) const { return m_MixRecord[lift][kMixGb]; }
  double& bitGsb(int lift) { return m_MixRecord[lift][kMixGsb]; }
  double bitGsb(int lift) const { return m_MixRecord[lift][kMixGsb]; }
  double m_MixSaved[3][10] = {};  // 591-1217
  int m_OldLiftSpec[3][2] = {};   // 591-1217; pre-5020 BinderSpec and NomMaxSize
  // [layer][mix type][size][sieve]: gradation presets in percent passing.
  double m_MixGradation[3][8][6][4] = {};  // 591-1217
  // Elements 14-25 in 591-1217; also: m_MixEquationCoef, m_MixCoefficients.
  double aValues[26] = {};
  double m_MaterialValue13[3][14] = {};                      // 1352-1393
  double userA[4] = {12.787, 12.787, 12.787, 12.787};        // 2380-2399
  double userVTS[4] = {-4.3719, -4.3719, -4.3719, -4.3719};  // 2380-2399
  double userKV[4] = {407, 407, 407, 407};                   // 2380-2399
  std::string tSpec2[4];                                     // 2380-2399; "User 1" .. "User 4"
  // The block of 14 specification strings (1338-1351): m_MaterialText1, then
  // tSpec (the user mix names), then m_MaterialText2.
  std::string m_MaterialText1[4];
  std::string tSpec[4];
  std::string m_MaterialText2[6];
  DoubleArray m_GradeA;                                 // not stored; A by grade (60)
  DoubleArray m_GradeVTS;                               // not stored; VTS by grade (60)
  DoubleArray m_GradeKV;                                // 2054; KV by grade (60)
  double m_GradeFactor1[60] = {};                       // not stored; also: m_FPolyByGrade
  double m_GradeFactor2[60] = {};                       // not stored; also: m_RPolyByGrade
  double m_AByGrade[60] = {}, m_VTSByGrade[60] = {};    // 1218-1337
  double m_AByGrade2[60] = {}, m_VTSByGrade2[60] = {};  // 2260-2379
  // Polymer factors [3 x model + lift]: row 0 follows the lift grades. Also:
  // m_FPolyByModel, m_RPolyByModel.
  DoubleArray m_LiftGradeFactor1;    // 9046 (15 for the built-in models)
  DoubleArray m_LiftGradeFactor2;    // 9047 (18 for the built-in models)
  DoubleArray m_WitczakCoef;         // 1914 (16)
  DoubleArray m_ExtraValueList1;     // 1915; the 13-element companion of m_WitczakCoef
  DoubleArray m_ModulusCoef;         // 2053; rut-depth coefficients; also: m_KimRutCoefs
  DoubleArray m_ModulusCoefDefault;  // not stored (the constructor's); also: m_KimRutDefaultCoefs
  double m_ExtraValue4 = 0.5;        // 2052; also (lean): m_KimRutRD
  DoubleArray m_ExtraValueList2;     // 1993; also: m_HMAEquivThickSeason
  DoubleArray m_ExtraValueList3;     // 1994; also: m_HMAEquivThickWeek
  DoubleArray m_ExtraValueList4;     // 2001; pre-6000 fatigue polymer factors
  // Per-type tables, not stored.
  double m_PoissonByType[12] = {}, m_CovByType[12] = {}, m_ModulusByType[12] = {};
  double m_GammaByType[6] = {}, m_KoByType[6] = {};
  double m_TypeCoefA[5][12] = {}, m_TypeCoefB[5][12] = {};  // also: m_SeasonTypeMultiplier

  // ---- Transfer functions: built-in sets (not stored) and the user lists
  int FatSel = 0;                     // 1769; index into built-in sets, then user sets
  int RutSel = 0;                     // 1770
  IntArray m_DefFatCalcC;             // 5
  DoubleArray m_DefFatC;              // 3 per set
  DoubleArray m_DefFatCF;             // 3 per set
  DoubleArray m_DefFatK;              // 6 per set: K1 K1 K2 K2 K3 K3
  DoubleArray m_DefFatExtra;          // 1 per set
  StringArray m_FatModelNames;        // 5
  IntArray m_DefRutCalcC;             // 6
  DoubleArray m_DefRutC;              // 3 per set
  DoubleArray m_DefRutK;              // 2 per set
  StringArray m_RutModelNames;        // 6
  StringArray TFat;                   // 1787; user fatigue model names
  StringArray TRut;                   // 1792; user rutting model names
  DoubleArray m_OutputValueList1;     // 1786; also: m_FatThreshold (user part)
  IntArray m_OutputIntList1;          // 1788; pre-6000 C-mode flags of the user fatigue models
  DoubleArray CFat;                   // 1789; 3 per user model
  DoubleArray CRut;                   // 9048
  DoubleArray m_FatCF;                // 1790; CF1, CF2, 0 per user model
  DoubleArray m_FatK;                 // 1791; KF1..KF3 thick/thin, 6 per user model
  DoubleArray m_RutKList;             // 1793; KR1, KR2 per model
  IntArray bCalcFatC;                 // 9049
  IntArray bCalcRutC;                 // 9050
  IntArray bFPoly{1, 0, 0, 0, 0};     // 9044
  IntArray bRPoly{1, 0, 0, 0, 0, 0};  // 9045
  StringArray m_ModelTextList1;       // 9051; also: m_FPolyRecords
  StringArray m_ModelTextList2;       // 9052; also: m_RPolyRecords
  // 9053: also AggModCoefficients, the 21 coefficients of the aggregate
  // modulus regression; 9054: also AggSourceProperties, 14 source properties
  // per AggregateClass row. Both empty until the aggregate tools store them.
  DoubleArray m_ModelValueList3, m_ModelValueList4, m_ModelValueList5;  // 9053-9055
  DoubleArray& AggModCoefficients() { return m_ModelValueList3; }
  const DoubleArray& AggModCoefficients() const { return m_ModelValueList3; }
  DoubleArray& AggSourceProperties() { return m_ModelValueList4; }
  const DoubleArray& AggSourceProperties() const { return m_ModelValueList4; }
  IntArray m_ModelIntList1, m_ModelIntList2;                            // 9056-9057
  DoubleArray m_ModelValueList6;                                        // 9058
  DoubleArray m_ModelValueList7;  // 9059; also (lean): m_EquivThicknessLayer1
  DoubleArray m_ModelValueList8;  // 9060; also (lean): m_EquivThicknessLayer2
  std::string m_ModelText1;       // 9064; also: m_strExportName, the aggregate modulus workbook
  std::string& m_strExportName() { return m_ModelText1; }
  const std::string& m_strExportName() const { return m_ModelText1; }
  // Not stored: the SWCC fit method the aggregate tools record (0..2).
  int m_SwccFitMethod = 2;

  // ---- Analysis and output options
  int MCCycles = 5000;                        // 1761
  DoubleArray FatMCRel{0, 0, 0, 0, 0, 0};     // 9042
  DoubleArray RutMCRel{0, 0, 0, 0, 0, 0, 0};  // 9043
  int Perpetual = 0;                          // 9039
  double m_HMAThreshold = -70;                // 9040
  double m_SoilThreshold = 300;               // 9041
  int InterpolateStrains = 1;                 // 9061
  int ShowDamage = 0;                         // 1768
  int BatchLimits = 1;                        // 2047
  int m_SaveOutput = 0;                       // 1774; also: m_bMCAutoSave
  int m_SaveAllCycles = 0;                    // 1775; also: m_bMCSaveAllCycles
  int nResponse[4] = {2, 2, 2, 2};            // 80-99
  int nDirection[4] = {67, 77, 77, 77};       // 80-99
  int nLocation[4] = {185, 85, 85, 85};       // 80-99
  int m_OutputInt1 = 0;                       // 1762
  int m_ResultView = 0;                       // 1767; also: m_nBasicPlotKind
  int m_ExtraInt17 = 0;                       // 2407; also: m_nLoadPositionKind
  int m_ExtraInt18 = 6;                       // 2408; also: m_nLoadPointCode
  DocPoint m_ExtraPair1{353, 103};            // 2409; also: m_ptLoadPosition
  int m_ExtraInt19 = 0;                       // 2410; also: m_nSelectedAxle, m_SelectedLoadIndex
  // Export slots: 0 reports, 1 selected-axle details, 2 batch file. The path of
  // slot 0 is not stored.
  std::string m_ExportFileName[3];                         // 1772, 1777, 1780
  std::string m_ExportPathName[3];                         // 1778, 1781
  std::string m_ExportFileExt[3] = {"txt", "xls", "xls"};  // 1773, 1779, 1782
  std::string m_OutputText1;                               // 1776
  // Batch mode (1783-1869). Thickness rows a = 0..3 and modulus rows 0..4:
  // vary flags of the two vary choices, then the range values of the row.
  int m_OutputInt5 = 0;                              // 1783; also (lean): m_nBatchVary
  int m_OutputInt6 = 0;                              // 1784; also (lean): m_nBatchMode
  double m_OutputValue1 = 30;                        // 1785; also (lean): m_dFrostFreeDepth
  int m_OutputInt7[4] = {}, m_OutputInt8[4] = {};    // m_bBatchVaryH[0], [1]
  double m_OutputValue2[4] = {1, 1, 1, 1};           // thickness Begin
  double m_OutputValue3[4] = {1, 1, 1, 1};           // thickness End
  double m_OutputValue4[4] = {1, 1, 1, 1};           // thickness Incr.
  double m_OutputValue5[4] = {5, 8, 15, 20};         // thickness COV Begin (HCOV)
  double m_OutputValue6[4] = {5, 8, 15, 20};         // thickness COV End (HCOV)
  double m_OutputValue7[4] = {5, 5, 5, 5};           // thickness COV Incr.
  int m_OutputInt9[4] = {};                          // frost-free flag of each thickness row
  int m_OutputInt10[5] = {}, m_OutputInt11[5] = {};  // m_bBatchVaryE[0], [1]
  double m_OutputValue8[5] = {1500, 1500, 1500, 1500, 1500};  // modulus Begin, psi
  double m_OutputValue9[5] = {1500, 1500, 1500, 1500, 1500};  // modulus End
  double m_OutputValue10[5] = {750, 750, 750, 750, 750};      // modulus Incr.
  double m_OutputValue11[5] = {};               // modulus COV Begin (the Basic-level COV)
  double m_OutputValue12[5] = {};               // modulus COV End
  double m_OutputValue13[5] = {5, 5, 5, 5, 5};  // modulus COV Incr.
  double m_ExtraValue2 = 0.1;                   // 2048; also: m_dBatchDamageMin
  double m_ExtraValue3 = 1.0;                   // 2049; also: m_dBatchDamageMax
  int m_ExtraInt8 = 0;                          // 2050; also: m_bBatchModulusDecreases
  int m_ExtraInt9 = 0;                          // 2051; also: m_bBatchCOVIncreases

  // ---- Deflection testing (FWD and LWD)
  int FWD_BELLS3 = 0;             // 2457
  int FWDSIM_SI = 0;              // 2458
  int m_FWDRegularIntervals = 1;  // 2402; also: m_FwdRegularIntervals
  int m_FWDMeanModulus = 0;       // 2403; also: m_FWDUseMeanModulus, m_OldHmaNoReduction
  int m_ExtraInt15 = 0, m_ExtraInt16 = 0, m_ExtraInt20 = 0;  // 2401, 2404, 2412
  int m_ExtraInt22 = 0;                                      // 2459; also (lean): nFWDSIM[0]
  int m_ExtraInt23 = 0;                                      // 2460
  DoubleArray FWDOffset{0, 8, 12, 18, 24, 36, 48, 60, 72};   // 2464
  // [0] LWDSIM_SI, [1] nFWDSIM[1], [2] nLWDLayer, [3] LWD resistance factor x 1000.
  IntArray m_LWDInts{1, 0, 1, 0};                   // 2461; also: m_DeflSimOptions
  DoubleArray m_LWDValues;                          // 2462 (40); also: m_DeflSimData, m_FWDLoad
  DoubleArray m_ExtraValueList9{60, 80, 6, 3.937};  // 2463; also: m_DeflSimSetup, m_FWDPlate
  // The FWD data set: one near-crack flag, eight values and a comment per row.
  IntArray m_ExtraIntList1;       // 2413; also: m_FWDNearCrack
  DoubleArray m_ExtraValueList7;  // 2414; also: m_FWDTestData
  // 2415; also: m_FWDResults, m_FWDParams
  DoubleArray m_ExtraValueList8{60, 80, 0, 0, 0, 0, 343, 0.11};
  StringArray m_ExtraTextList1;                      // 2416; also: m_FWDComments
};

// The two allowable-stress display options (CriticalStress1 "always show",
// CriticalStress2 "show only when the check fails") are never both on; both
// may be off. `chosen` has just been set or cleared: when on, `other` goes off.
inline void KeepStressOptionsExclusive(int chosen, int& other) {
  if (chosen) other = 0;
}
// A menu command flips its option, then keeps the pair exclusive.
inline void ToggleStressOption(int& chosen, int& other) {
  chosen = chosen ? 0 : 1;
  KeepStressOptionsExclusive(chosen, other);
}

// The stored reliabilities (FatMCRel, RutMCRel: a Monte Carlo run's, one per
// model, and the quick estimate last): whether one is not 0, and all set to 0
// with their sizes kept, true when one was not 0.
bool AnyStoredReliability(const LayrixDocData& d);
bool ZeroStoredReliabilities(LayrixDocData& d);
