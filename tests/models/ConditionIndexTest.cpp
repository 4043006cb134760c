// The condition-index table: cell selection, the evaluation of the PSR, SR,
// PQI, IRI and distress models, the coefficient copy, the distresses that
// have no model and the inputs outside the table. Expected values by hand or
// with Python floats (RoundTo's 4 significant digits redone in Python).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "models/ConditionIndex.h"

namespace {

struct Block {
  std::vector<double> v;
  bool ok;
};

Block Values(int category, int type, double years, double thickness, double modulus, double esal) {
  std::vector<double> v(kValuesBlockSize, -7.0);
  const bool ok = ConditionIndexTable(PredictionView::Values, category, type, years, thickness, modulus, esal, v);
  return {v, ok};
}

Block Coefficients(int category, int type, double thickness, double modulus, double esal) {
  std::vector<double> c(kCoefficientsBlockSize, -7.0);
  const bool ok = ConditionIndexTable(PredictionView::Coefficients, category, type, 10, thickness, modulus, esal, c);
  return {c, ok};
}

// Interstate HMA on aggregate, 5 in. of HMA, year 10.
TEST(ConditionIndexTable, WorkedExample) {
  const Block b = Values(kHmaOnAggregate, 0, 10, 5.0, 8.0, 100.0);
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.v[kPsrAt], 3.03);  // 3.5 - 0.047 x 10
  EXPECT_EQ(b.v[kPsrAt + 1], 0.36);
  EXPECT_EQ(b.v[kSrAt], 3.73);  // 4.02 - 0.029 x 10
  EXPECT_EQ(b.v[kSrAt + 1], 0.88);
  EXPECT_EQ(b.v[kPqiAt], 3.362);  // sqrt(3.03 x 3.73) = 3.36183
  EXPECT_EQ(b.v[kIriAt], 1.607);  // 7.3322 - 2.5739 x 3.03 + 0.2259 x 3.03² = 1.60724
  EXPECT_EQ(b.v[kPqiAt + 1], 0.0);
  EXPECT_EQ(b.v[kIriAt + 1], 0.0);
  // Unrounded: 100 exp(-(13.99 / 10)^1.079) = 23.77335 and 100 exp(-4.694) = 0.915001.
  EXPECT_NEAR(b.v[2 * kTotalTransverseCracks], 23.773354233, 1e-8);
  EXPECT_EQ(b.v[2 * kTotalTransverseCracks + 1], 0.9725);
  EXPECT_NEAR(b.v[2 * kPatching], 0.9150012807, 1e-9);
  EXPECT_EQ(b.v[2 * kPatching + 1], 0.9995);
}

TEST(ConditionCell, AnInputOnItsThresholdSelectsTheLowerCell) {
  struct Case {
    int category, type;
    double thickness, modulus, esal;
    int bits;  // H E N
  } cases[] = {
      {kHmaOnAggregate, 0, 6.0, 1, 1, 0b011},     // thresholds 6 in., 0 ksi, 0 a day
      {kHmaOnAggregate, 0, 6.01, 0, 0, 0b100},    // a threshold of 0 leaves 0 at 0
      {kHmaOnAggregate, 1, 7, 11.0, 130.0, 0b100},
      {kHmaOnAggregate, 1, 7, 11.5, 130.5, 0b111},
      {kHmaOnAggregate, 2, 2, 11.0, 42.5, 0b001},
      {kHmaOnSoil, 3, 11.0, 3, 3, 0b011},
      {kOverlayOnAggregate, 2, 2.2, 11.1, 42, 0b010},
      {kOverlayOnSoil, 0, 2.3, 5, 5, 0b111},
  };
  for (const Case& c : cases) {
    const int first = (c.category * 4 + c.type) * 8;
    EXPECT_EQ(ConditionCell(c.category, c.type, c.thickness, c.modulus, c.esal), first + c.bits)
        << c.category << " " << c.type << " " << c.thickness;
  }
}

