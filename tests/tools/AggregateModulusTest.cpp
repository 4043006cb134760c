// The aggregate base modulus iteration: its k-values, points, convergence
// rule, the engine's stresses at its points, and the workbook it writes, read
// back by an independent reader.
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "engine/FormulasMaterials.h"
#include "engine/LayeredElastic.h"
#include "tools/AggregateMaterials.h"
#include "tools/AggregateModulusIteration.h"
#include "tools/AggregateProperties.h"
#include "support/TempFolder.h"
#include "xls/XlrdReader.h"

#include <cmath>
#include <algorithm>
#include <filesystem>

namespace {

AggregateIterationInputs DefaultInputs() {
  AggregateIterationInputs in;
  in.layer = 1;
  in.h = {3.0, 6.0, 10.0, 10.0};
  in.modulusPsi = {400000.0, 30000.0, 20000.0, 15000.0, 10000.0};
  in.poisson = {0.35, 0.4, 0.4, 0.4, 0.45};
  in.unitWeightPcf = {145.0, 135.0, 125.0, 120.0};
  in.ko = {0.5, 0.6, 0.7, 0.8};
  DefaultAggregateModulusCoefficients(in.coefficients.data());
  DefaultAggregateProperties(0, in.properties.data());
  return in;
}

std::vector<AggregateRunHistory> Iterate(const AggregateIterationInputs& in, AggregateIterationResult* out = nullptr) {
  LayeredElasticEngine engine;
  std::vector<AggregateRunHistory> runs;
  AggregateIterationResult r = IterateAggregateModulus(in, engine, [&](const AggregateRunHistory& h) { runs.push_back(h); });
  EXPECT_TRUE(r.ok || out) << r.message;
  if (out) *out = r;
  return runs;
}

TEST(AggregateKValues, DefaultsGiveTheReferenceValuesAndBadPropertiesGiveNone) {
  double c[21], p[14];
  DefaultAggregateModulusCoefficients(c);
  DefaultAggregateProperties(0, p);
  // Reference by python3 from the equation: k1 1.5473, k2 0.79690, k3 2.8867
  // (ln C_U; log10 C_U would give 11.40). Four significant digits as the
  // program counts them keep one decimal fewer below 1: k2 0.797.
  const AggregateKResult r = ComputeAggregateKValues(c, p);
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(r.k[0], 1.547);
  EXPECT_DOUBLE_EQ(r.k[1], 0.797);
  EXPECT_DOUBLE_EQ(r.k[2], 2.887);

  const struct {
    int index;
    double value;
    const char* names;
  } refused[] = {{3, 0.0, "optimum moisture"}, {12, 0.0, "No. 40"}, {7, 1.0, "uniformity"}, {7, 0.5, "uniformity"}};
  for (const auto& c2 : refused) {
    SCOPED_TRACE(c2.names);
    double q[14];
    DefaultAggregateProperties(0, q);
    q[c2.index] = c2.value;
    const AggregateKResult bad = ComputeAggregateKValues(c, q);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.k[0] + bad.k[1] + bad.k[2], 0.0);
    EXPECT_NE(bad.message.find(c2.names), std::string::npos) << bad.message;
  }
}

TEST(AggregateModulus, PointCountsSheetNameAndModel) {
  for (auto [h, n] : {std::pair{8.0, 8}, {8.01, 16}, {16.0, 16}, {16.5, 24}}) EXPECT_EQ(AggregatePointCount(h), n) << h;

  // The extension is the file name's, not a folder's.
  for (auto [path, name] : {std::pair{"/home/j.doe/road.lrv", "/home/j.doe/roadAggMr.xls"},
                            {"/home/j.doe/road", "/home/j.doe/roadAggMr.xls"},
                            {"road.v2.lrv", "road.v2AggMr.xls"},
                            {"/tmp/road", "/tmp/roadAggMr.xls"}})
    EXPECT_EQ(AggregateWorkbookName(path), name) << path;

  // Reference by python3: 1.547 * 14700 * (50/14.7)^0.7969 * (10/14.7+1)^2.887.
  EXPECT_NEAR(AggregateModulusPsi({1.547, 0.7969, 2.887}, 50.0, 10.0), 269868.76, 0.01);
  EXPECT_DOUBLE_EQ(AggregateModulusPsi({1.0, 0.5, 2.0}, 14.7, 0.0), 14700.0);
  // No real power below theta 0: no modulus rather than NaN.
  EXPECT_EQ(AggregateModulusPsi({1.0, 0.5, 2.0}, 0.0, 1.0), 0.0);
  EXPECT_EQ(AggregateModulusPsi({1.0, 0.5, 2.0}, -3.0, 1.0), 0.0);
}

