// The deflection test simulation's rules: sensor layout and offsets, the
// typed cells and controls with their messages, the table of each mode, the
// LWD surface, the batch input's subset, the copies to and from the project,
// and an LWD back-calculation with the real engine.
#include <gtest/gtest.h>

#include "app/ClockTime.h"
#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "structure/LayerTypes.h"
#include "support/ClockTimeCases.h"
#include "support/Projects.h"
#include "tools/DeflectionSimTable.h"

namespace {

using LT = LayerType;

// HMA over old HMA over an aggregate base, an engineered soil and the
// undisturbed soil, at the Intermediate level, in the project's defaults.
LayrixDocData Project() {
  LayrixDocData d;
  d.StrucMode = 1;
  d.HMALayers = 4;
  d.m_LastAsphaltLayer = 1;
  const int types[5] = {LT::Hma, LT::OldHma, LT::AggregateBase, LT::EngineeredSoil, LT::UndisturbedSoil};
  for (int k = 0; k < 5; ++k) d.nMat[k] = types[k];
  for (int s = 0; s < 5; ++s) d.m_DepthPaveT[0][s] = d.m_DepthPaveT[1][s] = 50 + 10 * s;
  return d;
}

DeflSimData Opened(const LayrixDocData& d, DeflSimMode mode) {
  DeflSimData s = PrepareDeflSim(d, mode);
  OpenDeflSim(s);
  return s;
}

std::vector<std::string> RowTexts(const DeflSimTable& t, int row) {
  std::vector<std::string> texts;
  for (int col = 0; col < t.columns; ++col) texts.push_back(t.At(row, col).text);
  return texts;
}

TEST(DeflectionSimTable, SensorCountResizesTheOffsetsAndResetsAnInvalidCountToOne) {
  struct Case {
    int count;
    const char* message;
    std::vector<double> offsets;
  };
  const Case cases[] = {
      {3, "", {0, 8, 12}},
      {10, "", {0, 8, 12, 18, 24, 36, 48, 60, 72, 0}},
      {0, kSensorCountMessage, {0}},
      {11, kSensorCountMessage, {0}},
  };
  for (const Case& c : cases) {
    DeflSimData s = Opened(Project(), DeflSimMode::Fwd);
    ASSERT_EQ(s.Sensors(), 9);
    EXPECT_EQ(SetSensorCount(s, c.count), c.message) << c.count;
    EXPECT_EQ(s.offsets, c.offsets) << c.count;
    // The offsets row ends with the last sensor.
    const DeflSimTable t = BuildDeflSimTable(s);
    EXPECT_NE(t.At(2, 3 + s.Sensors() - 1).text, "") << c.count;
    if (s.Sensors() < 10) EXPECT_EQ(t.At(2, 3 + s.Sensors()).text, "") << c.count;
  }
}

TEST(DeflectionSimTable, SensorOffsetsMustFallBetweenTheirNeighbours) {
  struct Case {
    bool si;
    int sensor;
    const char* typed;
    const char* message;
    double stored;  // in.
    const char* shown;
  };
  // Offsets 0, 8, 12, ... 60, 72 in.; the first stays fixed.
  const Case cases[] = {
      {false, 1, "0", kSensorOffsetMessage, 8, "8"},     // equal to the first
      {false, 1, "12", kSensorOffsetMessage, 8, "8"},    // equal to the next
      {false, 1, "10.04", "", 10, "10"},                 // read with 1 decimal
      {false, 8, "100", "", 100, "100"},                 // the last takes any larger value
      {false, 8, "60", kSensorOffsetMessage, 72, "72"},  // not above its neighbour
      {true, 1, "250", "", 250 / 25.4, "250"},           // mm
  };
  for (const Case& c : cases) {
    DeflSimData s = Opened(Project(), DeflSimMode::Fwd);
    s.si = c.si;
    ASSERT_TRUE(CanEditDeflSimCell(s, 2, 3 + c.sensor));
    std::string text = c.typed;
    EXPECT_EQ(EnterDeflSimCell(s, 2, 3 + c.sensor, text), c.message) << c.typed;
    EXPECT_NEAR(s.offsets[c.sensor], c.stored, 1e-12) << c.typed;
    EXPECT_EQ(text, c.shown) << c.typed;
  }
  DeflSimData s = Opened(Project(), DeflSimMode::Fwd);
  EXPECT_FALSE(CanEditDeflSimCell(s, 2, 3));   // the first sensor
  EXPECT_FALSE(CanEditDeflSimCell(s, 2, 12));  // no tenth sensor
}

TEST(DeflectionSimTable, ControlsShowStoredValuesInEitherUnits) {
  struct Case {
    bool lwd, si;
    const char *plate, *load, *low;
  };
  // FWD 12 in. plate (304.8 mm), 9 kips (40.03 kN); LWD 7.874 in. (200 mm),
  // 1.4163 kips (6.300 kN); 60 F = 15.6 C.
  const Case cases[] = {
      {false, false, "12.0", "9.00", "60.0"},
      {false, true, "305", "40.0", "15.6"},
      {true, false, "7.87", "1.42", "60.0"},
      {true, true, "200", "6.30", "15.6"},
  };
  for (const Case& c : cases) {
    DeflSimData s = Opened(Project(), c.lwd ? DeflSimMode::Lwd : DeflSimMode::Fwd);
    s.si = c.si;
    EXPECT_EQ(PlateDiameterText(s), c.plate);
    EXPECT_EQ(AppliedLoadText(s), c.load);
    EXPECT_EQ(AirTemperatureText(s, kDeflLowAir), c.low);
  }
  // Typed in SI, stored in inches and kips.
  DeflSimData s = Opened(Project(), DeflSimMode::Fwd);
  s.si = true;
  EXPECT_EQ(SetPlateDiameter(s, 300.4), "");
  EXPECT_NEAR(s.plateData[kDeflFwdPlate], 150 / 25.4, 1e-12);
  EXPECT_EQ(SetAppliedLoad(s, 40), "");
  EXPECT_NEAR(s.testData[kDeflFwdLoad], 40 * 0.22480892365533914, 1e-12);
  SetAirTemperature(s, kDeflHighAir, 20.04);
  EXPECT_NEAR(s.plateData[kDeflHighAir], 68.0, 1e-12);
  EXPECT_EQ(SetPlateDiameter(s, 0), kPlateDiameterMessage);
  EXPECT_EQ(SetAppliedLoad(s, -1), kAppliedLoadMessage);
  EXPECT_NEAR(s.plateData[kDeflFwdPlate], 150 / 25.4, 1e-12);
}

TEST(DeflectionSimTable, LwdFactorIsHeldBetweenOneTenthAndOne) {
  struct Case {
    double typed;
    const char* message;
    double stored;
  };
  const Case cases[] = {{1.5, kLwdFactorHighMessage, 1.0}, {0.05, kLwdFactorLowMessage, 0.1}, {0.6254, "", 0.625}};
  for (const Case& c : cases) {
    DeflSimData s = Opened(Project(), DeflSimMode::Lwd);
    EXPECT_EQ(SetLwdFactor(s, c.typed), c.message);
    EXPECT_DOUBLE_EQ(s.lwdFactor, c.stored);
  }
  DeflSimData s = Opened(Project(), DeflSimMode::Lwd);
  s.lwdFactor = 0;
  EXPECT_EQ(DeflSimOkMessage(s), kLwdFactorMissingMessage);
  s.lwdFactor = 0.6;
  EXPECT_EQ(DeflSimOkMessage(s), "");
}

TEST(DeflectionSimTable, TypedTemperaturesTimesAndLwdDeflectionsAreCheckedAndStored) {
  struct Case {
    bool lwd, si;
    int row, col;
    const char* typed;
    const char* message;
    int stored;  // index in testData
    double value;
    const char* shown;
  };
  // LWD factor 0.8: deflections below 100 / 0.8 = 125 mils are taken. The
  // LWD surface (row 5, the aggregate base) has -10 % chosen (column 4).
  const Case cases[] = {
      {false, false, 3, 2, "150", "", 1, 140, "140.0"},  // HMA temperature held at 140 F
      {false, true, 3, 2, "70", "", 1, 140, "60.0"},     // 70 C = 158 F
      {false, false, 4, 2, "-50", "", 3, -40, "-40.0"},
      {false, false, 4, 2, "", "", 3, kDeflMissing, ""},   // cleared: missing
      {false, false, 3, 1, "2:30p", "", 0, 14.5, "2:30 PM"},
      {false, false, 3, 1, "1e308", kClockTimeMessage, 0, 12, "12:00 PM"},  // no time: the noon it held stays
      {true, false, 5, 4, "124.999", "", 28, 124.999, "124.999"},
      {true, false, 5, 4, "125", kDeflectionRangeMessage, 28, kDeflNone, ""},
      {true, false, 5, 4, "0", kDeflectionRangeMessage, 28, kDeflNone, ""},
      {true, true, 5, 4, "1.5", "", 28, 1.5 / 0.0254, "1.50"},
  };
  for (const Case& c : cases) {
    LayrixDocData d = Project();
    d.FWD_BELLS3 = 1;
    d.m_LWDInts[3] = 800;
    d.m_LWDValues[22 + 8] = -10;  // the aggregate base's saturation
    d.m_LWDValues[21 + 8] = 0.7;
    DeflSimData s = Opened(d, c.lwd ? DeflSimMode::Lwd : DeflSimMode::Fwd);
    s.si = c.si;
    ASSERT_TRUE(CanEditDeflSimCell(s, c.row, c.col)) << c.typed;
    std::string text = c.typed;
    EXPECT_EQ(EnterDeflSimCell(s, c.row, c.col, text), c.message) << c.typed;
    EXPECT_NEAR(s.testData[c.stored], c.value, 1e-9) << c.typed;
    EXPECT_EQ(text, c.shown) << c.typed;
  }
  // Every form of the test time, as typed or as a pasted cell reaches it:
  // read, or refused with the noon the cell held kept.
  for (const fixture::ClockTimeCase& c : fixture::kClockTimeCases) {
    SCOPED_TRACE(c.typed);
    LayrixDocData d = Project();
    d.FWD_BELLS3 = 1;
    DeflSimData s = Opened(d, DeflSimMode::Fwd);
    std::string text = c.typed;
    EXPECT_EQ(EnterDeflSimCell(s, 3, 1, text), c.shown ? "" : kClockTimeMessage);
    EXPECT_NEAR(s.testData[0], c.shown ? c.hour + c.minute / 60.0 : 12, 1e-12);
    EXPECT_EQ(text, c.shown ? c.shown : "12:00 PM");
  }
  // A number with a decimal comma, in an HMA temperature, a sensor offset or
  // an LWD deflection, is refused by the cell's name and the cell keeps its
  // value ("30,5" was 305).
  const struct {
    bool lwd;
    int row, col;
    std::string cell;
  } commas[] = {{false, 3, 2, LayerTypeName(true, LT::Hma) + ", temperature"},
                {false, 2, 4, "Sensor 2 offset"},
                {true, 5, 4, LayerTypeName(true, LT::AggregateBase) + ", field deflection"}};
  for (const auto& c : commas) {
    SCOPED_TRACE(c.cell);
    LayrixDocData d = Project();
    d.m_LWDInts[3] = 800;
    d.m_LWDValues[22 + 8] = -10;
    d.m_LWDValues[20 + 8] = 12;
    DeflSimData s = Opened(d, c.lwd ? DeflSimMode::Lwd : DeflSimMode::Fwd);
    const DeflSimData before = s;
    std::string text = "30,5";
    EXPECT_EQ(EnterDeflSimCell(s, c.row, c.col, text).rfind(c.cell + " \"30,5\" is not taken", 0), 0u);
    EXPECT_EQ(s.testData, before.testData);
    EXPECT_EQ(s.offsets, before.offsets);
    EXPECT_EQ(text, BuildDeflSimTable(s).At(c.row, c.col).text);
  }
  // Clearing an LWD deflection also puts the field factor back to 1.
  LayrixDocData d = Project();
  d.m_LWDValues[22 + 8] = 0;
  d.m_LWDValues[20 + 8] = 12;
  d.m_LWDValues[21 + 8] = 0.7;
  DeflSimData s = Opened(d, DeflSimMode::Lwd);
  std::string text;
  EnterDeflSimCell(s, 5, 5, text);
  EXPECT_EQ(s.testData[28], kDeflNone);
  EXPECT_EQ(s.testData[29], 1.0);
}

// A paste is refused whole by the first field with a decimal comma that
// lands on a cell taking a number; test times, cells that take nothing and
// fields past the table are not looked at.
TEST(DeflectionSimTable, APasteIsRefusedByItsFirstNumberWithADecimalComma) {
  const struct {
    bool lwd;
    int row, col;  // where the paste starts
    const char* text;
    std::string refusal;  // its start, or empty when the paste goes cell by cell
  } cases[] = {
      {false, 2, 4, "8,5\t12.5\t30,5\t40.5", "Nothing was pasted.\nSensor 2 offset \"8,5\" is not taken"},
      {false, 2, 4, "9\t13\t19\t25", ""},
      {false, 2, 4, "9\t13\n50,5\t60,5", ""},  // the second line lands on the HMA row's sensor cells
      {false, 2, 10, "61\t73\t80,5\t90,5", ""},   // past sensor 9 and past the table
      {false, 3, 1, "1,30p\t70,5", "Nothing was pasted.\n" + LayerTypeName(true, LT::Hma) + ", temperature \"70,5\""},
      {false, 3, 1, "1,30p\t70.5", ""},
      {true, 5, 4, "12,5", "Nothing was pasted.\n" + LayerTypeName(true, LT::AggregateBase) + ", field deflection"},
      {true, 5, 3, "12,5\t12.5", ""},  // a saturation not chosen takes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LayrixDocData d = Project();
    d.FWD_BELLS3 = 1;
    d.m_LWDValues[22 + 8] = -10;  // the aggregate base's saturation
    const DeflSimData s = Opened(d, c.lwd ? DeflSimMode::Lwd : DeflSimMode::Fwd);
    const std::string refusal = RefuseDeflSimPaste(s, c.text, c.row, c.col);
    if (c.refusal.empty()) EXPECT_EQ(refusal, "");
    else EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
  }
}

TEST(DeflectionSimTable, OkWaitsForEveryAsphaltTemperatureAndTime) {
  LayrixDocData d = Project();
  DeflSimData s = Opened(d, DeflSimMode::Fwd);
  EXPECT_TRUE(DeflSimOkAllowed(s));
  s.testData[3] = kDeflMissing;  // the old HMA's temperature
  EXPECT_FALSE(DeflSimOkAllowed(s));
  s.testData[3] = 70;
  s.testData[5] = kDeflMissing;  // a missing value on a layer that is no asphalt
  EXPECT_TRUE(DeflSimOkAllowed(s));
  s.testData[2] = kDeflMissing;  // the old HMA's test time counts with BELLS3 only
  EXPECT_TRUE(DeflSimOkAllowed(s));
  s.bells3 = true;
  EXPECT_FALSE(DeflSimOkAllowed(s));
}

TEST(DeflectionSimTable, SeasonAndBells3ChooseTheHmaTemperatures) {
  LayrixDocData d = Project();
  d.m_LWDValues[1] = 77;
  DeflSimData s = Opened(d, DeflSimMode::Fwd);
  SetBells3(s, true);
  SetSeason(s, 4);
  EXPECT_EQ(s.testData[1], 77);  // BELLS3 keeps the typed temperatures
  SetBells3(s, false);
  EXPECT_EQ(s.testData[1], 90);  // summer's pavement temperature
  EXPECT_EQ(s.testData[3], 90);
  SetSeason(s, 1);
  EXPECT_EQ(s.testData[1], 60);
}

TEST(DeflectionSimTable, FwdInputTable) {
  LayrixDocData d = Project();
  d.m_LWDInts[1] = 2;  // the test on the aggregate base
  d.m_LWDValues[0] = 10.5;
  DeflSimData s = Opened(d, DeflSimMode::Fwd);
  DeflSimTable t = BuildDeflSimTable(s);
  ASSERT_EQ(t.rows, 8);
  ASSERT_EQ(t.columns, 13);
  EXPECT_EQ(t.widths, (std::vector<int>{60, 60, 60, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36}));
  EXPECT_EQ(RowTexts(t, 0)[0], "Click on\nSurface\nMaterial");
  EXPECT_EQ(RowTexts(t, 0)[1], "Test\nTime\n(HMA)");
  EXPECT_EQ(RowTexts(t, 0)[2], "HMA\nTemp.\n(°F)");
  EXPECT_EQ(RowTexts(t, 0)[3], "FWD Deflections (mils) at top of Surface Material");
  EXPECT_EQ(RowTexts(t, 2), (std::vector<std::string>{"", "", "", "0", "8", "12", "18", "24", "36", "48", "60",
                                                      "72", ""}));
  // Asphalt rows: temperature in white; the test time only with BELLS3.
  EXPECT_EQ(RowTexts(t, 3)[0], "HMA");
  EXPECT_EQ(RowTexts(t, 3)[1], "");
  EXPECT_EQ(RowTexts(t, 3)[2], "72.0");
  EXPECT_EQ(t.At(3, 2).back, kDeflEditColor);
  EXPECT_EQ(t.At(5, 2).back, kDeflRowColor);
  EXPECT_EQ(t.At(5, 0).back, kDeflSurfaceColor);
  EXPECT_EQ(t.At(0, 5).back, kDeflHeadingColor);
  EXPECT_FALSE(CanEditDeflSimCell(s, 3, 1));

  s.bells3 = true;
  s.si = true;
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 0)[2], "I.R. Surface\nTemp. (°C)");
  EXPECT_EQ(RowTexts(t, 3)[1], "10:30 AM");
  EXPECT_EQ(RowTexts(t, 3)[2], "22.2");  // 72 F
  EXPECT_EQ(RowTexts(t, 2)[4], "203");   // 8 in.
  EXPECT_TRUE(CanEditDeflSimCell(s, 3, 1));

  // A click on a layer's name makes it the surface.
  EXPECT_TRUE(ClickDeflSimCell(s, 6, 0));
  EXPECT_EQ(s.surfaceLayer, 3);
  EXPECT_FALSE(ClickDeflSimCell(s, 6, 2));

  // At the Advanced level there is no temperature to give, and no BELLS3.
  d.StrucMode = 2;
  d.FWD_BELLS3 = 1;
  s = Opened(d, DeflSimMode::Fwd);
  EXPECT_FALSE(s.bells3);
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 3)[2], "");
  EXPECT_FALSE(CanEditDeflSimCell(s, 3, 2));
}

