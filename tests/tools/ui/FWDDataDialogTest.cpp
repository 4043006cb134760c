// The FWD data dialog on an overlay project: tests pasted into the grid go
// through the cell rules and grow the table, the results mode, the rows the
// user inserts and deletes, OK's checks, and the road from the pasted text
// to the old asphalt's moduli of the design.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "app/ClockTime.h"
#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "base/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerTypes.h"
#include "structure/StructureWeeklyModuli.h"
#include "support/ClockTimeCases.h"
#include "support/Projects.h"
#include "support/Fakes.h"
#include "support/ShownMessageBoxes.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/ui/FWDDataDialog.h"
#include "engine/OutputWork.h"
#include "grid/GridWindow.h"
#include "inputs/EsalTraffic.h"
#include "models/PredictionInputs.h"
#include "output/OutputWorkCopy.h"
#include "output/RunInputs.h"

namespace {

using Ids = dlg::FwdData;

// Three tests in July as a spreadsheet gives them (time to D36).
constexpr const char* kPastedTests = fixture::kThreeFwdTestsPasted;

class FWDDataDialogTest : public StrictMessagesTest {
 protected:
  void SetUp() override {
    // New HMA over 6 in. of old HMA on an aggregate base over a plastic soil.
    doc.nMat[0] = LayerType::Hma;
    doc.nMat[1] = LayerType::OldHma;
    doc.nMat[2] = LayerType::AggregateBase;
    doc.nMat[3] = doc.nMat[4] = LayerType::EngineeredSoil;
    doc.LayerMaterialCodes[4][LayerType::EngineeredSoil] = 7;
    doc.m_LastAsphaltLayer = 1;
    doc.H[1] = 6;
    doc.AADT = 2500;
    doc.m_ExtraDate1 = OleDateTime::FromLocalTime({2024, 7, 10});
    doc.SetModifiedFlag(false);
  }

  // Two complete tests, at 10:00 and 11:00.
  void TwoTests() { fixture::SetTwoFwdTests(doc); }

  static std::vector<std::string> Row(CFWDDataDialog& d, int row) {
    std::vector<std::string> texts;
    for (int col = 0; col < kFwdColumns; ++col) texts.push_back(d.Grid().GetItemText(row, col));
    return texts;
  }

  CLayrixDoc doc;
};

TEST_F(FWDDataDialogTest, PastedTestsReachTheDesignModuli) {
  std::vector<std::string> firstRow, entryRow, meanRow;
  bool calculateBefore = true, calculateAfter = false;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - FWD Data");
    calculateBefore = drive.Enabled(Ids::kCalculate);
    // Pasting over the entry row grows the table row by row.
    dialog.Grid().PasteTextToGrid({CFWDDataDialog::kFirstTestRow, 1}, kPastedTests, false);
    calculateAfter = drive.Enabled(Ids::kCalculate);
    firstRow = Row(dialog, 3);
    entryRow = Row(dialog, 6);
    SaveShot(d, "fwd_input");
    drive.Click(Ids::kCalculate);
    EXPECT_EQ(drive.Text(Ids::kCalculate), "Input Data");
    EXPECT_FALSE(drive.Enabled(Ids::kInsertRowsButton));
    meanRow = Row(dialog, 6);
    SaveShot(d, "fwd_results");
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));

  EXPECT_FALSE(calculateBefore);
  EXPECT_TRUE(calculateAfter);
  EXPECT_EQ(firstRow, (std::vector<std::string>{"1", "10:30 AM", "70.0", "9.00", "30.0", "22.0", "14.0", "8.0", ""}));
  EXPECT_EQ(entryRow[0], "4");
  EXPECT_EQ(entryRow[1], "");
  // The lognormal mean modulus over the three tests: 163.6 ksi (Python).
  EXPECT_EQ(meanRow[1], "Mean");
  EXPECT_EQ(meanRow[5], "163.6");
  EXPECT_EQ(meanRow[8], "Mean");

  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_ModulusSource, 1);
  EXPECT_EQ(doc.StrucMode, 1);
  ASSERT_EQ(doc.m_ExtraValueList7.GetSize(), 24);
  EXPECT_NEAR(doc.m_ExtraValueList8[kFwdMeanLogModulus], 3.333410402662731, 1e-9);
  EXPECT_NEAR(doc.m_ExtraValueList8[kFwdModulusCov], 15.937408184762438, 1e-8);

  // Every week at 60 F air: the old asphalt at 4 in. is at 69.25 F, where the
  // tests give 134,266.6 psi at mean - 2 SD (Python).
  doc.m_SetupValue1 = 60;
  doc.m_AirTempAmplitude = 0;
  doc.zT[1] = 4;
  StepModuli weeks;
  ComputeStructureWeeklyModuli(doc, weeks);
  EXPECT_NEAR(weeks.e[10][1], 134266.63000697337, 1e-6);
}