TEST(ModulusOptions, EntriesAreRefusedOutsideTheirRangesAndRoundedWhenTaken) {
  const struct {
    ModulusOptionField field;
    double entry;
    const char* message;  // empty: taken
    double shown;
  } cases[] = {
      {ModulusOptionField::DampingRatio, 1.0, "Value must be between 0 and 1.", 0},
      {ModulusOptionField::DampingRatio, 0.0, "Value must be between 0 and 1.", 0},
      {ModulusOptionField::DampingRatio, 0.999, "", 1.0},
      {ModulusOptionField::DampingRatio, 0.004, "", 0.0},
      {ModulusOptionField::AvgErrorLimit, 100.0, "Value must be between 0 and 100", 0},
      {ModulusOptionField::MaxErrorLimit, 0.0, "Value must be between 0 and 100", 0},
      {ModulusOptionField::MaxErrorLimit, 0.5, "", 0.5},
      {ModulusOptionField::MaxCycles, 0.0, "Value must be between 0 and 30,000", 0},
      {ModulusOptionField::MaxCycles, 30000.0, "", 30000.0},
      {ModulusOptionField::MaxCycles, 30001.0, "Value must be between 0 and 30,000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    double v = c.entry;
    EXPECT_EQ(CheckModulusOption(c.field, v), c.message);
    if (*c.message == '\0') EXPECT_DOUBLE_EQ(v, c.shown);
  }
}

// A homogeneous stack checks the engine's load, sign and units against
// Boussinesq on the load axis: sigma_z = p (1 - z^3/R^3), sigma_r = p/2 ((1 +
// 2 nu) - 2 (1 + nu) z/R + z^3/R^3), R = sqrt(a^2 + z^2).
TEST(AggregateModulus, FirstCycleStressesAreBoussinesqOnAHomogeneousStack) {
  AggregateIterationInputs in = DefaultInputs();
  in.modulusPsi = {30000, 30000, 30000, 30000, 30000};
  in.poisson = {0.4, 0.4, 0.4, 0.4, 0.4};
  in.overburden = false;
  in.options.maxCycles = 1;
  const auto runs = Iterate(in);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].Cycles(), 1);
  const double p = 9000.0 / (M_PI * 36.0), a = 6.0, nu = 0.4;
  double k[3];
  AggregateKValues(in.coefficients.data(), in.properties.data(), k);
  for (int i = 0; i < 8; ++i) {
    const double z = 3.0 + 6.0 / 8 * (i + 0.5);
    const double R = std::sqrt(a * a + z * z), c3 = std::pow(z / R, 3);
    const double sz = p * (1 - c3), sr = p / 2 * ((1 + 2 * nu) - 2 * (1 + nu) * z / R + c3);
    const double theta = sz + 2 * sr, tau = std::sqrt(2.0) / 3 * std::fabs(sz - sr);
    EXPECT_NEAR(runs[0].values[kBulkStress][0][i], theta, theta * 1e-3) << z;
    EXPECT_NEAR(runs[0].values[kOctahedral][0][i], tau, tau * 1e-3) << z;
    // The node modulus in ksi from these stresses; its error against 30 ksi.
    const double m = AggregateModulusPsi({k[0], k[1], k[2]}, runs[0].values[kBulkStress][0][i],
                                         runs[0].values[kOctahedral][0][i]) * 0.001;
    EXPECT_DOUBLE_EQ(runs[0].values[kModulus][0][i], m);
    EXPECT_DOUBLE_EQ(runs[0].values[kPercentError][0][i], std::fabs(m - 30.0) / 30.0 * 100.0);
  }
}

