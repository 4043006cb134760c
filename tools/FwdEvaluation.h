#pragma once
// The evaluation of a table of FWD tests on an existing asphalt pavement:
// per test the asphalt temperature, the centre deflection normalised to
// 9 kips, the back-calculated asphalt modulus, the spring load restriction
// and the overlay that keeps the spring deflection allowed; over the table
// their means and standard deviations, over all tests or split into tests
// near cracks and away from them; and the two numbers the design takes, the
// mean temperature-corrected log modulus and the modulus COV.

#include <string>
#include <vector>

#include "base/GrowableArray.h"
#include "tools/FwdTable.h"

enum FwdPlasticity { kFwdNonPlastic = 0, kFwdSemiPlastic = 1, kFwdPlastic = 2 };

// The deflection factor from the test date to the spring thaw: the half-month
// period from the date (up to 15 May the first, from 1 September the last),
// the table of the plasticity class, its row from the asphalt thickness
// (in.). A plasticity outside 0..2 gives -1.
double SeasonalFactor(int soilBelowAsphalt, int plasticity, int month, int day, double thickness);

// The asphalt added (in., 0 to 10 by 0.5) over the test thickness until 90 %
// of the allowed deflection at the new thickness exceeds the spring
// deflection, which each half inch reduces by (1 - reduction rate)^0.5.
double RequiredOverlay(double springDeflection, int twoWayAadt, double testThickness, double reductionRate);

struct FwdSettings {
  bool bells3 = false;            // temperatures are infrared surface temperatures
  bool nearCracks = false;        // statistics split by the near-crack flags
  bool soilBelowAsphalt = false;  // the asphalt lies directly on soil
  int plasticity = kFwdPlastic;
  bool lognormalModulus = false;  // the asphalt modulus is lognormal
  int month = 5, day = 1;         // test date
  double milledThickness = 0;     // asphalt left after milling (in.)
  double overlay = 0;             // overlay thickness (in.)
  bool si = false;                // the notes give lengths in millimetres
};

// The results of one test, in US units.
enum FwdResult {
  kFwdAsphaltTemp = 0,  // F
  kFwdTestLoad,         // kips
  kFwdNormalD0,         // D0 at 9 kips (mils)
  kFwdModulus,          // ksi
  kFwdSpringLoad,       // spring load restriction (tons), at most 10
  kFwdOverlayNeeded,    // in.
  kFwdLnModulus,        // ln of the modulus
  kFwdCorrectedLog,     // log10 modulus less slope x temperature
};
inline constexpr int kFwdResults = 8;

struct FwdRowResult {
  double r[kFwdResults] = {};
  bool modulusValid = true;  // the basin gives a modulus (R3, R6, R7)
  bool springValid = true;   // the spring deflection has a value (R4, R5)
};

// Means and standard deviations of one group of tests; a component counts
// only the tests that have it.
struct FwdGroupStats {
  int count[kFwdResults] = {};
  double mean[kFwdResults] = {};
  double sd[kFwdResults] = {};
  bool HasMean(int k) const { return count[k] >= 1; }
  bool HasSd(int k) const { return count[k] >= 2; }
};

struct FwdEvaluation {
  std::vector<FwdRowResult> rows;
  FwdGroupStats all, nearCrack, away;
  // What the design takes; valid only when two or more tests gave a modulus.
  bool designValid = false;
  double meanLogModulus = 0;  // vector[4]
  double modulusCov = 0;      // vector[5], percent
  std::vector<std::string> notes;  // what the user should know about the results
};

// Evaluates a complete table with the FWD vector (thickness at the tests,
// temperature slope, air temperatures, AADT, reduction rate). The table may
// hold any values: a test whose basin gives no modulus is left out of the
// statistics of every result and one whose spring deflection has no value out
// of the load restriction and overlay statistics, each with a note (an
// asphalt thickness at the tests that gives no modulus at all is named as the
// cause); nothing non-finite is returned.
FwdEvaluation EvaluateFwdTests(const FwdTable& table, const DoubleArray& vector, const FwdSettings& settings);

// Stores the design's two numbers in the vector when the evaluation has them.
void StoreFwdResults(const FwdEvaluation& evaluation, DoubleArray& vector);

// ---- the results grid

// The cell text of a result in grid column 2..7: a test's value, a group's
// mean, or a group's standard deviation (temperatures then convert as a
// difference); `allRows` marks the all-tests group, whose load restriction
// deviation has 2 decimals.
enum class FwdFigure { Test, Mean, Sd };
std::string FwdResultText(int column, double value, bool si, FwdFigure figure, bool allRows);

// The summary rows below the tests: label and statistics of each.
struct FwdSummaryRow {
  std::string label;
  const FwdGroupStats* group = nullptr;  // null: an empty row
  FwdFigure figure = FwdFigure::Mean;
  bool allRows = false;
};
std::vector<FwdSummaryRow> FwdSummaryRows(const FwdEvaluation& evaluation, bool nearCracks);

// Text shown for a result a test or a group does not have.
inline constexpr const char* kFwdNoValue = "n/a";