TEST_F(FWDDataDialogTest, RowsInsertedAndDeletedKeepGridAndTableAlikeAndOkChecksThem) {
  TwoTests();
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    UiDriver drive(dialog);
    grid::CGridCtrl& grid = dialog.Grid();
    EXPECT_TRUE(drive.Enabled(Ids::kCalculate));
    // Insert a row before the second: it holds nothing, "Calculate" goes.
    grid.SetSelectedRange(4, 1, 4, 3);
    drive.Click(Ids::kInsertRowsButton);
    EXPECT_EQ(dialog.m_Data.table.Rows(), 3);
    EXPECT_EQ(grid.GetRowCount(), 3 + 3 + 1);
    EXPECT_EQ(grid.GetItemText(5, 1), "11:00 AM");
    EXPECT_FALSE(drive.Enabled(Ids::kCalculate));
    // One value in it: incomplete, OK is refused.
    grid.SetFocusCell(4, 2);
    grid.OnEndEditCell(4, 2, "72");
    boxes.Expect(kFwdIncompleteMessage);
    drive.Click(1);
    EXPECT_TRUE(dialog.isVisible());
    // Deleting it asks first; No keeps it, Yes deletes it.
    grid.SetSelectedRange(4, 1, 4, 8);
    boxes.Expect("Delete selected row(s)?", platform::MbAnswer::No);
    drive.Click(Ids::kDeleteRowsButton);
    EXPECT_EQ(dialog.m_Data.table.Rows(), 3);
    boxes.Expect("Delete selected row(s)?", platform::MbAnswer::Yes);
    drive.Click(Ids::kDeleteRowsButton);
    EXPECT_EQ(dialog.m_Data.table.Rows(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2 + 4);
    EXPECT_EQ(grid.GetItemText(4, 1), "11:00 AM");
    EXPECT_TRUE(drive.Enabled(Ids::kCalculate));
    // A deflection rising with distance: Yes goes back to the table.
    grid.OnEndEditCell(4, 7, "30");
    boxes.Expect("Some deflections may be incorrect", platform::MbAnswer::Yes);
    drive.Click(1);
    EXPECT_TRUE(dialog.isVisible());
    drive.Click(2);
  });
  EXPECT_FALSE(OpenFWDData(doc));
  // Cancel keeps the project's tests.
  EXPECT_EQ(doc.m_ExtraValueList7.GetSize(), 16);
  EXPECT_EQ(doc.m_ExtraValueList7[14], 9);
}