// A Class 5 base 8 in. thick under 6 in. of asphalt, on 12 in. of engineered
// soil and 12 in. of soil over the subgrade, at the Intermediate level: the
// moduli in psi, as the project holds them.
constexpr double kStack[5] = {500000, 30000, 12000, 10000, 8000};
constexpr double kStackH[4] = {6, 8, 12, 12};
constexpr double kStackNu[5] = {0.35, 0.4, 0.45, 0.45, 0.45};
constexpr double kStackGamma[4] = {145, 135, 120, 120};  // pcf
constexpr double kBaseKo = 0.6;

LayrixDocData ClassFiveBaseProject() {
  LayrixDocData d;
  d.StrucMode = 1;
  const int types[5] = {0, 2, 4, 5, 5};
  for (int l = 0; l < 5; ++l) {
    d.nMat[l] = types[l];
    d.m_LevelProps[1][4][0][l] = kStack[l];
    d.m_LevelProps[1][1][0][l] = kStackNu[l];
    if (l < 4) {
      d.H[l] = kStackH[l];
      d.Gamma[l] = kStackGamma[l];
      d.Ko[l] = 0.5;
    }
  }
  d.Ko[1] = kBaseKo;
  d.LayerMaterialCodes[1][2] = 2;  // Class 5
  d.OverBurden = 1;
  return d;
}

// The stresses (psi, compression positive) at depths z on the load's axis of
// the stack with the base at `baseE`, run on the engine directly: sigma x, y, z.
std::vector<std::array<double, 3>> AxisStresses(double baseE, const std::vector<double>& z) {
  double e[5];
  std::copy(std::begin(kStack), std::end(kStack), e);
  e[1] = baseE;
  const double options[3] = {1, 1, 1}, pressure = 9000 / (M_PI * 36), radius = 6, zero = 0;
  const int n = static_cast<int>(z.size());
  std::vector<int> layer(n, 2);
  std::vector<double> xy(n, 0.0);
  ElasticInput in;
  in.E = e;
  in.h = kStackH;
  in.nu = kStackNu;
  in.option = options;
  in.loadCount = 1;
  in.pressure = &pressure;
  in.radius = &radius;
  in.loadX = in.loadY = &zero;
  in.pointCount = n;
  in.pointLayer = layer.data();
  in.pointX = in.pointY = xy.data();
  in.pointZ = z.data();
  std::vector<double> r(LayeredElasticEngine::kResultSize);
  double critH[4], critV[4];
  LayeredElasticEngine engine;
  EXPECT_EQ(engine.Run(in, r.data(), critH, critV), ElasticStatus::Ok);
  std::vector<std::array<double, 3>> out;
  for (int i = 0; i < n; ++i)
    out.push_back({r[ElasticResultIndex(ElasticResultBlock::SigmaX, i)], r[ElasticResultIndex(ElasticResultBlock::SigmaY, i)],
                   r[ElasticResultIndex(ElasticResultBlock::SigmaZ, i)]});
  return out;
}