TEST(DeflectionSimTable, FwdResultsTableShowsTheBasinOfTheSurfaceLayer) {
  LayrixDocData d = Project();
  d.FWDOffset = {0, 12, 24};
  DeflSimData s = Opened(d, DeflSimMode::Fwd);
  s.showResults = true;
  s.results = {{1234.56, 71.24, 9.87, 7.5, 5.25},
               {450, 73, 12, 9, 6},
               {30, 0, 27.93, 20, 12},
               {12.346, 0, 40, 30, 20},
               {10, 0, 50, 40, 30}};
  s.surfaceLayer = 2;
  DeflSimTable t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 0)[1], "Layer\nModulus\n(ksi)");
  EXPECT_EQ(RowTexts(t, 0)[2], "HMA\nTemp.\n(°F)");
  EXPECT_EQ(RowTexts(t, 3), (std::vector<std::string>{"HMA", "1,235", "71.2", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(RowTexts(t, 5), (std::vector<std::string>{"AggBase", "30.00", "", "27.9", "20.0", "12.0", "", "", "", "",
                                                      "", "", ""}));
  EXPECT_EQ(RowTexts(t, 6)[1], "12.35");
  EXPECT_FALSE(CanEditDeflSimCell(s, 2, 4));
  EXPECT_FALSE(CanEditDeflSimCell(s, 3, 2));

  // Switched to SI: micrometres and MPa; the decimals are those of the
  // units the dialog opened in.
  s.si = true;
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 5)[1], "206.8");  // 30 ksi
  EXPECT_EQ(RowTexts(t, 5)[3], "709.4");  // 27.93 mils
  s.openedSI = true;
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 5)[3], "709");

  // Another basin: a click on the layer's name.
  ClickDeflSimCell(s, 3, 0);
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 5)[3], "");
  EXPECT_EQ(RowTexts(t, 3)[3], "251");
}