// The test time typed into its cell or pasted: a time of day takes its
// normal form; text that is no time leaves the cell as it was, with the
// message. On the entry row such a time makes no row, and a paste with
// several says so once, at its end; times pasted with seconds read.
TEST_F(FWDDataDialogTest, TestTimesTypedOrPastedReadOnlyAsTimesOfDay) {
  TwoTests();
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    grid::CGridCtrl& grid = dialog.Grid();
    const FwdTable& table = dialog.m_Data.table;
    for (bool pasted : {false, true})
      for (const fixture::ClockTimeCase& c : fixture::kClockTimeCases) {
        SCOPED_TRACE(testing::Message() << (pasted ? "pasted " : "typed ") << c.typed);
        grid.OnEndEditCell(3, 1, "10:00");
        ASSERT_EQ(grid.GetItemText(3, 1), "10:00 AM");
        if (!c.shown) boxes.Expect(kClockTimeMessage);
        if (pasted) grid.PasteTextToGrid({3, 1}, c.typed, false);
        else grid.OnEndEditCell(3, 1, c.typed);
        EXPECT_EQ(grid.GetItemText(3, 1), c.shown ? c.shown : "10:00 AM");
        EXPECT_NEAR(table.Value(0, kFwdTime), c.shown ? c.hour + c.minute / 60.0 : 10.0, 1e-12);
      }
    boxes.Expect(kClockTimeMessage);
    grid.OnEndEditCell(5, 1, "-1");
    EXPECT_EQ(table.Rows(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2 + 4);
    EXPECT_EQ(grid.GetItemText(5, 1), "");
    boxes.Expect(kClockTimeMessage);
    grid.PasteTextToGrid({5, 1}, "-1\t70\n1e308\t71\n9:30:15 AM\t72", false);
    ASSERT_EQ(table.Rows(), 5);
    EXPECT_EQ(Row(dialog, 5)[1] + "|" + Row(dialog, 6)[1] + "|" + Row(dialog, 7)[1], "||9:30 AM");
    EXPECT_EQ(table.Value(3, kFwdTemperature), 71);
    UiDriver(dialog).Click(2);
  });
  EXPECT_FALSE(OpenFWDData(doc));
}

// A paste that would take the table past the 10,000 rows a project keeps is
// refused whole, by Edit > Paste and by Ctrl+V in the grid alike: no cell
// changes, no row is added.
TEST_F(FWDDataDialogTest, APastePastTenThousandRowsIsRefusedWhole) {
  TwoTests();
  MemoryClipboard clipboard;
  for (int line = 0; line < 100000; ++line) clipboard.text += "12:30\t71\t9.10\t31\t23\t15\t9\n";
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  boxes.Expect(kFwdPasteLimitMessage);
  boxes.Expect(kFwdPasteLimitMessage);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    grid::CGridCtrl& grid = dialog.Grid();
    const DoubleArray values = dialog.m_Data.table.values;
    const std::vector<std::string> firstRow = Row(dialog, 3);
    grid.SetFocusCell(3, 1);
    grid.SetSelectedRange(3, 1, 3, 1);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    grid.SetFocusCell(5, 1);  // the entry row
    grid.OnKeyDown('V', grid::MK_CONTROL);
    EXPECT_TRUE(dialog.m_Data.table.values == values);
    EXPECT_EQ(dialog.m_Data.table.Rows(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2 + 4);
    EXPECT_EQ(Row(dialog, 3), firstRow);
    EXPECT_EQ(grid.GetItemText(5, 1), "");
    UiDriver(dialog).Click(2);
  });
  EXPECT_FALSE(OpenFWDData(doc));
}