// The base's bulk and octahedral shear stresses at its eight slice middles
// with the weight of the layers above (the overburden at the whole percent
// of the base's thickness, horizontally Ko times the vertical one). On the
// axis there is no shear: the normal stresses are the principal ones, none
// below 0.
struct AxisPoint {
  double theta, tau;
};
std::vector<AxisPoint> BaseStresses(double baseE) {
  std::vector<double> z, vertical;
  for (int i = 0; i < 8; ++i) {
    const double percent = std::floor((i + 0.5) / 8 * 100 + 0.5);
    z.push_back(6 + (i + 0.5));
    vertical.push_back((kStackGamma[0] * 6 + kStackGamma[1] * 8 * percent / 100) / 1728);
  }
  const auto sigma = AxisStresses(baseE, z);
  std::vector<AxisPoint> out;
  for (int i = 0; i < 8; ++i) {
    const double sx = std::max(0.0, sigma[i][0] + kBaseKo * vertical[i]);
    const double sy = std::max(0.0, sigma[i][1] + kBaseKo * vertical[i]);
    const double sz = std::max(0.0, sigma[i][2] + vertical[i]);
    out.push_back({sx + sy + sz, std::sqrt((sz - sx) * (sz - sx) + (sz - sy) * (sz - sy) + (sx - sy) * (sx - sy)) / 3});
  }
  return out;
}

TEST(AggregateModulus, AProjectsStackReachesTheEngineInPsiAndConvergesAsTheEquationDoes) {
  const AggregateIterationInputs in = AggregateIterationInputsOf(ClassFiveBaseProject(), 1);
  AggregateIterationResult result;
  const auto runs = Iterate(in, &result);
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_EQ(runs.size(), 1u);

  // The first cycle's stresses are those of the stack as the project holds
  // it (to the program's 0.0005787037 for 1/1728).
  const std::vector<AxisPoint> first = BaseStresses(kStack[1]);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[0].values[kBulkStress][0][i], first[i].theta, first[i].theta * 1e-7);
    EXPECT_NEAR(runs[0].values[kOctahedral][0][i], first[i].tau, first[i].tau * 1e-7);
  }

  // The equation iterated independently with the options of a new project:
  // the average node modulus is the next layer modulus until the average
  // error is within 1 % and every point's within 5 %.
  double k[3];
  AggregateKValues(in.coefficients.data(), in.properties.data(), k);
  double layerE = kStack[1], next = layerE;
  std::vector<double> node(8, layerE);
  double avgError = 999, maxError = 999;
  int cycles = 0;
  for (; (avgError > 1.0 || maxError > 5.0) && cycles < 100; ++cycles) {
    layerE = next;
    double sum = 0;
    maxError = 0;
    const std::vector<AxisPoint> points = BaseStresses(layerE);
    for (int i = 0; i < 8; ++i) {
      const double mr = k[0] * 14700 * std::pow(points[i].theta / 14.7, k[1]) * std::pow(points[i].tau / 14.7 + 1, k[2]);
      maxError = std::max(maxError, std::fabs(mr - node[i]) / node[i] * 100);
      node[i] = mr;
      sum += mr;
    }
    next = sum / 8;
    avgError = std::fabs(next - layerE) / layerE * 100;
  }
  EXPECT_EQ(runs[0].Cycles(), cycles);
  EXPECT_NEAR(result.finalModulusPsi, layerE, layerE * 1e-7);
  // The workbook's modulus sheet in ksi: the last cycle's average node modulus.
  EXPECT_NEAR(runs[0].average[kModulus].back(), next * 0.001, next * 1e-10);
  // An unbound base under 6 in. of asphalt carries tens of ksi.
  EXPECT_GT(result.finalModulusPsi, 10000);
}