TEST(ConditionIndexTable, EvaluatesEachModelKind) {
  struct Case {
    const char* what;
    int category, type;
    double years, thickness, modulus, esal;
    DistressModelKind psrKind, srKind;
    double psr, sr, pqi, iri;
  } cases[] = {
      // Minor arterial on aggregate, H = 1: a sigmoidal PSR, 3.3 - 0.3957
      // exp(-(0.163 / 10)^6.5476), and an SR record of zeros (SR 0, so no PQI).
      {"sigmoid and zeros", kHmaOnAggregate, 2, 10, 7, 20, 100, DistressModelKind::Sigmoidal,
       DistressModelKind::Linear, 2.904, 0.0, 0.0, 1.763},
      // H E N = 011: 3.7 - 0.6 exp(-(3.43 / 10)^2.66) and 3.7 - exp(-(6.17 / 10)^1.8).
      {"two sigmoids", kHmaOnAggregate, 2, 10, 5, 20, 100, DistressModelKind::Sigmoidal,
       DistressModelKind::Sigmoidal, 3.134, 3.042, 3.088, 1.484},
      // Collector on aggregate, H = 0: cubic PSR and a quadratic SR.
      {"polynomials", kHmaOnAggregate, 3, 10, 5, 20, 100, DistressModelKind::Polynomial,
       DistressModelKind::Polynomial, 2.885, 3.27, 3.071, 1.787},
      // Year 0: every kind gives a1, and the sigmoid its limit a1.
      {"year 0", kHmaOnAggregate, 2, 0, 5, 20, 100, DistressModelKind::Sigmoidal, DistressModelKind::Sigmoidal,
       3.7, 3.7, 3.7, 0.901},
      // A PSR of 0 still gives IRI's constant term, 7.3322 to 4 digits.
      {"all-zero cell", 4, 3, 10, 5, 20, 100, DistressModelKind::Linear, DistressModelKind::Linear, 0.0, 0.0,
       0.0, 7.332},
  };
  for (const Case& c : cases) {
    const Block b = Values(c.category, c.type, c.years, c.thickness, c.modulus, c.esal);
    const int cell = ConditionCell(c.category, c.type, c.thickness, c.modulus, c.esal);
    EXPECT_EQ(PsrModelKind(cell), c.psrKind) << c.what;
    EXPECT_EQ(SrModelKind(cell), c.srKind) << c.what;
    EXPECT_EQ(b.v[kPsrAt], c.psr) << c.what;
    EXPECT_EQ(b.v[kSrAt], c.sr) << c.what;
    EXPECT_EQ(b.v[kPqiAt], c.pqi) << c.what;
    EXPECT_EQ(b.v[kIriAt], c.iri) << c.what;
  }
}

// The minor-arterial overlay cell H E N = 010 carries the sigmoid flag on a
// PSR record whose coefficients look polynomial, and a polynomial SR whose
// coefficients look sigmoidal (cell 001 of the same type on aggregate has
// them the other way round). The table is kept as it stands: the PSR is
// 4.14 + 0.13337 exp(-(0.00498 / 10)^-0.00006) and the SR the cubic
// 3.97 + 1.3896 t + 8.8068 t² + 4.6111 t³, about 5,510 at year 10.
TEST(ConditionIndexTable, MinorArterialOverlayCell010KeepsItsFlagsAsTheTableHasThem) {
  const int cell = ConditionCell(kOverlayOnAggregate, 2, 2.0, 12.0, 40.0);
  ASSERT_EQ(cell % 8, 0b010);
  EXPECT_EQ(PsrModelKind(cell), DistressModelKind::Sigmoidal);
  EXPECT_EQ(SrModelKind(cell), DistressModelKind::Polynomial);
  const Block b = Values(kOverlayOnAggregate, 2, 10, 2.0, 12.0, 40.0);
  EXPECT_EQ(b.v[kPsrAt], 4.189);
  EXPECT_EQ(b.v[kSrAt], 5510.0);
  EXPECT_EQ(b.v[kPqiAt], 151.9);
  EXPECT_EQ(b.v[kIriAt], 0.514);
}

TEST(ConditionIndexTable, DistressesAtYearZeroAndSevereCracksAsAShare) {
  // Interstate on aggregate, H = 1: every record has rho > 0 and beta > 0, so
  // at construction nothing is cracked.
  const Block zero = Values(kHmaOnAggregate, 0, 0, 7.0, 1, 1);
  for (int j = 0; j < kDistresses; ++j) EXPECT_EQ(zero.v[2 * j], 0.0) << j;
  // Severe transverse cracks are 0.4 of the curve: 40 exp(-(15.12 / 10)^5.809).
  const Block ten = Values(kHmaOnAggregate, 0, 10, 7.0, 1, 1);
  EXPECT_NEAR(ten.v[2 * kSevereTransverseCracks], 6.411016507e-4, 1e-12);
}

// A record whose R² is 0 is evaluated all the same: severe longitudinal
// cracks (48.56 / 1.0 / 0) give 100 exp(-4.856) at year 10.
TEST(ConditionIndexTable, AnUnfittedRecordIsEvaluated) {
  const Block b = Values(kHmaOnAggregate, 0, 10, 7.0, 1, 1);
  EXPECT_NEAR(b.v[2 * 3], 0.7781547913, 1e-9);
  EXPECT_EQ(b.v[2 * 3 + 1], 0.0);
}