// A number typed with a decimal comma into the Low air temperature or the
// Overlay is refused by name, in one box shown as the program shows it, and
// neither the dialog nor, after OK, the project takes it: "70,5" was 705 F
// and "2,5" a 25 in. overlay, which OK handed back as the top layer's
// thickness.
TEST_F(FWDDataDialogTest, EditsRefuseADecimalCommaAndKeepTheirValues) {
  doc.FWD_BELLS3 = 1;
  doc.m_ExtraValueList8[kFwdLowAirTemp] = 60;
  doc.H[0] = 3;  // the overlay
  ShownMessageBoxes shown{boxes};
  platform::ScopedService<platform::IMessageBox> showing{shown};
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    UiDriver drive(dialog);
    const std::string low = drive.Text(Ids::kLowTemp), overlay = drive.Text(Ids::kOverlay);
    boxes.Expect("Low air temperature \"70,5\" is not taken");
    drive.Enter(Ids::kLowTemp, "70,5");
    UiDriver::Flush();
    EXPECT_EQ(boxes.Log().size(), 1u) << "the box came back";
    EXPECT_EQ(dialog.m_Data.vector[kFwdLowAirTemp], 60);
    EXPECT_EQ(QApplication::focusWidget(), drive.Control(Ids::kLowTemp)) << "the focus went back";
    drive.Enter(Ids::kLowTemp, low);
    boxes.Expect("Overlay \"2,5\" is not taken");
    drive.Enter(Ids::kOverlay, "2,5");
    EXPECT_EQ(dialog.m_Data.overlay, 3);
    drive.Enter(Ids::kOverlay, overlay);
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));
  EXPECT_EQ(doc.m_ExtraValueList8[kFwdLowAirTemp], 60);
  EXPECT_EQ(doc.H[0], 3);
}

// A row copied from a spreadsheet that writes decimal commas is refused
// whole, its first such cell named, and the grid and the table stay as they
// were (it was read as 140 F, 20 kips and 305 mils). Point decimals with a
// comment holding a comma are taken whole, and rows copied from the grid,
// thousands commas and all, paste back to the same values.
TEST_F(FWDDataDialogTest, APasteWithDecimalCommasIsRefusedWhole) {
  TwoTests();
  MemoryClipboard clipboard;
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    grid::CGridCtrl& grid = dialog.Grid();
    const FwdTable& table = dialog.m_Data.table;
    const auto pasteAt = [&](int row, std::string text) {
      clipboard.text = text;
      grid.SetFocusCell(row, 1);
      grid.SetSelectedRange(row, 1, row, 1);
      EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    };
    const DoubleArray before = table.values;
    const std::vector<std::string> firstRow = Row(dialog, 3);
    boxes.Expect("Nothing was pasted.\nLocation 2, temperature \"70,5\" is not taken");
    pasteAt(3, "10:30\t70\t9.00\t30\t22\t14\t8\n10:45\t70,5\t9,00\t30,5\t22,5\t14,5\t8,5\n");
    EXPECT_TRUE(table.values == before);
    EXPECT_EQ(Row(dialog, 3), firstRow);
    EXPECT_EQ(grid.GetRowCount(), 2 + 4);

    pasteAt(5, "12:30\t71.5\t9.10\t31.5\t23.2\t15.1\t9.3\twet, cracked\n");
    ASSERT_EQ(table.Rows(), 3);
    EXPECT_EQ(Row(dialog, 5), (std::vector<std::string>{"3", "12:30 PM", "71.5", "9.10", "31.5", "23.2", "15.1", "9.3",
                                                        "wet, cracked"}));

    grid.OnEndEditCell(3, kFwdD0 + 1, "1234.6");
    ASSERT_EQ(grid.GetItemText(3, kFwdD0 + 1), "1,234.6");
    grid.SetSelectedRange(3, 1, 5, 8);
    grid.OnEditCopy();
    pasteAt(6, clipboard.text);
    ASSERT_EQ(table.Rows(), 6);
    for (int row = 0; row < 3; ++row)
      for (int k = kFwdTime; k <= kFwdD36; ++k)
        EXPECT_EQ(table.Value(3 + row, k), table.Value(row, k)) << row << " " << k;
    EXPECT_EQ(table.comments[5], "wet, cracked");
    UiDriver(dialog).Click(2);
  });
  EXPECT_FALSE(OpenFWDData(doc));
}

