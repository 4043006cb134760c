// The deflection test simulation on a project: the FWD loop through input,
// calculation with the real engine and results, back to input; an invalid
// number of sensors; a failed LWD back-calculation told once; an LWD run
// that recovers its modulus; the batch FWD input; the grid's title tips.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <cstring>
#include <functional>
#include <ostream>

#include "app/LayrixDoc.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "grid/ui/GridWidget.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "structure/DeflectionSimulation.h"
#include "structure/LayerTypes.h"
#include "support/Fakes.h"
#include "support/Projects.h"
#include "support/StrictMessages.h"
#include "support/TitleTips.h"
#include "support/UiDriver.h"
#include "tools/ui/DeflectionSimDialog.h"
#include "tools/ui/DeflectionSimRuns.h"

namespace {

using Ids = dlg::DeflectionSim;
using LT = LayerType;

// What one modal run of the dialog showed.
struct Seen {
  std::string ok, cancel, designLevel;
  std::vector<std::string> surfaceRow;
};

class DeflectionSimDialogTest : public StrictMessagesTest {
 protected:
  void SetUp() override { StartFromTheFixture(); }

  // Five layers of 30,000 psi and Poisson's ratio 0.35 at the Advanced
  // level, 6 in. each over the last: for the FWD on top, a half-space.
  void StartFromTheFixture() {
    static_cast<LayrixDocData&>(doc) = fixture::UniformFiveLayers();
    doc.FWDSIM_SI = 0;
    doc.m_LWDInts[0] = 0;     // LWD in English units
    doc.m_LWDInts[2] = 0;     // the LWD study on the top layer
    doc.m_LWDInts[3] = 1000;  // resistance factor 1.0
    doc.SetModifiedFlag(false);
  }

  static Seen Look(CDeflectionSimDialog& dialog) {
    UiDriver drive(dialog);
    Seen seen{drive.Text(cmd::kOk), drive.Text(cmd::kCancel), drive.Text(Ids::kDesignLevel), {}};
    const int row = 3 + dialog.m_Data.surfaceLayer;
    for (int col = 0; col < dialog.Grid().GetColumnCount(); ++col)
      seen.surfaceRow.push_back(dialog.Grid().GetItemText(row, col));
    return seen;
  }

  CLayrixDoc doc;
};

TEST_F(DeflectionSimDialogTest, FwdGoesFromInputToResultsAndBack) {
  std::vector<Seen> runs;
  std::string caption;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    runs.push_back(Look(dialog));
    switch (runs.size()) {
      case 1:
        caption = d.windowTitle().toStdString();
        EXPECT_FALSE(drive.Visible(Ids::kBells3));  // Advanced level
        EXPECT_TRUE(drive.Visible(Ids::kSensors));
        EXPECT_FALSE(drive.Visible(Ids::kLwdFactor));
        SaveShot(d, "fwd-input");
        drive.Click(cmd::kOk);
        break;
      case 2:
        EXPECT_FALSE(drive.Enabled(Ids::kAppliedLoad));
        SaveShot(d, "fwd-results");
        drive.Click(cmd::kOk);  // "Input Data"
        break;
      case 3:
        drive.Enter(Ids::kAppliedLoad, "4.5");
        drive.Click(cmd::kOk);
        break;
      default:
        drive.Click(cmd::kCancel);  // "Exit"
    }
  });
  RunFwdSimulation(doc);

  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(caption, "Layrix - Deflection Test Simulation");
  EXPECT_EQ(runs[0].ok, "Calculate");
  EXPECT_EQ(runs[0].cancel, "Cancel");
  EXPECT_EQ(runs[0].designLevel, "");
  EXPECT_EQ(runs[1].ok, "Input Data");
  EXPECT_EQ(runs[1].cancel, "Exit");
  EXPECT_EQ(runs[1].designLevel, "Simulated using material properties from Advanced design level.");
  // Boussinesq under the centre of the 12 in. plate, 9 kips: 2 (1 - nu^2) p a
  // / E = 27.93 mils; then at 4.5 kips, half of it (13.97 mils).
  ASSERT_EQ(runs[1].surfaceRow.size(), 13u);
  EXPECT_EQ(runs[1].surfaceRow[0], "AggBase");
  EXPECT_EQ(runs[1].surfaceRow[1], "30.00");
  EXPECT_EQ(runs[1].surfaceRow[3], "27.9");
  EXPECT_EQ(runs[2].ok, "Calculate");
  EXPECT_EQ(runs[3].surfaceRow[3], "14.0");
  // The first calculation changed nothing; the second stored the new load.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_LWDValues[10], 4.5);
}