TEST(ConditionIndexTable, CoefficientsCopyTheCellsRecords) {
  const Block c = Coefficients(kHmaOnAggregate, 2, 7.0, 20, 100);  // H = 1: sigmoidal PSR
  ASSERT_TRUE(c.ok);
  const double psr[] = {3.3, 0.3957, 0.163, 6.5476, 0.53};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.v[kPsrRecordAt + i], psr[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.v[kSrRecordAt + i], 0.0) << i;
  EXPECT_EQ(c.v[kPsrKindAt], 2.0);
  EXPECT_EQ(c.v[kSrKindAt], 0.0);

  // Total transverse cracks of the principal arterial on aggregate differ
  // from cell to cell: H E N = 000 .. 111.
  const double rho[] = {14.05, 18.35, 23.5, 25.44, 18.65, 24.79, 13.93, 11.24};
  const double beta[] = {0.5525, 0.2832, 0.26, 0.2685, 0.3561, 0.5341, 0.4332, 0.5545};
  const double r2[] = {0.2478, 0.3439, 0.38, 0.655, 0.8778, 0.7979, 0.393, 0.701};
  for (int bits = 0; bits < 8; ++bits) {
    const Block cell = Coefficients(kHmaOnAggregate, 1, bits & 4 ? 7 : 5, bits & 2 ? 12 : 10,
                                    bits & 1 ? 131 : 129);
    EXPECT_EQ(cell.v[0], rho[bits]) << bits;
    EXPECT_EQ(cell.v[1], beta[bits]) << bits;
    EXPECT_EQ(cell.v[2], r2[bits]) << bits;
  }
}

// The distress models known: every one of the interstate on aggregate, total
// transverse cracks of the principal arterial on aggregate and of the
// interstate overlay on soil, and the placeholder records (-1, -1, -1) of
// category 4's collector. Every other distress of every cell has no model:
//   categories 0 type 1 and 3 type 0: every distress but total transverse cracks;
//   categories 0 types 2, 3; 1 and 2 all types; 3 types 1-3; 4 types 0-2: all ten.
// Among them severe transverse cracks of the interstate overlay on soil, the
// one distress row that grid would show. A distress without a model is
// neither evaluated nor given coefficients.
TEST(ConditionIndexTable, DistressesWithoutAModel) {
  auto given = [](int category, int type, int j) {
    if (category == 0 && type == 0) return true;
    if (category == 4 && type == 3) return true;
    if ((category == 0 && type == 1) || (category == 3 && type == 0)) return j == kTotalTransverseCracks;
    return false;
  };
  for (int category = 0; category < kPavementCategories; ++category)
    for (int type = 0; type < kTableFunctionalTypes; ++type)
      for (int bits = 0; bits < 8; ++bits)
        for (int j = 0; j < kDistresses; ++j) {
          const int cell = (category * 4 + type) * 8 + bits;
          EXPECT_EQ(DistressModelGiven(cell, j), given(category, type, j))
              << category << " " << type << " " << bits << " " << j;
        }
  EXPECT_FALSE(DistressModelGiven(ConditionCell(kOverlayOnSoil, 0, 3, 3, 3), kSevereTransverseCracks));

  const Block v = Values(kHmaOnSoil, 1, 10, 5, 5, 5);
  const Block c = Coefficients(kHmaOnSoil, 1, 5, 5, 5);
  for (int j = 0; j < kDistresses; ++j) {
    EXPECT_EQ(v.v[2 * j], 0.0) << j;
    EXPECT_EQ(v.v[2 * j + 1], 0.0) << j;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.v[3 * j + i], 0.0) << j;
  }
}

TEST(ConditionIndexTable, InputsOutsideTheTableGiveAnEmptyBlock) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int category, type;
    double years;
  } cases[] = {
      {kNoPavementCategory, 0, 10}, {5, 0, 10}, {0, kFunctionalTypeOther, 10}, {0, -1, 10}, {0, 0, -1}, {0, 0, nan},
  };
  for (const Case& c : cases) {
    const Block b = Values(c.category, c.type, c.years, 5, 5, 5);
    EXPECT_FALSE(b.ok) << c.category << " " << c.type << " " << c.years;
    EXPECT_EQ(b.v, std::vector<double>(kValuesBlockSize, 0.0));
  }
  EXPECT_FALSE(Coefficients(kNoPavementCategory, 0, 5, 5, 5).ok);

  // A block too small for the mode is not written.
  std::vector<double> small(kCoefficientsBlockSize - 1, -7.0);
  EXPECT_FALSE(ConditionIndexTable(PredictionView::Coefficients, 0, 0, 10, 5, 5, 5, small));
  EXPECT_EQ(small, std::vector<double>(kCoefficientsBlockSize - 1, -7.0));
}

TEST(ConditionIndexTable, TheTablesAreWhatTheScriptMakes) {
  const std::string command = std::string("/usr/bin/python3 '") + LAYRIX_SOURCE_DIR +
                              "/scripts/make-condition-index.py' --check";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
