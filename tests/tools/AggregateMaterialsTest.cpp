// The aggregate's gradation table, the allowed band of its class and its saturation, and
// the point list of its soil-water characteristic curve.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/AggregateMaterials.h"
#include "tools/SwccPoints.h"

namespace {

AggregateGradation Gradation(std::initializer_list<std::pair<int, double>> rows) {
  AggregateGradation g;
  g.sieve.fill(kNoSieve);
  int r = 0;
  for (auto [sieve, percent] : rows) {
    g.sieve[r] = sieve;
    g.percent[r++] = percent;
  }
  return g;
}

TEST(AggregateGradation, ChecksKeepSievesFinerAndPercentsFallingDownTheTable) {
  AggregateGradation g = Gradation({{2, 120}, {5, 90}, {5, 95}, {11, 98}, {kNoSieve, 40}, {13, 30}});
  CheckGradation(g);
  EXPECT_EQ(g.percent[0], 100.0);  // held to 100
  EXPECT_EQ(g.sieve[2], 6);        // one finer than the row above
  EXPECT_EQ(g.percent[2], 90.0);   // never above the row above
  EXPECT_EQ(g.percent[3], 90.0);
  EXPECT_EQ(g.percent[4], 0.0);    // no sieve: no percent, and none below
  EXPECT_EQ(g.sieve[5], kNoSieve);
  EXPECT_EQ(g.percent[5], 0.0);

  // Lists offer only finer sieves; after the finest sieve the rows below go.
  AggregateGradation f = Gradation({{2, 100}, {5, 80}, {25, 5}, {kNoSieve, 0}});
  f.sieve[3] = 10;  // stale choice below the finest sieve
  const auto first = FirstListedSieves(f);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 3);
  EXPECT_EQ(first[2], 6);
  const auto shown = VisibleSieveLists(f);
  EXPECT_TRUE(shown[2]);
  EXPECT_FALSE(shown[3]);
  EXPECT_EQ(f.sieve[3], kNoSieve);
}

TEST(AggregateGradation, RecordPercentsAreSemiLogInterpolatedToOneDecimal) {
  double record[14] = {};
  // 37.5 mm 80 %, 19.0 mm 60 %, through (62.5 mm, 100 %); below 19.0 mm the
  // table ends at (0.001 mm, 0 %). Reference by python3, log10 interpolation.
  StoreGradationPercents(Gradation({{2, 80}, {5, 60}, {11, 0}}), record);
  EXPECT_DOUBLE_EQ(record[9], 91.3);   // 50 mm: 91.263
  EXPECT_DOUBLE_EQ(record[10], 68.1);  // 25.0 mm: 68.073
  EXPECT_DOUBLE_EQ(record[11], 46.3);  // 2.00 mm: 46.290 (the 0 % row is left out)
  EXPECT_DOUBLE_EQ(record[12], 36.9);  // 0.425 mm: 36.857
  EXPECT_DOUBLE_EQ(record[13], 26.3);  // 0.075 mm: 26.294
}

TEST(AggregateGradation, BandsExistForFourMaterialsOnly) {
  const GradationBand class5 = ClassGradationBand(0, 2);
  EXPECT_TRUE(class5.Present());
  EXPECT_EQ(class5.upper[2], 90.0);
  EXPECT_EQ(class5.lower[6], 3.0);
  EXPECT_EQ(ClassGradationBand(1, 1).lower[4], 5.0);
  for (auto [kind, cls] : {std::pair{0, 0}, {0, 3}, {1, 2}, {1, 5}}) EXPECT_FALSE(ClassGradationBand(kind, cls).Present());
}

TEST(AggregateSwcc, SaturationIsRelativeToTheFirstPointAndAbsentWithoutIt) {
  const auto s = DegreeOfSaturation({0.2, 0.1, 0.05}, 2000.0);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_DOUBLE_EQ(s[0], 100.0);
  EXPECT_DOUBLE_EQ(s[1], 50.0);
  EXPECT_DOUBLE_EQ(s[2], 25.0);
  EXPECT_TRUE(DegreeOfSaturation({0.0, 0.1}, 2000.0).empty());
  EXPECT_TRUE(DegreeOfSaturation({0.2, 0.1}, 0.0).empty());
}