TEST_F(DeflectionSimDialogTest, CalculatingWithoutChangesLeavesTheProjectUnmodified) {
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver(dialog).Click(dialog.m_Data.showResults ? cmd::kCancel : cmd::kOk);
  });
  RunFwdSimulation(doc);
  EXPECT_FALSE(doc.IsModified());
}

// An edit only focused and left reads nothing back: through Calculate and
// Exit the values behind the edits stay as they were to the bit, in SI and
// in English units, and the project stays unmodified (read back from their
// rounded texts, in SI the plate radius went 6 -> 6.0039 in., the load
// 9 -> 8.99236 kips and the air temperatures 45.3 / 70.3 -> 45.32 /
// 70.34 F; the LWD load 1.4163 -> 1.42 kips in English units too). A value
// typed is stored.
TEST_F(DeflectionSimDialogTest, AnEditOnlyPassedThroughKeepsTheValueBehindIt) {
  // Asphalt on top of the uniform layers at the Intermediate level, with
  // BELLS3 on (the LWD tests the layer below it).
  doc.StrucMode = 1;
  std::memcpy(doc.m_LevelProps[1], doc.m_LevelProps[2], sizeof doc.m_LevelProps[1]);
  doc.nMat[0] = LT::Hma;
  doc.m_LastAsphaltLayer = 0;
  doc.FWD_BELLS3 = 1;
  EnsureDeflectionInputs(doc);
  doc.m_ExtraValueList9.Assign({45.3, 70.3, 6, 3.937});
  doc.m_LWDValues[kDeflFwdLoad] = 9;
  doc.m_LWDValues[kDeflLwdLoad] = 1.4163;
  // The LWD study on the first unbound layer, and the layers' moduli as its
  // calculation leaves them (ksi).
  doc.m_LWDInts[2] = 1;
  for (int layer = 0; layer < 5; ++layer) doc.m_LWDValues[kDeflLwdRecords + 4 * layer + 3] = 30;
  const LayrixDocData base = doc;

  struct Stored {
    DoubleArray values, setup;
    IntArray options;
    bool modified;
    bool operator==(const Stored&) const = default;
    std::string Shown() const {
      std::string text;
      for (const DoubleArray* a : {&values, &setup}) {
        for (double v : *a) text += DoubleToText(false, v, 6, true, false) + " ";
        text += "| ";
      }
      for (int option : options) text += std::to_string(option) + " ";
      return text + (modified ? "| modified" : "| unmodified");
    }
  };
  const auto stored = [&] { return Stored{doc.m_LWDValues, doc.m_ExtraValueList9, doc.m_LWDInts, doc.IsModified()}; };
  // `typed` into edit `id`, or the edit only focused and left with Tab; then
  // Calculate and Exit.
  const auto run = [&](bool lwd, bool si, int id, const char* typed) {
    static_cast<LayrixDocData&>(doc) = base;
    doc.FWDSIM_SI = si;
    doc.m_LWDInts[0] = si;
    doc.SetModifiedFlag(false);
    const Stored before = stored();
    int inputs = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
      UiDriver drive(dialog);
      if (dialog.m_Data.showResults || ++inputs > 1) {
        ASSERT_TRUE(dialog.m_Data.showResults) << "the calculation went back to the input";
        drive.Click(cmd::kCancel);
        return;
      }
      if (typed) {
        drive.Enter(id, typed);
      } else {
        ASSERT_TRUE(drive.Enabled(id));
        drive.Control(id)->setFocus(Qt::TabFocusReason);
        UiDriver::Flush();
        drive.Leave(id);
      }
      drive.Click(cmd::kOk);
      UiDriver::Flush();
      if (d.isVisible()) {
        ADD_FAILURE() << "Calculate did not close the input";
        drive.Click(cmd::kCancel);
      }
    });
    if (lwd) RunLwdSimulation(doc);
    else RunFwdSimulation(doc);
    return before;
  };
  for (bool lwd : {false, true})
    for (bool si : {false, true}) {
      const std::vector<int> edits = lwd ? std::vector<int>{Ids::kPlateDiameter, Ids::kAppliedLoad, Ids::kLwdFactor}
                                         : std::vector<int>{Ids::kPlateDiameter, Ids::kAppliedLoad, Ids::kLowTemp,
                                                            Ids::kHighTemp};
      for (int id : edits) {
        SCOPED_TRACE(std::string(lwd ? "LWD" : "FWD") + (si ? " in SI, edit " : " in English units, edit ") +
                     std::to_string(id));
        const Stored before = run(lwd, si, id, nullptr);
        const Stored after = stored();
        EXPECT_TRUE(after == before) << after.Shown() << "\nwhere it was\n" << before.Shown();
      }
    }
  run(false, true, Ids::kAppliedLoad, "45");
  EXPECT_EQ(doc.m_LWDValues[kDeflFwdLoad], KNToKip(true, 45));
  EXPECT_TRUE(doc.IsModified());
}