// The table holds at most the 10,000 rows a project keeps, on every path.
// Handed in with one more, OK is refused and a paste over the rows there is
// refused when its lines reach past 10,000. Three rows deleted, Insert Rows
// over five rows inserts the two that are left, and at 10,000 inserts none;
// the entry row of the full table takes nothing typed; the inserted rows
// filled by a paste, OK hands back the 10,000 rows.
TEST_F(FWDDataDialogTest, NoPathTakesTheTablePastTenThousandRows) {
  constexpr int kHandedIn = kMostFwdTestRows + 1;
  for (int row = 0; row < kHandedIn; ++row) {
    doc.m_ExtraIntList1.Add(0);
    for (double v : {10.0, 70.0, 9.0, 30.0, 22.0, 14.0, 8.0, kFwdMissing}) doc.m_ExtraValueList7.Add(v);
    doc.m_ExtraTextList1.Add("");
  }
  const auto lines = [](int count) {
    std::string text;
    for (int line = 0; line < count; ++line) text += "12:30\t71\t9.10\t31\t23\t15\t9\n";
    return text;
  };
  MemoryClipboard clipboard;
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    UiDriver drive(dialog);
    grid::CGridCtrl& grid = dialog.Grid();
    const FwdTable& table = dialog.m_Data.table;
    const auto select = [&](int first, int last) {
      grid.SetFocusCell(first, 1);
      grid.SetSelectedRange(first, 1, last, 1);
    };
    boxes.Expect(kFwdRowLimitMessage);
    drive.Click(1);
    ASSERT_TRUE(dialog.isVisible());
    clipboard.text = lines(kHandedIn);
    boxes.Expect(kFwdPasteLimitMessage);
    select(3, 3);
    grid.OnKeyDown('V', grid::MK_CONTROL);
    EXPECT_EQ(grid.GetItemText(3, 2), "70.0");

    select(3, 5);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kDeleteRows));
    ASSERT_EQ(table.Rows(), kMostFwdTestRows - 2);
    boxes.Expect(kFwdRowLimitMessage);
    select(3, 7);
    drive.Click(Ids::kInsertRowsButton);
    EXPECT_EQ(table.Rows(), kMostFwdTestRows);
    EXPECT_TRUE(table.IsEmptyRow(0) && table.IsEmptyRow(1) && table.IsCompleteRow(2));
    boxes.Expect(kFwdRowLimitMessage);
    select(3, 3);
    drive.Click(Ids::kInsertRowsButton);
    EXPECT_EQ(table.Rows(), kMostFwdTestRows);

    const int entryRow = dialog.EntryRow();
    boxes.Expect(kFwdRowLimitMessage);
    grid.SetFocusCell(entryRow, 2);
    grid.OnEndEditCell(entryRow, 2, "72");
    EXPECT_EQ(grid.GetItemText(entryRow, 2), "");
    EXPECT_EQ(table.Rows(), kMostFwdTestRows);
    EXPECT_EQ(grid.GetRowCount(), kMostFwdTestRows + 4);

    clipboard.text = lines(2);
    select(3, 3);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    EXPECT_TRUE(table.IsCompleteRow(0) && table.IsCompleteRow(1));
    EXPECT_EQ(table.Rows(), kMostFwdTestRows);
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));
  EXPECT_EQ(doc.m_ExtraIntList1.GetSize(), kMostFwdTestRows);
  EXPECT_EQ(doc.m_ExtraValueList7.GetSize(), kFwdValuesPerRow * kMostFwdTestRows);
  EXPECT_EQ(doc.m_ExtraValueList7[kFwdTemperature], 71);  // the first row pasted
}

