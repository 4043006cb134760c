#pragma once
// The condition-index table: empirical models of flexible pavements that
// predict, for the years after construction, two condition indices (PSR, the
// present serviceability rating, and SR, the surface rating), two indices
// derived from them (PQI and the roughness IRI) and ten distresses in percent.
//
// A pavement's structural category and functional class pick eight cells; the
// HMA thickness, the subgrade modulus and the daily ESALs pick one of them.
// The table is constant (models/ConditionIndexTables.inc, made by
// scripts/make-condition-index.py from models/data/condition-index.txt).
// Every cell has a PSR and an SR model; only some cells have distress models
// (DistressModelGiven): a distress without one is predicted as nothing, never
// as a number.

#include <span>

// PavementCategory: the first index of the table.
inline constexpr int kHmaOnAggregate = 0;     // HMA on aggregate base or subbase
inline constexpr int kHmaOnSoil = 1;          // HMA on engineered or undisturbed soil
inline constexpr int kOverlayOnAggregate = 2; // HMA over old HMA on aggregate
inline constexpr int kOverlayOnSoil = 3;      // HMA over old HMA on soil
inline constexpr int kPavementCategories = 5; // category 4 holds data no structure selects
inline constexpr int kNoPavementCategory = -1;

// FunctionalType: 0 Interstate, 1 Principal Arterial, 2 Minor Arterial,
// 3 Collector/Local; the project's fifth value, 4 Other, has no column.
inline constexpr int kTableFunctionalTypes = 4;
inline constexpr int kFunctionalTypeOther = 4;

inline constexpr int kConditionCells = kPavementCategories * kTableFunctionalTypes * 8;
inline constexpr int kDistresses = 10;

enum class PredictionView { Values = 0, Coefficients = 1 };
enum class DistressModelKind { Linear = 0, Polynomial = 1, Sigmoidal = 2 };

// The model of one condition index in one cell. r2 is the fit's coefficient
// of determination, shown to the user and not used by the evaluation.
struct IndexModelRecord {
  double a1, a2, a3, a4, r2;
};

// The sigmoid of one distress in one cell: 100 exp(-(rho / t)^beta) percent.
// A record whose r2 is not above 0 has no fitted model.
struct DistressCurveRecord {
  double rho, beta, r2;
};

// Distresses in table order (j); the distress grid shows j on row 6 + j.
inline constexpr int kTotalTransverseCracks = 0;
inline constexpr int kSevereTransverseCracks = 1;
inline constexpr int kPatching = 9;

// The result blocks (doubles):
// Values, 28: [2j] distress j in percent (unrounded), [2j + 1] its R²,
//   [20] PSR, [21] its R², [22] SR, [23] its R², [24] PQI, [25] 0, [26] IRI, [27] 0.
// Coefficients, 42: [3j .. 3j + 2] rho, beta, R² of distress j, [30 .. 34]
//   the PSR record a1 .. a4, R², [35 .. 39] the SR record, [40] and [41] the
//   PSR and SR model kinds.
inline constexpr int kValuesBlockSize = 28;
inline constexpr int kCoefficientsBlockSize = 42;
inline constexpr int kPsrAt = 20, kSrAt = 22, kPqiAt = 24, kIriAt = 26;
inline constexpr int kPsrRecordAt = 30, kSrRecordAt = 35, kPsrKindAt = 40, kSrKindAt = 41;

// IRI estimated from the rounded PSR: 7.3322 - 2.5739 PSR + 0.2259 PSR².
inline constexpr double kIriCoefficients[3] = {7.3322, -2.5739, 0.2259};

// The cell of the inputs, or -1 when the category is not 0..4 or the type
// not 0..3. A bit is set only by an input strictly above its threshold.
int ConditionCell(int category, int functionalType, double hmaThickness, double subgradeModulusKsi,
                  double dailyEsal);

// False for a distress of the cell that has no model (and for indexes
// outside the table).
bool DistressModelGiven(int cell, int distress);

DistressModelKind PsrModelKind(int cell);
DistressModelKind SrModelKind(int cell);

// Selects the cell and fills `out` (at least 28 doubles for Values, 42 for
// Coefficients) as laid out above. Values evaluates the models at `years`;
// Coefficients copies the cell's records. A distress without a model gives
// 0 for its value and its R² in Values and a record of zeros in
// Coefficients, so a caller that shows only fitted models (R² above 0)
// shows nothing for it; callers that show every record ask
// DistressModelGiven. PSR, SR, PQI and IRI are rounded to 4 significant
// digits, the distresses are not. A result that would not be finite is 0.
//
// Returns false, with the block's first 28 or 42 doubles set to 0, when the
// category or the functional type lies outside the table, or `years` is
// negative or not finite; false with nothing written when `out` is too small.
bool ConditionIndexTable(PredictionView mode, int category, int functionalType, double years,
                         double hmaThickness, double subgradeModulusKsi, double dailyEsal,
                         std::span<double> out);