TEST(AggregateModulus, ConvergesWhenBothErrorsReachTheirLimitsEqualityIncluded) {
  // Damping with d = 0 freezes the layer modulus: after the first cycle the
  // node moduli no longer change, the average error stays where it is.
  AggregateIterationInputs in = DefaultInputs();
  in.options.damping = true;
  in.options.dampingRatio = 0.0;
  in.options.avgErrorLimit = 0.0;
  in.options.maxErrorLimit = 0.0;
  in.options.maxCycles = 3;
  in.modulusPsi[1] = 450000.0;
  const auto frozen = Iterate(in);
  ASSERT_EQ(frozen[0].Cycles(), 3);
  EXPECT_EQ(frozen[0].maximum[kPercentError][2], 0.0);
  const double avgError = frozen[0].finalAvgError, firstMaxError = frozen[0].maximum[kPercentError][0];
  EXPECT_GT(avgError, 0.0);
  // Limits the options dialog allows (below 100 %), so the first cycle runs.
  ASSERT_LT(avgError, 100.0);
  ASSERT_LT(firstMaxError, 100.0);

  in.options.avgErrorLimit = avgError;
  in.options.maxErrorLimit = firstMaxError;
  AggregateIterationResult r;
  auto runs = Iterate(in, &r);
  ASSERT_EQ(runs.size(), 1u) << r.message;
  EXPECT_EQ(runs[0].Cycles(), 1);  // both equal their limits
  in.options.maxErrorLimit = std::nextafter(firstMaxError, 0.0);
  runs = Iterate(in, &r);
  ASSERT_EQ(runs.size(), 1u) << r.message;
  EXPECT_EQ(runs[0].Cycles(), 2);  // the maximum error needs one more
}

TEST(AggregateModulus, NodeModeRunsOncePerPointCarryingTheModulusOn) {
  AggregateIterationInputs in = DefaultInputs();
  in.options.nodeOption = 1;
  in.options.maxCycles = 2;
  in.options.avgErrorLimit = in.options.maxErrorLimit = 0.0;
  const auto runs = Iterate(in);
  ASSERT_EQ(runs.size(), 8u);
  // Run 1 starts from run 0's last layer modulus: its first cycle's node
  // moduli differ from run 0's first cycle's.
  EXPECT_NE(runs[1].values[kModulus][0][0], runs[0].values[kModulus][0][0]);
  EXPECT_EQ(AggregateRunCount(in), 8);
}

TEST(AggregateModulus, RefusedInputsStopWithAMessage) {
  const struct {
    const char* name;
    void (*change)(AggregateIterationInputs&);
    const char* words;
  } cases[] = {
      {"layer modulus 0", [](AggregateIterationInputs& in) { in.modulusPsi[3] = 0.0; }, "modulus of 0"},
      {"no k-values", [](AggregateIterationInputs& in) { in.properties[7] = 1.0; }, "uniformity"},
      {"zero cycles", [](AggregateIterationInputs& in) { in.options.maxCycles = 0; }, "cycles"},
      {"layer thickness 0", [](AggregateIterationInputs& in) { in.h[1] = 0.0; }, "thickness"},
      // The engine refuses it, said as every caller of the engine says it.
      {"Poisson's ratio 1", [](AggregateIterationInputs& in) { in.poisson[2] = 1.0; },
       "Fall: the layered elastic analysis refused its input: A Poisson's ratio is invalid: it must lie between -1 "
       "and 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AggregateIterationInputs in = DefaultInputs();
    c.change(in);
    AggregateIterationResult r;
    EXPECT_TRUE(Iterate(in, &r).empty());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.words), std::string::npos) << r.message;
  }
}

class AggregateWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (XlrdPython().empty()) GTEST_FAIL() << "python3 with xlrd is needed (scripts/install-deps.sh installs python3-xlrd)";
  }
  TempFolder dir_;
};

// The reader's line of a cell, from its position on: "<kind> <value> | <font> ...".
std::string Cell(const std::vector<std::string>& lines, int sheet, int row, int col) {
  const std::string key = "cell " + std::to_string(sheet) + " " + std::to_string(row) + " " + std::to_string(col) + " ";
  for (const std::string& l : lines)
    if (l.rfind(key, 0) == 0) return l.substr(key.size());
  return "(none)";
}
double Number(const std::string& cellLine) { return std::stod(cellLine.substr(cellLine.find(' ') + 1)); }