TEST(DeflectionSimTable, LwdSurfaceIsTheFirstUnboundLayer) {
  LayrixDocData d = Project();
  d.m_LWDInts[2] = 0;
  DeflSimData s = Opened(d, DeflSimMode::Lwd);
  EXPECT_EQ(s.surfaceLayer, 2);
  EXPECT_FALSE(ClickDeflSimCell(s, 4, 0));  // old HMA
  EXPECT_FALSE(ClickDeflSimCell(s, 4, 5));
  EXPECT_TRUE(ClickDeflSimCell(s, 6, 0));
  EXPECT_EQ(s.surfaceLayer, 3);
  EXPECT_FALSE(ClickDeflSimCell(s, 5, 7));  // above the surface
  EXPECT_TRUE(ClickDeflSimCell(s, 7, 7));
  EXPECT_EQ(s.testData[20 + 16 + 2], 20);
  EXPECT_TRUE(CanEditDeflSimCell(s, 7, 7));
  EXPECT_FALSE(CanEditDeflSimCell(s, 7, 6));
}

TEST(DeflectionSimTable, LwdInputAndResultsTables) {
  LayrixDocData d = Project();
  d.m_LWDInts[0] = 0;  // English units
  d.m_LWDInts[2] = 2;
  d.m_LWDInts[3] = 900;
  // The aggregate base: 12 mils measured at -10 %, factor 0.85, 30 ksi; the
  // engineered soil at +20 %.
  const double base[4] = {12, 0.85, -10, 30}, soil[4] = {-99, 1, 20, 10}, bottom[4] = {-99, 1, -99, 8};
  for (int v = 0; v < 4; ++v) d.m_LWDValues[28 + v] = base[v], d.m_LWDValues[32 + v] = soil[v],
                               d.m_LWDValues[36 + v] = bottom[v];
  DeflSimData s = Opened(d, DeflSimMode::Lwd);
  DeflSimTable t = BuildDeflSimTable(s);
  ASSERT_EQ(t.columns, 8);
  EXPECT_EQ(t.widths, (std::vector<int>{60, 60, 60, 72, 72, 72, 72, 72}));
  EXPECT_EQ(RowTexts(t, 0)[1], "Field Modulus (ksi)");
  EXPECT_EQ(RowTexts(t, 0)[2], "Field Resistance Factor");
  EXPECT_EQ(RowTexts(t, 0)[3], "For Each Layer, Click On Approximate Degree of Saturation.");
  EXPECT_EQ(RowTexts(t, 1)[3], "Enter Field Deflection (mils). Leave Blank if Unknown.");
  EXPECT_EQ(RowTexts(t, 2),
            (std::vector<std::string>{"", "", "", "Opt.-20%", "Opt.-10%", "Optimum", "Opt.+10%", "Opt.+20%"}));
  EXPECT_EQ(RowTexts(t, 3), std::vector<std::string>(8));  // asphalt: empty
  EXPECT_EQ(RowTexts(t, 5), (std::vector<std::string>{"AggBase", "", "", "", "12", "", "", ""}));
  EXPECT_EQ(t.At(5, 4).back, kDeflSaturationColor);
  EXPECT_EQ(t.At(5, 0).back, kDeflSurfaceColor);
  EXPECT_EQ(t.At(6, 7).back, kDeflSaturationColor);
  EXPECT_EQ(RowTexts(t, 6)[7], "");

  s.showResults = true;
  s.results.assign(5, std::vector<double>(8, 0.0));
  // The field moduli are the run's: a back-calculated layer's record holds
  // the modulus found (30 ksi), its factor 0.85 is not applied again.
  s.results[2] = {30, 30.0 * 0.9, 14.44, 13.33, 12.2, 11.1, 10.05, 0};
  s.results[3][1] = 4.5918;
  s.results[4][1] = -99;  // a failed back-calculation
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 0)[0], "Surface\nMaterial");
  EXPECT_EQ(RowTexts(t, 0)[3], "LWD Deflection (mils) at top of Surface Material");
  EXPECT_EQ(RowTexts(t, 1)[3], "Degree of Saturation");
  EXPECT_EQ(RowTexts(t, 5),
            (std::vector<std::string>{"AggBase", "27.00", "0.85", "14.4", "13.3", "12.2", "11.1", "10.1"}));
  EXPECT_EQ(RowTexts(t, 6), (std::vector<std::string>{"EngSoil", "4.592", "1.00", "", "", "", "", "X"}));
  EXPECT_EQ(RowTexts(t, 7)[1], "");
  EXPECT_EQ(RowTexts(t, 3), std::vector<std::string>(8));  // asphalt: empty
  EXPECT_EQ(t.At(6, 7).back, kDeflSaturationColor);
  EXPECT_FALSE(CanEditDeflSimCell(s, 5, 4));
  s.si = true;
  t = BuildDeflSimTable(s);
  EXPECT_EQ(RowTexts(t, 5)[3], "0.37");  // 14.44 mils in mm
}