// A block pasted into the sensor offsets with a decimal comma is refused
// whole in one box, where it was taken cell by cell: 12.5 stored beside the
// old offsets and a box for each of three cells. Other blocks go cell by
// cell as before, the fields past the last sensor dropped without a box.
TEST_F(DeflectionSimDialogTest, APastedBlockWithADecimalCommaIsRefusedWhole) {
  MemoryClipboard clipboard;
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    grid::CGridCtrl& grid = dialog.Grid();
    const auto pasteAtSensor = [&](int sensor, const char* text) {
      clipboard.text = text;
      const int col = 2 + sensor;
      grid.SetFocusCell(2, col);
      grid.SetSelectedRange(2, col, 2, col);
      EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
      return dialog.m_Data.offsets;
    };
    ASSERT_EQ(dialog.m_Data.offsets, (std::vector<double>{0, 8, 12, 18, 24, 36, 48, 60, 72}));
    boxes.Expect("Nothing was pasted.\nSensor 2 offset \"8,5\" is not taken");
    EXPECT_EQ(pasteAtSensor(2, "8,5\t12.5\t30,5\t40.5"), (std::vector<double>{0, 8, 12, 18, 24, 36, 48, 60, 72}));
    EXPECT_EQ(grid.GetItemText(2, 5), "12");
    EXPECT_EQ(pasteAtSensor(2, "9\t13\t19\t25"), (std::vector<double>{0, 9, 13, 19, 25, 36, 48, 60, 72}));
    EXPECT_EQ(pasteAtSensor(6, "37\t49\t61\t73\t80\t90"), (std::vector<double>{0, 9, 13, 19, 25, 37, 49, 61, 73}));
    EXPECT_EQ(grid.GetItemText(2, 12), "");
    EXPECT_EQ(boxes.Log().size(), 1u);
    UiDriver(dialog).Click(cmd::kCancel);
  });
  RunFwdSimulation(doc);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DeflectionSimDialogTest, AnInvalidSensorCountLeavesOneSensorWithOneOffset) {
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(drive.Text(Ids::kSensors), "9");
    boxes.Expect(kSensorCountMessage);
    drive.Enter(Ids::kSensors, "12");
    EXPECT_EQ(drive.Text(Ids::kSensors), "1");
    EXPECT_EQ(dialog.m_Data.offsets, std::vector<double>{0.0});
    EXPECT_EQ(dialog.Grid().GetItemText(2, 3), "0");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 4), "");
    drive.Enter(Ids::kSensors, "3");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 5), "0");
    drive.Click(cmd::kCancel);
  });
  RunFwdSimulation(doc);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.FWDOffset.GetSize(), 9);
}