// Calculate with a test whose deflections give no modulus: the note about it
// comes over the grid that already shows the results it speaks of.
TEST_F(FWDDataDialogTest, TheAnalysisNoteComesOverTheResultsItSpeaksOf) {
  TwoTests();
  doc.m_ExtraIntList1.Add(0);
  for (double v : {14.0, 78.0, 9.1, 0.0, 0.0, 0.0, 0.0, -100.0}) doc.m_ExtraValueList7.Add(v);
  doc.m_ExtraTextList1.Add("no basin");
  CFWDDataDialog* open = nullptr;
  std::vector<std::vector<std::string>> behindTheNote, results;
  auto grid = [&] {
    std::vector<std::vector<std::string>> rows;
    for (int row = CFWDDataDialog::kFirstTestRow; row < open->Grid().GetRowCount(); ++row)
      rows.push_back(Row(*open, row));
    return rows;
  };
  boxes.onShow = [&](const platform::MessageRequest&) {
    if (open) behindTheNote = grid();
  };
  boxes.Expect("The deflections of location(s) 3 give no modulus");
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
    open = &dialog;
    UiDriver drive(dialog);
    drive.Click(Ids::kCalculate);
    results = grid();
    open = nullptr;
    drive.Click(2);
  });
  EXPECT_FALSE(OpenFWDData(doc));
  boxes.onShow = nullptr;
  ASSERT_EQ(results.size(), 3u + 3u);  // the tests, "Mean", "Std. Dev." and the row below
  EXPECT_EQ(results[2][5], kFwdNoValue);  // location 3's modulus
  EXPECT_EQ(results[3][1], "Mean");
  EXPECT_EQ(behindTheNote, results);
}

TEST_F(FWDDataDialogTest, OverlayBelowTheMilledDepthIsRaisedWithTheMessage) {
  doc.OverlayMill = 1;
  doc.m_ExtraValueList8[kFwdTestThickness] = 8;  // 2 in. milled off the 8 in. tested
  doc.H[0] = 3;                                  // the overlay
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CFWDDataDialog&>(d));
    EXPECT_TRUE(drive.Visible(Ids::kOldHma));
    EXPECT_EQ(drive.Text(Ids::kOverlay), "3.00");
    boxes.Expect("Overlay must be thick enough");
    drive.Enter(Ids::kOverlay, "1.5");
    EXPECT_EQ(drive.Text(Ids::kOverlay), "2.00");
    drive.Spin(Ids::kOverlaySpin, +1);
    EXPECT_EQ(drive.Text(Ids::kOverlay), "2.50");
    drive.Click(Ids::kSI);
    EXPECT_EQ(drive.Text(Ids::kOverlay), "64");
    EXPECT_EQ(drive.Text(Ids::kPlateRadius), "FWD Plate Radius: 150 mm");
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));
  EXPECT_EQ(doc.m_ExtraValue1, 2.5);
  EXPECT_EQ(doc.H[0], 2.5);
  EXPECT_EQ(doc.m_ExtraInt15, 1);  // SI
  EXPECT_EQ(doc.m_ModulusSource, 0);  // no tests
}

TEST_F(FWDDataDialogTest, OldHmaAndEstimatedAadtComeBackIntoTheDialogAndTheProject) {
  doc.OverlayMill = 1;
  doc.m_ExtraValueList8[kFwdTestThickness] = 6;
  doc.H[0] = 1.5;  // the overlay, thinner than the milled depth to come
  doc.m_LifetimeESALs = 10'000'000;
  doc.BitDesignLife = 20;
  doc.GrowthRatePct = 2;
  std::vector<int> opened;
  std::string overlayAfterOldHma, aadtAfterEstimate;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    opened.push_back(dialog.TemplateId());
    UiDriver drive(dialog);
    if (dialog.TemplateId() == dlg::OldHma::kTemplate) {
      drive.Enter(dlg::OldHma::kAtTest, "8");  // 2 in. milled off 8 in.
      drive.Click(1);
      return;
    }
    if (dialog.TemplateId() == dlg::AadtEstimate::kTemplate) {
      drive.Click(1);
      return;
    }
    drive.Click(Ids::kOldHma);
    overlayAfterOldHma = drive.Text(Ids::kOverlay);
    drive.Click(Ids::kEstimateAadt);
    aadtAfterEstimate = drive.Text(Ids::kAadt);
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));
  EXPECT_EQ(opened, (std::vector<int>{Ids::kTemplate, dlg::OldHma::kTemplate, dlg::AadtEstimate::kTemplate}));
  EXPECT_EQ(overlayAfterOldHma, "2.00");  // raised to the milled depth
  EXPECT_NE(aadtAfterEstimate, "2,500");
  EXPECT_EQ(doc.m_ExtraValueList8[kFwdTestThickness], 8);
  EXPECT_EQ(doc.H[0], 2);
  EXPECT_EQ(doc.m_InputDesignLaneAADT, 1);  // the AADT was estimated
  EXPECT_EQ(doc.ESAL, doc.m_LifetimeESALs);
  EXPECT_NE(doc.AADT, 2500);
}