TEST(DeflectionSimTable, BatchInputOffersPlateLoadAndSensorsOnly) {
  LayrixDocData d = Project();
  d.FWD_BELLS3 = 1;
  DeflSimData s = Opened(d, DeflSimMode::FwdBatch);
  EXPECT_FALSE(s.bells3);
  const DeflSimTable t = BuildDeflSimTable(s);
  EXPECT_EQ(t.At(0, 3).text, "Enter FWD information for batch simulation.");
  EXPECT_EQ(t.At(0, 1).text, "");
  EXPECT_EQ(RowTexts(t, 2)[4], "8");
  for (int row = 3; row < t.rows; ++row) EXPECT_EQ(RowTexts(t, row), std::vector<std::string>(13)) << row;
  EXPECT_TRUE(CanEditDeflSimCell(s, 2, 4));
  EXPECT_FALSE(CanEditDeflSimCell(s, 3, 2));
  EXPECT_FALSE(ClickDeflSimCell(s, 5, 0));
}

TEST(DeflectionSimTable, RestoreDefaultsSetsTheDevicesStandardTest) {
  DeflSimData s = Opened(Project(), DeflSimMode::Fwd);
  s.offsets = {0, 10};
  s.plateData[kDeflFwdPlate] = 5;
  s.testData[kDeflFwdLoad] = 4;
  s.bells3 = true;
  s.testData[1] = 100;
  RestoreDeflSimDefaults(s);
  EXPECT_EQ(s.offsets, (std::vector<double>{0, 8, 12, 18, 24, 36, 48, 60, 72}));
  EXPECT_EQ(PlateDiameterText(s), "12.0");
  EXPECT_EQ(AppliedLoadText(s), "9.00");
  EXPECT_FALSE(s.bells3);
  EXPECT_EQ(s.testData[1], 50);  // fall
  DeflSimData l = Opened(Project(), DeflSimMode::Lwd);
  l.si = false;
  RestoreDeflSimDefaults(l);
  EXPECT_EQ(PlateDiameterText(l), "7.87");
  EXPECT_EQ(l.testData[kDeflLwdLoad], 1.4163);
}

