#pragma once
// The layer moduli of each analysis step from the climate: the one routine
// behind both the output view's step tables (what the analysis runs and the
// reports read) and the structure view's derived layer data (the weekly
// asphalt moduli its Advanced page shows, the mean air temperature and the
// annual asphalt modulus with its equivalent thickness). The two views differ
// in a few rules only; StepModuliRules names each of them, and the two
// factories give each view its set:
//
//   StepModuliRules::OutputView(weekly)  5 seasonal steps or 52 weeks; the
//                                        recycled layers follow the temperature
//                                        below the Advanced level; the layers
//                                        without a temperature model take their
//                                        season's values.
//   StepModuliRules::StructureView(weekly) always 52 weekly steps; the mean air
//                                        temperature of the weeks only with
//                                        weekly asphalt moduli on, else of the
//                                        seasons; the recycled layers follow
//                                        the temperature at the Advanced level;
//                                        other layers are left as they were.
//
// Structure view: fill StepModuliInputs from the document (the field each
// member comes from is named beside it), keep one StepModuli per view (its
// entries that a rule leaves alone keep what they held), call
// ComputeStepModuli, then EquivalentAsphaltAt with the mean air temperature for
// the annual asphalt modulus. Do not write a second weekly routine: add a rule
// here when a view needs one.
//
// Steps are counted from the Fall start week: weekly step t is calendar week
// (FallStart + t) mod 52. Seasons 0..4 (Fall, Winter, Early Spring, Late
// Spring, Summer); layers 0..4 from the top; moduli in psi, temperatures in
// degrees F, depths in inches.

struct SeasonWeekWalk {
  int week[52] = {};        // calendar week of weekly step t
  int season[52] = {};      // season of weekly step t
  int startOffset[5] = {};  // start week of each season less the Fall start week, 0..51
};

// The 52 weeks from the Fall start week on, each labelled with its season: a
// week equal to the next season's start week opens that season. Start weeks
// are held to 0..51. A season that starts on the same week as the one after it
// has no weeks (its successor opens on that week), so a zero-length season
// never stops the count of the later ones.
SeasonWeekWalk WalkSeasonWeeks(const int (&startWeek)[5]);

struct StepModuliInputs {
  int strucLevel = 0;            // StrucMode: 0 Basic, 1 Intermediate, 2 Advanced
  int layerType[5] = {};         // nMat
  int lastAsphaltLayer = 0;      // m_LastAsphaltLayer; 0 or less: one asphalt layer in lifts
  int layer0Lifts = 0;           // nLifts[0]: lifts of the top layer minus one
  double airTempMean = 0;        // m_SetupValue1: mean of the annual air-temperature sine
  double airTempAmplitude = 0;   // m_AirTempAmplitude
  int seasonStartWeek[5] = {};   // m_SeasonWeek (user climate) or m_LocSeasonWeek
  double seasonAirTemp[5] = {};  // userAirT (user climate) or m_LocAirT
  double seasonFraction[5] = {}; // userDur (user climate) or m_LocDur
  double tempDepth[4] = {};      // zT of the asphalt layers or lifts
  double mix[4][13] = {};        // the first 13 values of each HMA mix record
  double mixCoef[16] = {};       // m_WitczakCoef
  int modulusSource = 0;         // m_ModulusSource: 1 old asphalt from deflection tests
  double oldHmaFwdCoef[3] = {};  // elements 3..5 of m_ExtraValueList8 (c3, c4, c5)
  int oldHmaNoReduction = 0;     // m_FWDMeanModulus
  double seasonE[5][5] = {};     // [season][layer] mean modulus at the structure level
  double seasonNu[5][5] = {};    // [season][layer] Poisson's ratio
  double seasonECOV[5][5] = {};  // [season][layer] modulus COV, percent, at the structure level
  int modulusDist[5] = {};       // m_LayerInt2[level]: 1 lognormal
  int meanValues = 0;            // MeanHE: design values are the means
  double confidence = 50;        // Confidence, percent
};

struct StepModuliRules {
  bool weeklySteps = true;      // 52 weekly steps; else the 5 seasons, one step each
  bool meanAirOfWeeks = true;   // the mean air temperature of the 52 weeks; else of the seasons
  bool recycledBelowAdvanced = true;  // recycled layers follow the temperature below Advanced; else at Advanced
  bool otherLayersFromSeason = true;  // below Advanced, layers without a model take their season's values

  static StepModuliRules OutputView(bool weekly) { return {weekly, weekly, true, true}; }
  static StepModuliRules StructureView(bool weeklyHma) { return {true, weeklyHma, false, false}; }
};

struct StepModuli {
  int steps = 0;
  SeasonWeekWalk walk;
  int season[52] = {};  // season of step t (seasonal steps: t)
  double e[52][5] = {};
  double designE[52][5] = {};
  double nu[52][5] = {};
  double meanAirTemp = 0;  // deg F, not rounded
};

// Fills the first `steps` rows of `out`; entries a rule leaves alone and rows
// beyond the steps keep what they held. A design value the reliability level
// cannot give (a confidence of 100 % or more) is the mean.
void ComputeStepModuli(const StepModuliInputs& in, const StepModuliRules& rules, StepModuli& out);

// The asphalt at one air temperature: each of layers or lifts 0..lastIndex
// (held to 0..3) at its temperature depth, its mix modulus and Poisson's
// ratio, and the Odemark equivalent thickness of the stack in the material of
// the last one (bottom-up). governingE is the modulus of the last one; the
// three are rounded as shown (temperature 1 decimal, modulus 4 significant
// digits, thickness 2 decimals).
struct AsphaltEquivalent {
  double analysisTemp = 0;
  double governingE = 0;
  double equivThickness = 0;
};
AsphaltEquivalent EquivalentAsphaltAt(double airTemp, int lastIndex, const double (&thickness)[4],
                                      const double (&tempDepth)[4], const double (&mix)[4][13],
                                      const double (&mixCoef)[16]);