TEST(SwccPointList, CellsHoldKilopascalsWhateverTheUnitsShown) {
  SwccPoints p;
  std::string text = "10";
  EXPECT_TRUE(StoreSwccCell(p, 1, 0, text, true, 1));  // the entry row grows the grid
  EXPECT_DOUBLE_EQ(p.suction[0], 10 * 6.894757);
  EXPECT_EQ(p.water[0], -1.0);  // the cell not typed is blank
  EXPECT_EQ(SwccCellText(p, 0, 0, true), "10");
  EXPECT_EQ(SwccCellText(p, 0, 0, false), "68.95");
  text = "0.12345";
  EXPECT_FALSE(StoreSwccCell(p, 1, 1, text, true, 2));
  EXPECT_EQ(text, "0.1235");
  p.water[0] = -1.0;
  EXPECT_EQ(SwccCellText(p, 0, 1, true), "");
  // A suction too large to hold in kilopascals is held at the largest number.
  text = "1e308";
  StoreSwccCell(p, 1, 0, text, true, 2);
  EXPECT_TRUE(std::isfinite(p.suction[0])) << p.suction[0];
}

TEST(SwccPointList, CheckRemovesBlankRowsRefusesHalfRowsAndSorts) {
  SwccPoints p{{50, -1, -1, 0, 10}, {0.05, -1, -1, 0.2, 0.1}};
  EXPECT_EQ(CheckSwccPoints(p), SwccCheck::Valid);
  EXPECT_EQ(p.Count(), 3);  // both consecutive blank rows went
  SortSwccPoints(p);
  EXPECT_EQ(p.suction, (std::vector<double>{0, 10, 50}));
  EXPECT_EQ(p.water, (std::vector<double>{0.2, 0.1, 0.05}));

  SwccPoints half{{10, -1}, {0.1, 0.05}};
  EXPECT_EQ(CheckSwccPoints(half), SwccCheck::BlankCell);

  SwccPoints noZero{{10}, {0.1}};
  EXPECT_EQ(CheckSwccPoints(noZero), SwccCheck::NoZeroSuction);
  AddZeroSuctionPoint(noZero, true);
  EXPECT_EQ(noZero.water[0], 0.1);
  EXPECT_EQ(CheckSwccPoints(noZero), SwccCheck::Valid);
  SwccPoints declined{{10}, {0.1}};
  AddZeroSuctionPoint(declined, false);
  EXPECT_EQ(CheckSwccPoints(declined), SwccCheck::BlankCell);
}

TEST(SwccPointList, InsertAndDeleteNeverTouchTheEntryRow) {
  // Three points in rows 1-3, the entry row is row 4.
  const SwccPoints three{{0, 10, 50}, {0.2, 0.1, 0.05}};
  SwccPoints p = three;
  EXPECT_TRUE(DeleteSwccRows(p, 4, 4, 4).Empty());
  EXPECT_EQ(p.Count(), 3);
  const SwccRowRange d = DeleteSwccRows(p, 2, 4, 4);
  EXPECT_EQ(d.top, 2);
  EXPECT_EQ(d.bottom, 3);
  EXPECT_EQ(p.suction, (std::vector<double>{0}));

  p = three;
  const SwccRowRange i = InsertSwccRows(p, 0, 1, 4);  // the header row takes no data
  EXPECT_EQ(i.top, 1);
  EXPECT_EQ(i.bottom, 1);
  EXPECT_EQ(p.suction, (std::vector<double>{-1, 0, 10, 50}));
  EXPECT_EQ(p.water[0], -1.0);
}

// A paste grows the grid to the top row plus its lines when they reach past
// the last row; lines count up to the last one that holds something, and a
// paste may add at most 1,000 rows.
TEST(SwccPointList, APasteMakesRoomForItsLinesUpToALimit) {
  const auto lines = [](std::size_t n, std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text.append(line).append("\n");
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    int topRow, rowCount;
    SwccPasteRows expected;
  };
  const Case cases[] = {
      {"three points", "0\t0.2\n10\t0.1\n100\t0.05", 1, 2, {false, 4}},
      {"empty lines at the end", "0\t0.2\r\n10\t0.1\r\n100\t0.05\r\n\r\n \t\n", 1, 2, {false, 4}},
      {"lines that fit", "1\t0.1\n2\t0.2\n", 1, 6, {false, 6}},
      {"nothing but line feeds", std::string(1000000, '\n'), 1, 2, {false, 2}},
      {"text after a NUL", std::string("1\t0.1\n2\t0.2\0\n3\n4", 16), 1, 2, {false, 3}},
      {"a thousand rows added", lines(1001, "1\t0.1"), 1, 2, {false, 1002}},
      {"one row more", lines(1002, "1\t0.1"), 1, 2, {true, 2}},
      {"a million lines", lines(1000000, "1"), 1, 2, {true, 2}},
      {"a million lines into a long grid", lines(1000000, "1"), 1, 999999, {false, 1000001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SwccPasteRows rows = SwccRowsForPaste(c.text, c.topRow, c.rowCount);
    EXPECT_EQ(rows.refused, c.expected.refused);
    EXPECT_EQ(rows.rowCount, c.expected.rowCount);
  }
}

}  // namespace