TEST(DeflectionSimTable, UnchangedCopiesLeaveTheProjectAsItWas) {
  for (DeflSimMode mode : {DeflSimMode::Fwd, DeflSimMode::Lwd, DeflSimMode::FwdBatch}) {
    LayrixDocData d = Project();
    d.m_LWDInts[3] = 750;
    const LayrixDocData before = d;
    const DeflSimData s = PrepareDeflSim(d, mode);
    StoreDeflSimInputs(d, s, mode);
    StoreDeflSimUnits(d, s, mode);
    EXPECT_TRUE(d == before) << static_cast<int>(mode);
  }
  // The LWD keeps its own unit choice and study layer; the FWD's sensors
  // and season stay.
  LayrixDocData d = Project();
  d.m_ExtraInt22 = 3;
  DeflSimData s = Opened(d, DeflSimMode::Lwd);
  s.si = true;
  s.offsets = {0};
  s.surfaceLayer = 3;
  s.lwdFactor = 0.6;
  StoreDeflSimInputs(d, s, DeflSimMode::Lwd);
  EXPECT_EQ(d.m_LWDInts[0], 1);
  EXPECT_EQ(d.FWDSIM_SI, 0);
  EXPECT_EQ(d.m_LWDInts[2], 3);
  EXPECT_EQ(d.m_LWDInts[3], 600);
  EXPECT_EQ(d.FWDOffset.GetSize(), 9);
  EXPECT_EQ(d.m_ExtraInt22, 3);
}

