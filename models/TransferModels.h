#pragma once
// The damage transfer-function models, one record per model:
//   fatigue  N_F = C_F K_F1 eps_h^K_F2 E^K_F3
//   rutting  N_R = C_R K_R1 eps_v^K_R2
// Each list holds the built-in models first (5 fatigue, 6 rutting; constants
// of the project that its file does not keep), then the user's. A model's
// index is its place in the list, the same in the model combo boxes.
//
// The project keeps the lists in parallel arrays, the built-in part apart from
// the user part: ModelsOfProject joins them into records, StoreModels writes
// the user part (and the arrays that hold every model) back. Values of the
// built-in models other than their polymer flag and polymer row are never
// stored: they last as long as the records that hold them.

#include <string>
#include <vector>

#include "app/DocTables.h"

struct LayrixDocData;

inline constexpr int kBuiltInFatigueModels = doctables::kFatigueSetCount;
inline constexpr int kBuiltInRuttingModels = doctables::kRuttingSetCount;

struct FatigueModel {
  std::string name;           // TFat
  int calculatedC = 0;        // bCalcFatC: 0 constant C, 1 calculated from the mix
  double c[3] = {1, 1, 1};    // CFat: C_F of HMA layers 1-3
  double cf[3] = {};          // CF1, CF2 of the calculated C, then a slot that stays 0
  // KF1 thick, KF1 thin, KF2 thick, KF2 thin, KF3 thick, KF3 thin.
  double k[6] = {};
  double threshold = 0;       // m_FatThreshold, in.: thick/thin HMA; 0 none
  int polymer = 0;            // bFPoly: the calculated C takes the polymer shift
  double polyShift[3] = {};   // m_FPolyByModel: shift of HMA layers 1-3
  std::string polyRecords;    // m_FPolyRecords (user models): binder code, shift
  friend bool operator==(const FatigueModel&, const FatigueModel&) = default;
};

struct RuttingModel {
  std::string name;           // TRut
  int calculatedC = 0;        // bCalcRutC
  double c[3] = {1, 1, 1};    // CRut: C_R of HMA layers 1-3
  double k[2] = {};           // KR1, KR2
  int polymer = 0;            // bRPoly
  double polyShift[3] = {};   // m_RPolyByModel
  std::string polyRecords;    // m_RPolyRecords (user models)
  friend bool operator==(const RuttingModel&, const RuttingModel&) = default;
};

struct TransferModels {
  std::vector<FatigueModel> fatigue;
  std::vector<RuttingModel> rutting;
  friend bool operator==(const TransferModels&, const TransferModels&) = default;
};

inline bool IsUserFatigueModel(int m) { return m >= kBuiltInFatigueModels; }
inline bool IsUserRuttingModel(int r) { return r >= kBuiltInRuttingModels; }

// Both lists of the project. Arrays shorter than their models (an older file)
// give the model the values of a new one: constant C of 1, no polymer shift.
TransferModels ModelsOfProject(const LayrixDocData& d);

// Stores the user models and the polymer flags and rows of every model; the
// built-in records' other values are left out. The lists must start with the
// built-in models.
void StoreModels(const TransferModels& models, LayrixDocData& d);

// A model index the project holds, held to its list (0 for an empty list):
// a selection past the list (a model deleted elsewhere) shows the last one.
int HeldModelIndex(int index, int count);