TEST_F(AggregateWorkbook, TwoCyclesAreWrittenAsFourSheetsWithTheirCellMap) {
  AggregateIterationInputs in = DefaultInputs();
  in.options.maxCycles = 2;
  in.options.avgErrorLimit = in.options.maxErrorLimit = 0.0;
  const auto runs = Iterate(in);
  LayeredElasticEngine engine;
  const std::string path = (dir_ / "roadAggMr.xls").string();
  const AggregateIterationResult r = IterateAggregateModulusToWorkbook(in, engine, path);
  ASSERT_TRUE(r.ok) << r.message;

  int exitCode = 0;
  const auto lines = ReadWithXlrd(path, false, exitCode);
  ASSERT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back());
  EXPECT_EQ(lines[0], "sheet 0 \"E1\"");
  const std::vector<std::string> sheets = {"sheet 0 \"E1\"", "sheet 1 \"err1\"", "sheet 2 \"theta1\"", "sheet 3 \"toct1\""};
  for (const std::string& s : sheets) EXPECT_NE(std::find(lines.begin(), lines.end(), s), lines.end()) << s;

  const std::string bold = "| \"Arial\" 200 bold - |";
  EXPECT_EQ(Cell(lines, 0, 0, 0), "text \"Modulus (ksi) - Modulus determined at 0.375 in.\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 3, 0, 0), "text \"Octahedral (psi) - Modulus determined at 0.375 in.\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 1, 1, 3), "text \"Depth in Layer (in.)\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 1, 1, 6), "text \"Final Avg Err:\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 2, 2, 0), "text \"Iteration\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 2, 2, 2), "text \"Maximum\" " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 0, 2, 3), "number 0.375 " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 0, 2, 10), "number 5.625 " + bold + " \"General\"");
  // Cycles are numbered from 2; two cycles, no third row.
  EXPECT_EQ(Cell(lines, 0, 3, 0), "number 2.0 " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 0, 4, 0), "number 3.0 " + bold + " \"General\"");
  EXPECT_EQ(Cell(lines, 0, 5, 0), "(none)");
  EXPECT_NE(Cell(lines, 0, 1, 8).find("| \"Arial\" 200 - - |"), std::string::npos);
  EXPECT_DOUBLE_EQ(Number(Cell(lines, 0, 1, 8)), runs[0].finalAvgError);
  for (int j = 0; j < kQuantities; ++j)
    for (int k = 0; k < 2; ++k) {
      EXPECT_DOUBLE_EQ(Number(Cell(lines, j, 3 + k, 1)), RoundTo(true, runs[0].average[j][k], 5));
      EXPECT_DOUBLE_EQ(Number(Cell(lines, j, 3 + k, 2)), RoundTo(true, runs[0].maximum[j][k], 5));
      EXPECT_DOUBLE_EQ(Number(Cell(lines, j, 3 + k, 10)), RoundTo(true, runs[0].values[j][k][7], 5));
    }
}

TEST_F(AggregateWorkbook, ASaveThatFailsIsReported) {
  AggregateIterationInputs in = DefaultInputs();
  in.options.maxCycles = 1;
  LayeredElasticEngine engine;
  const AggregateIterationResult r =
      IterateAggregateModulusToWorkbook(in, engine, (dir_ / "no-such-folder" / "x.xls").string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("could not be saved"), std::string::npos) << r.message;
}

// Node mode on a thick layer: 24 runs, 96 sheets, a stream beyond 7 MB (the
// size a compound file holds without extra allocation sectors).
TEST_F(AggregateWorkbook, ANodeModeRunPastSevenMegabytesReadsBack) {
  AggregateIterationInputs in = DefaultInputs();
  in.h[1] = 18.0;
  in.options.nodeOption = 1;
  in.options.maxCycles = 480;
  in.options.avgErrorLimit = in.options.maxErrorLimit = 0.0;
  LayeredElasticEngine engine;
  const std::string path = (dir_ / "node.xls").string();
  const AggregateIterationResult r = IterateAggregateModulusToWorkbook(in, engine, path);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.runs, 24);
  EXPECT_GT(std::filesystem::file_size(path), 7u * 1024 * 1024);
  int exitCode = 0;
  const auto lines = ReadWithXlrd(path, true, exitCode);
  ASSERT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sheet 95 \"toct24\""), lines.end());
}

}  // namespace