TEST(DeflectionSimTable, LwdBackCalculationRecoversAKnownModulus) {
  // Five layers of 30,000 psi, nu 0.35, at the Advanced level. The field
  // deflection is what the engine gives with the top aggregate base at
  // 20,000 psi; the back-calculation finds that modulus (it stops within
  // 0.1 mil of the measured deflection: within about 0.4 ksi here).
  LayrixDocData d = fixture::UniformFiveLayers();
  d.m_LWDInts[2] = 0;
  d.m_LWDInts[3] = 1000;

  LayrixDocData field = d;
  for (int season = 0; season < 5; ++season) field.m_LevelProps[2][0][season][0] = 20000;
  DeflectionRun run;
  DeflectionTest t;
  t.seasonOrSaturation = -3;
  t.load = 1.4163, t.plateRadius = 3.937;
  double measured[3];
  SimulateDeflectionTest(field, run, t, measured, LayeredElasticDeflections());
  ASSERT_GT(measured[2], 5.0);

  DeflSimData s = PrepareDeflSim(d, DeflSimMode::Lwd);
  OpenDeflSim(s);
  s.Record(0, 0) = measured[2];
  s.Record(0, 2) = 0;
  const DeflSimRun result = StoreAndSimulate(d, s, DeflSimMode::Lwd, LayeredElasticDeflections());
  EXPECT_FALSE(result.modulusOutOfRange);
  EXPECT_NEAR(d.m_LWDValues[23], 20.0, 0.4);  // ksi
  EXPECT_NEAR(d.m_LWDValues[21], 0.67, 0.015);
  ASSERT_EQ(result.rows.size(), 5u);
  // The saturation study on the base: wetter is softer.
  EXPECT_GT(result.rows[0][6], result.rows[0][4]);
  EXPECT_GT(result.rows[0][4], result.rows[0][2]);
}

}  // namespace
