#pragma once
// The correction factors of the transfer functions for one HMA layer:
//   C_F = 10^(M + C_FPoly),  M = C_F1 (V_b / (V_a + V_b) + C_F2)
//   C_R = 10^C_RPoly
// each rounded to 4 significant digits (RoundTo: a factor from 0.1 up to 10
// keeps 3 decimals). V_a is the layer's air voids, V_b its binder volume,
// both in percent; C_FPoly and C_RPoly the polymer shift factors.
//
// Also the correction-factor dialog's data and rules, and the factors a
// model runs with: one C for each model and layer, the same in the dialogs,
// the damage runs, Monte Carlo, batch and the reports.

#include <optional>
#include <string>
#include <vector>

#include "models/TransferModels.h"

struct LayrixDocData;
struct OutputWork;

// C_F, or nothing when V_a + V_b is 0 (no ratio) or the factor is beyond
// the range of numbers.
std::optional<double> FatigueCorrectionFactor(double va, double vb, double cf1, double cf2, double shift);
// C_R, or nothing beyond the range of numbers.
std::optional<double> RuttingCorrectionFactor(double shift);

// "The air voids and the binder volume add up to 0: the correction factor
// cannot be computed."
extern const char kNoVoidsRatioMessage[];
// "The correction factor is too large to be computed with these values."
extern const char kFactorOutOfRangeMessage[];

// ---- What the calculated C reads of the project's mix.
struct LayerMix {
  double va[3] = {};            // Va: air voids of HMA layers 1-3, percent
  double vb[3] = {};            // Vb: binder volume, percent
  int lastLift = 0;             // nLifts[0]: lifts of the asphalt layer minus one
  double liftThickness[4] = {}; // HMALifts, in.
  int liftBinder[4] = {};       // m_BinderGrade of each lift
  // The first model's shift factor of each lift's binder (fatigue, rutting):
  // row 0 of the polymer rows for lifts 1-3, the binder's default for lift 4.
  double liftShiftF[4] = {}, liftShiftR[4] = {};
  int shownLayer = 0;           // m_LastHMALayer held to 0..2: the layer shown first
};
LayerMix LayerMixOf(const LayrixDocData& d);

// The polymer shift of the calculated C (0 without the model's polymer
// flag): with one lift the model's own factor for `layer` (fatigue
// unrounded, rutting to 3 decimals); with more, the lifts' first-model
// factors weighted by thickness, a polymer lift (factor above 0) four times,
// rounded to 3 decimals (0 when the lifts have no thickness).
double FatiguePolymerShift(const FatigueModel& model, const LayerMix& mix, int layer);
double RuttingPolymerShift(const RuttingModel& model, const LayerMix& mix, int layer);

// Writes the calculated C of every HMA layer into the model's c[]: C_F from
// each layer's V_a and V_b with the model's C_F1, C_F2 and `shift`, C_R the
// same 10^shift for the three layers. A layer whose factor cannot be
// computed keeps the C the model holds. Returns false when one could not.
bool CalculateFatigueC(FatigueModel& model, const LayerMix& mix, double shift);
bool CalculateRuttingC(RuttingModel& model, double shift);

// The factors a model runs with, per HMA layer: a model with calculated C
// those CalculateFatigueC gives for the current mix, with its polymer shift
// for the shown layer; a constant one its stored C.
void FatigueFactorsInForce(FatigueModel& model, const LayerMix& mix);
void RuttingFactorsInForce(RuttingModel& model, const LayerMix& mix);

// The transfer functions of a run: every model of both lists (built-in
// first) with its K values, threshold and the factors in force, and the
// models shown (FatSel and RutSel held to their lists).
void CopyTransferFunctions(const LayrixDocData& d, OutputWork& w);

// ---- The correction-factor dialog: the opener's copies and the rules of
// its edits. The dialog works on these and hands back after OK.
struct CorrectionFactorsData {
  int fatigueModel = 0, ruttingModel = 0;
  std::string captureName;
  double va = 0, vb = 0, cf1 = 0, cf2 = 0;
  double cFat = 0;  // computed
  std::string fatigueModelText, fatigueLayerText, fPolyLabel;
  double fPoly = 0;
  double cRut = 0;  // computed
  std::string ruttingModelText, ruttingLayerText, rPolyLabel;
  double rPoly = 0;
  bool changed = false;
  int layerNumber = 1;
  int showLayer = 0;  // nonzero: the structure has more than one HMA lift
  double defaultCF1 = 0, defaultCF2 = 0, defaultFPoly = 0, defaultRPoly = 0;
  std::string layerSpec;
};

// The air voids are a share of the mix, 0 to 100 %: outside it the factor is
// absurd (V_a = -5 with V_b = 11 gives C_F = 210,600). The message refusing
// `va`, empty when it is taken. The dialog checks it beyond the ratio that
// ComputeFactors needs, which only V_a + V_b = 0 would break.
std::string RefuseAirVoids(double va);

// Computes cFat and cRut from the other values. False (both left as they
// were) when C_F cannot be computed; `reason` then says why.
bool ComputeFactors(CorrectionFactorsData& data, std::string* reason = nullptr);

// The captions the dialog shows for its models and layer.
void BuildCorrectionFactorCaptions(CorrectionFactorsData& data);

// Which edits a user may change: the fatigue coefficients and shift of a user
// fatigue model, the rutting shift of a user rutting model; "Use Defaults"
// when either model is the user's.
struct CorrectionFactorControls {
  bool fatigueEditable = false;
  bool ruttingEditable = false;
  bool useDefaults = false;
};
CorrectionFactorControls CorrectionFactorControlsOf(const CorrectionFactorsData& data);

// "Use Defaults": the first model's coefficients and the binder's shift
// factors for the user's models, then the factors again. A change of a
// factor marks the values changed, so that the opener takes them.
void UseDefaultCorrectionFactors(CorrectionFactorsData& data);
