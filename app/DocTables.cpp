#include "app/DocTables.h"

#include <algorithm>

#include "app/LayrixDocData.h"

namespace doctables {

const double kPoissonByType[kLayerTypes] = {0.35, 0.35, 0.4,  0.4,  0.45, 0.45,
                                            0.15, 0.35, 0.35, 0.35, 0.35, 0.35};
const double kCovByType[kLayerTypes] = {20, 50, 30, 30, 40, 75, 50, 50, 58, 50, 50, 70};
const double kModulusByType[kLayerTypes] = {0,       0,     0,     0,      0,      0,
                                            1000000, 50000, 78000, 250000, 250000, 5000};
const double kGammaByType[6] = {145, 145, 145, 145, 125, 125};
const double kKoByType[6] = {0, 0, 0.5, 0.5, 0.5, 0.5};

const Rgb kLayerRgb[kLayerTypes] = {{0, 0, 0},       {128, 128, 128}, {128, 128, 0},   {128, 0, 0},
                                    {0, 128, 128},   {0, 64, 64},     {0, 0, 128},     {0, 0, 128},
                                    {128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {0, 0, 128}};

int ColorToDecimal(const Rgb& color) {
  return color.red * 1000000 + color.green * 1000 + color.blue;
}

// Columns are the layer types 0..11; types 2-5 carry their own coefficients.
const double kTypeCoefA[5][kLayerTypes] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 10, 10, 10, 10, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 0.3, 0.3, 10, 10, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 0.7, 0.7, 0.7, 0.7, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 0.85, 0.85, 0.85, 0.85, 1, 1, 1, 1, 1, 1}};
const double kTypeCoefB[5][kLayerTypes] = {{1, 1, 0.43, 1.43, 1.43, 1.43, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 14.29, 14.29, 14.29, 14.29, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 0.43, 0.43, 14.29, 14.29, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                           {1, 1, 1.21, 1.21, 1.21, 1.21, 1, 1, 1, 1, 1, 1}};

namespace {
struct GradeRow {
  int code;
  double a, vts, kv, factor1, factor2;
};
// AC 20, 120/150 Pen., PG52-34, PG58-28, PG58-34, PG58-40, PG64-22, PG64-28,
// PG64-34, PG64-40, PG70-16, PG70-28, PG70-34; the polymer grades carry shift
// factors.
constexpr GradeRow kGrades[] = {{3, 13.107, -4.4775, 397, 0, 0},
                                {8, 12.952, -4.4307, 271, 0, 0},
                                {21, 12.85, -4.4089, 194, 0, 0},
                                {27, 12.787, -4.3719, 297, 0, 0},
                                {28, 10.61, -3.5888, 407, 0.139, 0.143},
                                {29, 8.2798, -2.738, 581, 0.196, 0.143},
                                {33, 12.82, -4.3721, 447, 0, 0},
                                {34, 11.725, -3.9763, 460, 0.061, 0.143},
                                {35, 9.0208, -3.0026, 700, 0.226, 0.143},
                                {36, 9.444, -3.181, 0, 0.279, 0.143},
                                {39, 12.852, -4.372, 0, 0, 0},
                                {41, 9.263, -3.0842, 845, 0.26, 0.26},
                                {42, 9.618, -3.234, 0, 0.352, 0.352}};

constexpr GradeTable ByGrade(double GradeRow::*column) {
  GradeTable table{};
  for (const GradeRow& row : kGrades) table[static_cast<size_t>(row.code)] = row.*column;
  return table;
}
}  // namespace

const GradeTable kGradeA = ByGrade(&GradeRow::a);
const GradeTable kGradeVTS = ByGrade(&GradeRow::vts);
const GradeTable kGradeKV = ByGrade(&GradeRow::kv);
const GradeTable kGradeFactor1 = ByGrade(&GradeRow::factor1);
const GradeTable kGradeFactor2 = ByGrade(&GradeRow::factor2);

const double kWitczakCoef[16] = {3.750063,  0.029232,  -0.001767, -0.002841, -0.058097, -0.802208,
                                 3.871977,  -0.0021,   0.003958,  -0.000017, 0.00547,   -0.603313,
                                 -0.313351, -0.393532, -1.63,     0.00000384};
const double kModulusCoef[11] = {10.477, -2.547, 0.097, -1.05, 0.883, 0.132,
                                 3.876,  -0.016, 0.033, 0.011, -0.01};

const FatigueSet kFatigueSets[kFatigueSetCount] = {
    {"Layrix", 1, {1, 1, 1}, {4.84, -0.69, 0}, {1.2, 1.2, -3.291, -3.291, -0.854, -0.854}, 0},
    {"Layrix2002", 1, {1, 1, 1}, {4.84, -0.69, 0}, {1.2, 1.2, -3.291, -3.291, -0.854, -0.854}, 0},
    {"Morvane", 0, {1, 1, 1}, {0, 0, 0}, {0.00000283, 0.00000283, -3.20596, -3.20596, 0, 0}, 0},
    {"Asphalt Institute",
     1,
     {1, 1, 1},
     {4.84, -0.69, 0},
     {0.07949, 0.07949, -3.291, -3.291, -0.854, -0.854},
     0},
    {"Illinois", 0, {1, 1, 1}, {0, 0, 0}, {259.2, 259.2, -3.16, -3.16, -1.4, -1.4}, 0}};

const RuttingSet kRuttingSets[kRuttingSetCount] = {
    {"Layrix", 1, {1, 1, 1}, {0.0261, -2.35}},
    {"Layrix2002", 0, {1, 1, 1}, {0.0199, -2.35}},
    {"Morvane", 0, {1, 1, 1}, {0.0000000111, -3.949}},
    {"Chevron", 0, {1, 1, 1}, {0.000000001388, -4.4843}},
    {"Asphalt Institute", 0, {1, 1, 1}, {0.000000001365, -4.4477}},
    {"CRREL-A4", 0, {1, 1, 1}, {0.0025, -3.138}}};

// Spring cohesion and friction, then Summer/Fall. A thawed spring base keeps
// about half its cohesion and loses a few degrees of friction. The classes
// without a name of their own (base 3 and 4, subbase 4) and the last class
// (multi-layer, "Other" and not chosen) take a plain dense-graded base or a
// plain granular subbase.
const MohrStrength kMohrStrengths[2][6] = {
    {{4.0, 38, 8.0, 42},    // full-depth reclaim
     {3.5, 44, 7.0, 48},    // Class 6
     {3.0, 41, 6.0, 45},    // Class 5
     {2.5, 38, 5.0, 42},
     {2.5, 38, 5.0, 42},
     {2.5, 38, 5.0, 42}},
    {{2.0, 36, 4.0, 40},    // Class 4
     {1.5, 34, 3.0, 38},    // Class 3
     {1.0, 32, 2.0, 36},    // select granular
     {0.5, 30, 1.0, 34},    // granular
     {1.0, 32, 2.0, 36},
     {1.0, 32, 2.0, 36}}};

}  // namespace doctables