TEST_F(DeflectionSimDialogTest, AFailedBackCalculationIsToldOnceAndGoesBackToTheInput) {
  // 95 mils where the layer gives about 7: the trial modulus falls below
  // zero, on the top layer and on the third alike.
  for (int layer : {0, 2}) {
    doc.m_LWDValues[20 + 4 * layer] = 95;
    doc.m_LWDValues[22 + 4 * layer] = 0;
  }
  std::vector<std::string> okTexts;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    okTexts.push_back(drive.Text(cmd::kOk));
    if (okTexts.size() == 1) {
      EXPECT_TRUE(drive.Visible(Ids::kLwdFactor));
      EXPECT_FALSE(drive.Visible(Ids::kSensors));
      EXPECT_FALSE(drive.Visible(Ids::kSeason));
      boxes.Expect(kModulusOutOfRangeMessage);
      drive.Click(cmd::kOk);
    } else {
      drive.Click(cmd::kCancel);
    }
  });
  RunLwdSimulation(doc);
  EXPECT_EQ(okTexts, (std::vector<std::string>{"Calculate", "Calculate"}));
  // Both layers keep a field factor of 1.
  for (int layer : {0, 2}) EXPECT_EQ(doc.m_LWDValues[21 + 4 * layer], 1.0);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DeflectionSimDialogTest, LwdResultsShowTheBackCalculatedLayer) {
  // 10 mils measured on the top layer at optimum: softer than the design's
  // 30,000 psi (about 6.7 mils).
  doc.m_LWDValues[20] = 10;
  doc.m_LWDValues[22] = 0;
  Seen results;
  double factor = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    if (!dialog.m_Data.showResults) {
      SaveShot(d, "lwd-input");
      drive.Click(cmd::kOk);
      return;
    }
    results = Look(dialog);
    factor = dialog.m_Data.testData[21];
    SaveShot(d, "lwd-results");
    drive.Click(cmd::kCancel);
  });
  RunLwdSimulation(doc);
  EXPECT_EQ(results.ok, "Input Data");
  ASSERT_EQ(results.surfaceRow.size(), 8u);
  EXPECT_EQ(results.surfaceRow[0], "AggBase");
  EXPECT_GT(factor, 0.5);
  EXPECT_LT(factor, 0.8);
  EXPECT_EQ(results.surfaceRow[2], DoubleToText(false, factor, 2, false, false));
  // The saturation study: drier is stiffer, and optimum meets the field.
  EXPECT_NEAR(std::stod(results.surfaceRow[5]), 10.0, 0.3);
  EXPECT_LT(std::stod(results.surfaceRow[3]), std::stod(results.surfaceRow[5]));
  EXPECT_GT(std::stod(results.surfaceRow[7]), std::stod(results.surfaceRow[5]));
}