// The design-lane AADT and the reduction rate are read back only when typed.
// An AADT the traffic view estimated from the ESALs ("Estimate from ESAL",
// 842.270983) keeps its value and its choice through OK, so that later ESAL
// or overlay changes still move it, and one of 500.5 is not rounded to 501
// into the run inputs: OK with nothing typed, or with the focus passed
// through both edits, leaves the project as Cancel does. "Est. AADT" keeps
// the choice; an AADT typed is read, with its thousands comma, and ends it.
enum class AadtStep { Ok, FocusPassedThroughThenOk, EstimatedInTheDialog, Typed };

struct AadtCase {
  const char* name;
  double aadt;
  bool estimated;  // "Estimate from ESAL" chosen in the traffic view
  AadtStep step;
};

void PrintTo(const AadtCase& c, std::ostream* os) { *os << c.name; }

constexpr AadtCase kAadtCases[] = {
    {"EstimatedOk", 842.270983, true, AadtStep::Ok},
    {"EstimatedFocusPassedThrough", 842.270983, true, AadtStep::FocusPassedThroughThenOk},
    {"EstimatedAgainInTheDialog", 842.270983, true, AadtStep::EstimatedInTheDialog},
    {"EstimatedThenTyped", 842.270983, true, AadtStep::Typed},
    {"HalfVehicleOk", 500.5, false, AadtStep::Ok},
    {"HalfVehicleFocusPassedThrough", 500.5, false, AadtStep::FocusPassedThroughThenOk},
    {"HalfVehicleEstimatedInTheDialog", 500.5, false, AadtStep::EstimatedInTheDialog},
    {"HalfVehicleTyped", 500.5, false, AadtStep::Typed},
};

class FwdAadtTest : public FWDDataDialogTest, public testing::WithParamInterface<AadtCase> {
 protected:
  // The dialog OK'd once before on the overlay, then the AADT as the
  // traffic view leaves it, the FWD vector in step as opening writes it.
  LayrixDocData Start(const AadtCase& c) {
    doc.Overlay = 1;
    doc.m_LifetimeESALs = 10'000'000;
    platform::ScopedModalHook hook([](QDialog& d) { UiDriver(dynamic_cast<CFWDDataDialog&>(d)).Click(1); });
    EXPECT_TRUE(OpenFWDData(doc));
    doc.AADT = c.aadt;
    doc.m_InputDesignLaneAADT = c.estimated ? 1 : 0;
    doc.m_ExtraValueList8[kFwdTwoWayAadt] = 2 * c.aadt;
    return doc;
  }
  void Restart(const LayrixDocData& start) {
    static_cast<LayrixDocData&>(doc) = start;
    doc.SetModifiedFlag(false);
  }
  // Runs the dialog on the project, `inDialog` before the button.
  bool Run(const std::function<void(UiDriver&)>& inDialog, int button) {
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<platform::Dialog&>(d);
      UiDriver drive(dialog);
      if (dialog.TemplateId() == dlg::AadtEstimate::kTemplate) {
        drive.Click(1);
        return;
      }
      inDialog(drive);
      drive.Click(button);
    });
    return OpenFWDData(doc);
  }
  static void PassFocusThrough(UiDriver& drive, int id) {
    drive.Control(id)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    drive.Leave(id);
  }
};

