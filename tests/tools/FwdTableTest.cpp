// The FWD test table: what a typed or pasted cell stores and shows, the
// completeness check and the row operations that keep the three arrays alike.
#include <gtest/gtest.h>

#include "FwdFixtures.h"
#include "app/ClockTime.h"
#include "tools/FwdTable.h"

namespace {

TEST(FwdTable, CellsAreReadLimitedAndRewrittenByColumn) {
  const struct {
    int column;
    const char* typed;
    bool si;
    double stored;
    const char* shown;
  } cases[] = {
      {1, "1:30p", false, 13.5, "1:30 PM"},
      {1, "8:05", false, 8 + 5 * 0.016666666666666666, "8:05 AM"},
      {2, "75.26", false, 75.3, "75.3"},
      {2, "-55", false, -40.0, "-40.0"},    // below -40 F
      {2, "65", true, 140.0, "60.0"},       // 65 C is above 140 F: the limit in C
      {3, "0.5", false, 1.0, "1.00"},
      {3, "25", false, 20.0, "20.00"},
      {3, "40", true, 40 * 0.22480892365533914, "40.0"},
      {4, "-3", false, 0.0, "0"},
      {5, "1,234.56", false, 1234.6, "1,234.6"},
      {6, "254", true, 10.0, "254"},  // micrometres to mils
      {7, "", false, kFwdMissing, ""},  // a cleared cell is missing again, not 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " '" << c.typed << "'");
    FwdTable t = MakeFwdTable({{kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing,
                                kFwdMissing}});
    std::string text = c.typed;
    EnterFwdCell(t, 0, c.column, text, c.si);
    EXPECT_NEAR(t.Value(0, c.column - 1), c.stored, 1e-9);
    EXPECT_EQ(text, c.shown);
  }
}

// A value beyond a column's limits shows the limit; that text, entered
// again, keeps both the text and the value (in millimetres or micrometres
// the limit's text need not read back as the limit itself).
TEST(FwdTable, ALimitedCellReadsBackAsItShows) {
  for (int column : {2, 3, 4})
    for (bool si : {false, true})
      for (const char* typed : {"-1e400", "1e400"}) {
        SCOPED_TRACE(testing::Message() << column << (si ? " SI " : " ") << typed);
        FwdTable t = MakeFwdTable({{kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing, kFwdMissing,
                                    kFwdMissing}});
        std::string text = typed;
        EnterFwdCell(t, 0, column, text, si);
        const double stored = t.Value(0, column - 1);
        std::string again = text;
        EnterFwdCell(t, 0, column, again, si);
        EXPECT_EQ(again, text);
        EXPECT_EQ(t.Value(0, column - 1), stored);
      }
}

// A test time that does not read is refused; entered anyway, the cell keeps
// the time it held and shows it.
TEST(FwdTable, ATimeThatDoesNotReadIsRefusedAndTheCellKeepsItsTime) {
  FwdTable t = MakeFwdTable({{10.5, 70, 9, 30, 22, 14, 8}});
  for (const char* typed : {"1e308", "-1", "5-", "25:00", "9:60"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(RefuseFwdCell(0, 1, typed, false), kClockTimeMessage);
    std::string text = typed;
    EnterFwdCell(t, 0, 1, text, false);
    EXPECT_EQ(t.Value(0, kFwdTime), 10.5);
    EXPECT_EQ(text, "10:30 AM");
  }
  for (const auto& [column, typed] : {std::pair{1, "9:30"}, {1, " "}, {2, "-1"}, {8, "5-"}})
    EXPECT_EQ(RefuseFwdCell(0, column, typed, false), "") << column << " " << typed;
}

// A number with a decimal comma is refused in each number column, by the
// cell's name, and entered anyway the cell keeps its value. A paste is
// refused whole for the first such number it would put in a number column of
// a test row, wherever it starts; test times and comments are not looked at.
TEST(FwdTable, ADecimalCommaIsRefusedInNumberCellsAndWholePastes) {
  FwdTable t = MakeFwdTable({{10.5, 70, 9, 30, 22, 14, 8}});
  for (int column = 2; column <= 7; ++column) {
    SCOPED_TRACE(column);
    std::string text = "1,5";
    EXPECT_NE(RefuseFwdCell(0, column, text, false), "");
    const std::string shown = FwdCellText(t, 0, column, false);
    const double stored = t.Value(0, column - 1);
    EnterFwdCell(t, 0, column, text, false);
    EXPECT_EQ(t.Value(0, column - 1), stored);
    EXPECT_EQ(text, shown);
  }
  EXPECT_EQ(RefuseFwdCell(1, 5, "30,5", true).rfind("Location 2, deflection at 305 mm \"30,5\" is not taken", 0), 0u);
  const struct {
    const char* text;
    int topRow, topColumn;
    const char* named;  // null: taken
  } pastes[] = {
      {"10:30\t70\t9\n11:00\t70,5\t9,00", 0, 1, "Location 2, temperature \"70,5\""},
      {"30,5\t22,5", 4, 4, "Location 5, deflection at 0 in. \"30,5\""},
      {"9:30,5\t70\t9\t30\t22\t14\t8\twet, cracked", 0, 1, nullptr},
      {"8\t7,5", 0, 7, nullptr},  // the comment column
      {"70,5\n70", -1, 2, nullptr},  // a heading row
      {"1,234.6\t12,345", 0, 4, nullptr},
  };
  for (const auto& p : pastes) {
    const std::string refusal = RefuseFwdPaste(p.text, p.topRow, p.topColumn, false);
    if (!p.named) EXPECT_EQ(refusal, "") << p.text;
    else EXPECT_EQ(refusal.rfind(std::string("Nothing was pasted.\n") + p.named, 0), 0u) << refusal;
  }
}

// A paste is refused when its lines, up to the last one holding anything,
// would reach past 10,000 rows.
TEST(FwdTable, APastePastTenThousandRowsIsRefused) {
  const auto lines = [](int count) {
    std::string text;
    for (int line = 0; line < count; ++line) text += "10:30\t70\n";
    return text;
  };
  const struct {
    std::string text;
    int topRow;
    bool refused;
  } cases[] = {
      {lines(10000), 0, false},
      {lines(10001), 0, true},
      {lines(9998) + std::string(50000, '\n') + " \t\n", 2, false},  // empty lines at the end
      {lines(2), 9998, false},
      {lines(3), 9998, true},
      {lines(100), -3, false},  // from a heading row
      {"9:30" + std::string(1, '\0') + lines(20000), 0, false},  // the paste ends at a NUL
  };
  for (const auto& c : cases)
    EXPECT_EQ(FwdPasteTooLong(c.text, c.topRow), c.refused) << c.text.size() << " from " << c.topRow;
}

TEST(FwdTable, StoredValuesShowInTheUnitOption) {
  FwdTable t = MakeFwdTable({{13.999, 70.04, 9.5, 1234.56, 15, 10, 6}});
  EXPECT_EQ(FwdCellText(t, 0, 1, false), "2:00 PM");  // 13:59.94 rounds to 14:00
  EXPECT_EQ(FwdCellText(t, 0, 4, false), "1,234.6");
  EXPECT_EQ(FwdCellText(t, 0, 4, true), "31,358");  // micrometres
  EXPECT_EQ(FwdCellText(t, 0, 3, true), "42.3");    // kN
  t.Value(0, kFwdD36) = kFwdMissing;
  EXPECT_EQ(FwdCellText(t, 0, 7, false), "");
}

TEST(FwdTable, CommentsWidenTheColumnPastFifteenCharacters) {
  FwdTable t = MakeFwdTable({{1, 2, 3, 4, 3, 2, 1}});
  std::string shortText = "fifteen chars..";
  std::string longText = "sixteen chars...";
  EXPECT_FALSE(EnterFwdCell(t, 0, 8, shortText, false));
  EXPECT_TRUE(EnterFwdCell(t, 0, 8, longText, false));
  EXPECT_EQ(t.comments[0], longText);
}

TEST(FwdTable, ValidateRemovesEmptyRowsAndFindsIncompleteOnes) {
  constexpr double M = kFwdMissing;
  FwdTable t = MakeFwdTable({{10, 70, 9, 20, 15, 10, 6}, {M, M, M, M, M, M, M}, {11, 70, 9, 20, 15, 10, M},
                             {M, M, M, M, M, M, M}, {12, 70, 9, 20, 15, 10, 6}});
  t.comments[3] = "typed first";  // a row holding only a comment stays
  FwdTableCheck check = ValidateTable(t);
  EXPECT_EQ(check.rowsRemoved, 1);
  EXPECT_EQ(t.Rows(), 4);
  EXPECT_EQ(t.values.GetSize(), 32);
  EXPECT_EQ(t.comments[2], "typed first");
  EXPECT_FALSE(check.complete);
  EXPECT_FALSE(CanCalculateFwd(t));

  t.RemoveRows(1, 2);
  check = ValidateTable(t);
  EXPECT_TRUE(check.complete);
  EXPECT_FALSE(check.deflectionsIncrease);
  EXPECT_TRUE(CanCalculateFwd(t));

  t.Value(1, kFwdD24) = 16;  // above D12
  EXPECT_TRUE(ValidateTable(t).deflectionsIncrease);
  t.RemoveRows(1, 1);
  EXPECT_FALSE(CanCalculateFwd(t));  // one row is no table to evaluate
}

TEST(FwdTable, InsertedRowsAreMissingEverywhereAndArraysStayAlike) {
  FwdTable t = MakeFwdTable({{10, 70, 9, 20, 15, 10, 6}});
  t.InsertRows(0, 2);
  ASSERT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.values.GetSize(), 24);
  EXPECT_EQ(t.comments.GetSize(), 3);
  for (int k = 0; k < kFwdValuesPerRow; ++k) EXPECT_EQ(t.Value(1, k), kFwdMissing);  // value 7 as well
  EXPECT_EQ(t.Value(2, kFwdTime), 10);
  EXPECT_FALSE(CanCalculateFwd(t));

  FwdTable uneven;  // as a file might hold it
  uneven.nearCrack.Add(1);
  uneven.values.Add(5);
  uneven.comments.Add("a");
  uneven.comments.Add("b");
  MakeFwdRowsConsistent(uneven);
  EXPECT_EQ(uneven.Rows(), 2);
  EXPECT_EQ(uneven.values.GetSize(), 16);
  EXPECT_EQ(uneven.Value(0, 0), 5);
  EXPECT_EQ(uneven.Value(1, 0), kFwdMissing);
}

}  // namespace