TEST_F(DeflectionSimDialogTest, Bells3ShowsTheAirTemperaturesAndKeepsTypedTemperatures) {
  // Asphalt on top at the Intermediate level.
  doc.StrucMode = 1;
  doc.nMat[0] = LT::Hma;
  doc.m_LastAsphaltLayer = 0;
  doc.m_DepthPaveT[0][2] = 64;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    grid::CGridCtrl& grid = dialog.Grid();
    EXPECT_TRUE(drive.Visible(Ids::kBells3));
    EXPECT_FALSE(drive.Visible(Ids::kLowTemp));
    drive.Click(Ids::kBells3);
    EXPECT_TRUE(drive.Visible(Ids::kLowTemp));
    EXPECT_EQ(drive.Text(Ids::kLowTemp), "60.0");
    EXPECT_EQ(grid.GetItemText(0, 2), "I.R. Surface\nTemp. (°F)");
    EXPECT_EQ(grid.GetItemText(3, 1), "12:00 PM");
    grid.OnEndEditCell(3, 2, "81");
    drive.Pick(Ids::kSeason, 2);
    EXPECT_EQ(grid.GetItemText(3, 2), "81.0");  // BELLS3 keeps what was typed
    SaveShot(d, "fwd-input-bells3");
    drive.Click(Ids::kBells3);
    EXPECT_EQ(grid.GetItemText(3, 2), "64.0");  // early spring's temperature
    drive.Click(cmd::kCancel);
  });
  RunFwdSimulation(doc);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DeflectionSimDialogTest, BatchInputTakesPlateLoadAndSensors) {
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(drive.Text(cmd::kOk), "OK");
    EXPECT_FALSE(drive.Visible(Ids::kSeason));
    EXPECT_FALSE(drive.Visible(Ids::kBells3));
    EXPECT_EQ(dialog.Grid().GetItemText(0, 3), "Enter FWD information for batch simulation.");
    dialog.Grid().OnEndEditCell(2, 4, "10");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 4), "10");
    boxes.Expect(kSensorOffsetMessage);
    dialog.Grid().OnEndEditCell(2, 5, "9");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 5), "12");
    SaveShot(d, "fwd-batch");
    drive.Click(cmd::kOk);
  });
  ASSERT_TRUE(RunFwdBatchInput(doc));
  EXPECT_EQ(doc.FWDOffset[1], 10.0);
  EXPECT_EQ(doc.FWDOffset[2], 12.0);
  EXPECT_TRUE(doc.IsModified());
}

// What keys typed into the simulation's grid left: the values they were
// typed for, and whether the input stayed open on them (no key pressed a
// button).
struct Simulated {
  std::vector<double> values;
  bool inputOpen = true;
  bool operator==(const Simulated&) const = default;
};

void PrintTo(const Simulated& s, std::ostream* os) {
  *os << ::testing::PrintToString(s.values) << (s.inputOpen ? ", input open" : ", input closed");
}

// Asphalt on top at the Intermediate level with BELLS3 on: its test time and
// temperature are typed.
void AsphaltOnTopWithBells3(LayrixDocData& d) {
  d.StrucMode = 1;
  d.nMat[0] = LT::Hma;
  d.m_LastAsphaltLayer = 0;
  d.FWD_BELLS3 = 1;
}

// The LWD study with layers 1 and 2 at optimum (column 5) and no deflection.
void TwoLayersAtOptimum(LayrixDocData& d) {
  for (int layer : {0, 1}) {
    d.m_LWDValues[kDeflLwdRecords + 4 * layer] = kDeflNone;
    d.m_LWDValues[kDeflLwdRecords + 4 * layer + 2] = 0;
  }
}