void LayrixDocData::SelectLiftGradeFactors() {
  using namespace doctables;
  // Row r of lift k sits at 3r + k. A loaded file may carry shorter rows; they
  // grow to the built-in models' size before being written.
  if (m_LiftGradeFactor1.GetSize() < 15) m_LiftGradeFactor1.SetSize(15);
  if (m_LiftGradeFactor2.GetSize() < 18) m_LiftGradeFactor2.SetSize(18);
  for (int k = 0; k < 3; ++k) {
    const int g = m_BinderGrade[k];
    // A grade outside the table (only a damaged file holds one, and its reader
    // refuses it afterwards) has no polymer factor.
    const bool known = g >= 0 && g < kBinderGrades;
    m_LiftGradeFactor1[k] = known ? m_GradeFactor1[g] : 0.0;
    m_LiftGradeFactor2[k] = known ? m_GradeFactor2[g] : 0.0;
  }
}

void LayrixDocData::InitGradeTables() {
  SelectLiftGradeFactors();
  for (int k = 0; k < 3; ++k) {
    for (int row = 1; row <= 4; ++row) m_LiftGradeFactor1[3 * row + k] = 0.0;
    for (int row = 1; row <= 5; ++row) m_LiftGradeFactor2[3 * row + k] = 0.0;
  }
  const int gradeCount = std::min(m_GradeA.GetSize(), m_GradeVTS.GetSize());
  for (int c = 0; c <= 57 && c < gradeCount; ++c) {
    m_AByGrade[c] = m_AByGrade2[c] = m_GradeA[c];
    m_VTSByGrade[c] = m_VTSByGrade2[c] = m_GradeVTS[c];
  }
}