TEST_P(FwdAadtTest, AnAadtNobodyTypedStaysAsItWas) {
  const AadtCase& c = GetParam();
  const LayrixDocData start = Start(c);

  Restart(start);
  ASSERT_FALSE(Run([](UiDriver&) {}, 2));
  const LayrixDocData cancelled = doc;
  const bool modifiedByCancel = doc.IsModified();

  Restart(start);
  std::string shown;
  ASSERT_TRUE(Run(
      [&](UiDriver& drive) {
        switch (c.step) {
          case AadtStep::Ok: break;
          case AadtStep::FocusPassedThroughThenOk:
            PassFocusThrough(drive, Ids::kAadt);
            PassFocusThrough(drive, Ids::kReductionRate);
            break;
          case AadtStep::EstimatedInTheDialog:
            drive.Click(Ids::kEstimateAadt);
            shown = drive.Text(Ids::kAadt);
            break;
          case AadtStep::Typed: drive.Enter(Ids::kAadt, "1,500"); break;
        }
      },
      1));
  const double twoWay = doc.m_ExtraValueList8[kFwdTwoWayAadt];
  switch (c.step) {
    case AadtStep::Ok:
    case AadtStep::FocusPassedThroughThenOk:
      EXPECT_EQ(doc.AADT, cancelled.AADT);
      EXPECT_EQ(twoWay, cancelled.m_ExtraValueList8[kFwdTwoWayAadt]);
      EXPECT_EQ(doc.m_ExtraValueList8[kFwdReductionRate], cancelled.m_ExtraValueList8[kFwdReductionRate]);
      EXPECT_EQ(doc.m_InputDesignLaneAADT, cancelled.m_InputDesignLaneAADT);
      EXPECT_EQ(doc.IsModified(), modifiedByCancel);
      EXPECT_TRUE(RunInputsOfProject(doc)->Same(*RunInputsOfProject(cancelled)));
      break;
    case AadtStep::EstimatedInTheDialog:
      EXPECT_EQ(doc.m_InputDesignLaneAADT, 1) << "the choice kept";
      EXPECT_EQ(DoubleToText(false, doc.AADT, 0, true, true), shown);
      EXPECT_EQ(twoWay, 2 * doc.AADT);
      break;
    case AadtStep::Typed:
      EXPECT_EQ(doc.AADT, 1500);
      EXPECT_EQ(twoWay, 3000);
      EXPECT_EQ(doc.m_InputDesignLaneAADT, 0) << "the choice ended";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FwdAadtTest, testing::ValuesIn(kAadtCases),
                         [](const testing::TestParamInfo<AadtCase>& info) { return std::string(info.param.name); });

// A finished ESAL traffic of 2,000,000: "Est. AADT" with 3 million reaches
// the output's traffic and the serviceability rating's daily ESALs, not the
// traffic view alone.
TEST_F(FWDDataDialogTest, EstimatedTrafficChangesTheOutputsTraffic) {
  doc.m_LifetimeESALs = doc.ESAL = 2'000'000;
  doc.BitDesignLife = doc.m_EsalDesignLife = 20;
  CompleteEsalTraffic(doc);
  OutputWork before;
  CopyDocumentToOutputWork(doc, before);
  ASSERT_EQ(before.m_dDesignTraffic, 2'000'000);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    UiDriver drive(dialog);
    if (dialog.TemplateId() == dlg::AadtEstimate::kTemplate) {
      drive.Enter(dlg::AadtEstimate::kLifetimeMillions, "3");
      drive.Click(1);
      return;
    }
    drive.Click(Ids::kEstimateAadt);
    drive.Click(1);
  });
  ASSERT_TRUE(OpenFWDData(doc));
  EXPECT_EQ(doc.m_LifetimeESALs, 3'000'000);
  OutputWork after;
  CopyDocumentToOutputWork(doc, after);
  EXPECT_EQ(after.m_dDesignTraffic, 3'000'000);
  EXPECT_DOUBLE_EQ(DailyEsal(doc), 3'000'000 / 365.0 / 20);
}

}  // namespace