// A value typed into a cell moves on with the key that ended it, as in any
// grid: the offsets typed along their row with Tab or Right, the BELLS3 test
// time then temperature, two LWD deflections down the rows of one degree of
// saturation (the first cell made current by a click and started by typing:
// the arrows of an edit a click opens move its caret). The Return that ends
// the typing stays in the grid. A cell a click made current stays current:
// typing there starts its edit. An offset out of order is refused as before,
// and a click on a layer's name still moves the surface to it.
TEST_F(DeflectionSimDialogTest, AValueTypedIntoACellMovesOnToTheNext) {
  using Read = std::function<std::vector<double>(const DeflSimData&)>;
  const Read offsets = [](const DeflSimData& s) { return s.offsets; };
  const Read timeAndTemperature = [](const DeflSimData& s) {
    return std::vector<double>{s.testData[0], s.testData[1]};
  };
  const Read twoDeflections = [](const DeflSimData& s) { return std::vector<double>{s.Record(0, 0), s.Record(1, 0)}; };
  const Read deflectionAndSaturation = [](const DeflSimData& s) {
    return std::vector<double>{s.Record(0, 0), s.Record(0, 2)};
  };
  const Read surface = [](const DeflSimData& s) { return std::vector<double>{double(s.surfaceLayer)}; };
  const std::vector<double> typedOffsets{0, 9, 13, 19, 24, 36, 48, 60, 72};
  const std::vector<double> defaultOffsets{0, 8, 12, 18, 24, 36, 48, 60, 72};
  const struct {
    const char* name;
    bool lwd;
    std::function<void(LayrixDocData&)> design;
    int row, col;  // clicked first
    const char* keys;
    Read read;
    Simulated simulated;
    const char* box;  // the box the keys bring, or null
  } cases[] = {
      {"the offsets with Tab", false, {}, 2, 4, "9⇥13⇥19⏎", offsets, {typedOffsets}, nullptr},
      {"the offsets with Right", false, {}, 2, 4, "9→13→19⏎", offsets, {typedOffsets}, nullptr},
      {"the BELLS3 time then temperature", false, AsphaltOnTopWithBells3, 3, 1, "9:30⇥71⏎", timeAndTemperature,
       {{9.5, 71}}, nullptr},
      {"two LWD deflections with Down", true, TwoLayersAtOptimum, 3, 5, "0.5↓0.7⏎", twoDeflections, {{0.5, 0.7}},
       nullptr},
      {"an LWD cell clicked once, then typed", true, {}, 3, 4, "0.5⏎", deflectionAndSaturation, {{0.5, -10}},
       nullptr},
      // As before:
      {"an offset out of order", false, {}, 2, 4, "13⏎", offsets, {defaultOffsets}, kSensorOffsetMessage},
      {"a click on a layer's name", false, {}, 4, 0, "", surface, {{1}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartFromTheFixture();  // each case on the fixture's project afresh
    if (c.design) c.design(doc);
    if (c.box) boxes.Expect(c.box);
    Simulated simulated;
    int inputs = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
      if (dialog.m_Data.showResults || ++inputs > 1) {  // a key pressed "Calculate"
        UiDriver(dialog).Click(cmd::kCancel);
        return;
      }
      UiDriver::ClickCell(dialog.Grid(), c.row, c.col);
      UiDriver::PressKeys(c.keys);
      simulated = {c.read(dialog.m_Data), dialog.isVisible()};
      if (dialog.isVisible()) UiDriver(dialog).Click(cmd::kCancel);
    });
    if (c.lwd) RunLwdSimulation(doc);
    else RunFwdSimulation(doc);
    EXPECT_EQ(simulated, c.simulated);
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
  }
}

// The grid draws its cells in Arial 8.5 pt, larger than the dialog's font: a
// layer name that would fit its cell in the dialog's font but does not in
// the cell's shows its title tip, as wide as the name in the cell's font.
TEST_F(DeflectionSimDialogTest, ALayerNameTooLongInTheGridsFontShowsItsTitleTip) {
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDeflectionSimDialog&>(d);
    grid::CGridCtrl& grid = dialog.Grid();
    auto* widget = dynamic_cast<grid::ui::GridWidget*>(grid.GetWindow());
    EXPECT_NE(widget, nullptr);
    const int row = 3 + dialog.m_Data.surfaceLayer, col = 0;
    if (widget) {
      const std::string name = fixture::TextFittingOneFontOnly(grid, row, col, widget->font(), false);
      grid.SetItemText(row, col, name);
      QTest::mouseMove(widget->viewport(), fixture::CellMiddle(grid, row, col));
      const QWidget* tip = widget->TitleTip();
      EXPECT_TRUE(tip && tip->isVisible());
      if (tip) EXPECT_EQ(tip->width(), fixture::TipWidthInCellFont(grid, row, col, name));
    }
    UiDriver(dialog).Click(cmd::kCancel);
  });
  RunFwdSimulation(doc);
}

}  // namespace
