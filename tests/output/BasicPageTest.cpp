// The Basic output page without its window: the axle list, the weeks of a
// season, the table's captions and rows, the controls shown, the file names
// proposed, the plan view's grid with the load positions of each axle, the
// output-point selector, and the overlay's serviceability age.
#include <gtest/gtest.h>

#include <cmath>

#include "output/BasicPage.h"
#include "reports/ExportFiles.h"
#include "output/LoadPositionGrid.h"
#include "output/ToolLaunchers.h"

namespace {

TEST(BasicPage, AxleListNamesEachAxleWithItsLoad) {
  AxleComboInputs in;
  EXPECT_EQ(AxleComboEntries(in), std::vector<std::string>{"ESAL 18 kips"});
  in.si = true;
  EXPECT_EQ(AxleComboEntries(in), std::vector<std::string>{"ESAL 80 kN"});
  // The custom axle of ESAL traffic: its type and weight (lb) to 3 digits.
  in = {};
  in.customAxle = true;
  in.customAxleType = PlanAxle::DualTandem;
  in.customAxleWeight = 36000;
  EXPECT_EQ(AxleComboEntries(in), std::vector<std::string>{"Dual Tandem 36 kips"});
  in.si = true;  // 36 kips = 160.1 kN
  EXPECT_EQ(AxleComboEntries(in), std::vector<std::string>{"Dual Tandem 160 kN"});
  // A load list: entry 0 is the reference axle, then each axle by its load
  // level (2 kips a level).
  in = {};
  in.axleTypes = {0, PlanAxle::SingleTire, PlanAxle::DualTridem};
  in.axleLevels = {9, 6, 30};
  EXPECT_EQ(AxleComboEntries(in), (std::vector<std::string>{"ESAL 18 kips", "Single Tire 12 kips", "Dual Tridem 60 kips"}));
  in.si = true;  // 60 kips = 266.9 kN
  EXPECT_EQ(AxleComboEntries(in)[2], "Dual Tridem 267 kN");
}

TEST(BasicPage, WeekOfASeasonStaysInTheSeason) {
  struct Case {
    int length, typed, week;
    bool up;
  } cases[] = {{13, 0, 1, true},   {13, -4, 1, true}, {13, 5, 5, true},
               {13, 13, 13, false}, {13, 40, 13, false},
               {0, 3, 1, false}};  // a season without weeks keeps week 1
  for (const Case& c : cases) {
    const SeasonWeekChoice w = ChooseSeasonWeek(c.length, c.typed);
    EXPECT_EQ(w.week, c.week) << c.length << " " << c.typed;
    EXPECT_EQ(w.canStepUp, c.up) << c.length << " " << c.typed;
  }
}

TEST(BasicPage, TableCaptionByPlotKind) {
  const std::string base = "Vertical Strain at 12 in., Base Compression";
  EXPECT_EQ(BasicTableCaption(0, base, false), "Percent of Total Damage");
  EXPECT_EQ(BasicTableCaption(1, base, false), "Maximum Strain (microstrains)");
  EXPECT_EQ(BasicTableCaption(2, base, false), "Allowed Repetitions (millions)");
  EXPECT_EQ(BasicTableCaption(3, base, false), "Note:  Negative values indicate tension.");
  EXPECT_EQ(BasicTableCaption(4, base, false), "Vertical Strain at 12 in., Base Compression, mils");
}

// The fatigue row is the lift of the chosen model in the whole list, the
// five built-in models then the user's: here the user's second model takes
// its damage from the upper lift, every other model from the lower one.
TEST(BasicPage, FatigueRowIsTheChosenModelsLift) {
  const std::vector<int> liftOfModel = {1, 1, 1, 1, 1, 1, 0};
  struct Case {
    int fatSel, row;
  } cases[] = {{0, 1}, {5, 1}, {6, 0},
               {9, 0},    // a choice past the list is held to its last model
               {-1, 1}};  // and one before it to the first
  for (const Case& c : cases) EXPECT_EQ(FatigueRowOf(liftOfModel, c.fatSel), c.row) << "model " << c.fatSel;
  EXPECT_EQ(FatigueRowOf({}, 3), 0) << "no models yet";
}

TEST(BasicPage, RowsAndControlsShown) {
  BasicControlInputs in;
  in.research = true;
  in.hmaRows = 3;
  in.fatigueRow = 1;  // a two-lift asphalt layer: the lower lift
  in.rutRow = 3;
  auto rows = [&] {
    std::string shown;
    for (int r = 0; r < 4; ++r) shown += BasicRowShown(in, r) ? '1' : '0';
    return shown;
  };
  in.plotKind = BasicPlotKind::SeasonalDamage;
  EXPECT_EQ(rows(), "0101");
  in.plotKind = BasicPlotKind::AllowedRepetitions;  // and the rows above the fatigue row
  EXPECT_EQ(rows(), "1101");
  in.plotKind = BasicPlotKind::MaximumStrain;
  EXPECT_EQ(rows(), "1111");
  in.plotKind = BasicPlotKind::SeasonalDamage;
  in.overlay = true;  // rutting of an overlay only when checked
  EXPECT_EQ(rows(), "0100");
  in.overlayRutCheck = true;
  EXPECT_EQ(rows(), "0101");
  in.hmaRows = 2;
  EXPECT_EQ(rows(), "0100");

  // Standard mode: the fatigue row and the rutting rows, no plot choice.
  in = {};
  in.hmaRows = 3, in.fatigueRow = 0, in.rutRow = 2;
  in.plotKind = BasicPlotKind::MaximumStrain;
  BasicControls c = BasicControlsFor(in);
  EXPECT_FALSE(c.researchControls);
  EXPECT_FALSE(c.weeklyOutput);
  EXPECT_TRUE(c.cellShown[0][0]);
  EXPECT_FALSE(c.cellShown[1][0]);
  EXPECT_TRUE(c.cellShown[2][4]);
  EXPECT_TRUE(c.cellShown[3][4]);

  // Weeks: shown with weekly output beyond the damage table; "<" from week 2.
  in.research = true;
  in.weeklyOutput = true;
  in.week[1] = 2;
  in.canStepUp[2] = false;
  in.seasonShown[4] = false;
  c = BasicControlsFor(in);
  EXPECT_TRUE(c.weeklyOutput);
  EXPECT_TRUE(c.weekControls);
  EXPECT_FALSE(c.weekDown[0]);
  EXPECT_TRUE(c.weekDown[1]);
  EXPECT_FALSE(c.weekUp[2]);
  EXPECT_FALSE(c.cellShown[0][4]) << "a season the project does not analyse";
  in.userClimate = true;
  EXPECT_FALSE(BasicControlsFor(in).weeklyOutput);
  in.plotKind = BasicPlotKind::SeasonalDamage;
  EXPECT_FALSE(BasicControlsFor(in).weekControls);

  // Responses: the location controls, the depth percentages of the rows
  // above the last layer when chosen, the axle list with a load spectrum.
  in.plotKind = BasicPlotKind::Responses;
  in.outputZPct = true;
  in.axleAvailable = true;
  c = BasicControlsFor(in);
  EXPECT_TRUE(c.responseControls && c.depthPercent && c.axleComboEnabled);
  EXPECT_TRUE(c.depthShown[2]);
  EXPECT_FALSE(c.depthShown[3]);
  EXPECT_FALSE(c.psr || c.springLoadLimit || c.rValueDesign);
  in.overlay = true;
  in.rValueAvailable = true;
  c = BasicControlsFor(in);
  EXPECT_TRUE(c.psr && c.springLoadLimit && c.rValueDesign);
}

TEST(BasicPage, ProposedFileNames) {
  EXPECT_EQ(BasicExportName("C:\\roads\\hwy12.lrv", OutputChoice::DesignSummary, 0, 0, ".txt"),
            "C:\\roads\\hwy12Summary.txt");
  EXPECT_EQ(BasicExportName("C:\\roads\\hwy12.lrv", OutputChoice::DamageDetails, 0, 0, ".csv"), "C:\\roads\\hwy12.csv");
  EXPECT_EQ(BasicExportName("C:\\roads\\hwy12.lrv", OutputChoice::SelectedAxle, 3, 1, ".xls"),
            "C:\\roads\\hwy12_Ax3_Loc2.xls");
  EXPECT_EQ(BasicExportName("/home/ann/hwy12", OutputChoice::DesignSummary, 0, 0, ".txt"), "/home/ann/hwy12Summary.txt");
  EXPECT_EQ(BasicExportName("/home/ann/v1.2/hwy12.lrv", OutputChoice::DesignSummary, 0, 0, ".txt"),
            "/home/ann/v1Summary.txt");  // the first '.' ends the name, also in a folder
  EXPECT_EQ(BasicExportName("", OutputChoice::DamageDetails, 0, 0, ".txt"), ".txt");

  // After an export the report path keeps no extension; only a real one goes.
  EXPECT_EQ(WithoutFileExtension("/home/ann/hwy12Summary.txt"), "/home/ann/hwy12Summary");
  EXPECT_EQ(WithoutFileExtension("/home/ann/v1.2/report"), "/home/ann/v1.2/report");
  EXPECT_EQ(WithoutFileExtension("a.b"), "a");
  EXPECT_EQ(WithoutFileExtension("abc"), "abc");
  EXPECT_EQ(WithoutFileExtension(""), "");

  EXPECT_EQ(OutputWasSavedText("a.txt"), "Output was saved as \"a.txt\"");
  EXPECT_EQ(OutputWasSavedText("a.txt", true), "Output was saved as\n\"a.txt\"");
  EXPECT_EQ(OutputNotSavedText("a.txt"), "Output could not be saved as \"a.txt\"");
  EXPECT_EQ(OutputWillBeSavedText("a.txt"), "Output will be saved as \"a.txt\"");
  EXPECT_EQ(ExportKindOfExtension("csv"), ExportKind::Comma);
  EXPECT_EQ(ExportKindOfExtension(""), ExportKind::Excel);
  EXPECT_EQ(ReportFileTypeOf(ExportKind::Excel).exportFormat, 1);
}

// The base-compression rows: the layer under the asphalt, and the layer 12
// in. below its top (a base of exactly 12 in. holds it; the last layer holds
// any depth; the table has four rows).
TEST(BasicPage, BaseCompressionRowsFollowTheLayerUnderTheAsphalt) {
  struct Case {
    const char* name;
    int lastAsphalt, lastLayer;
    double h[4];
    int base, depth12;
  } const cases[] = {
      {"12 in. base", 0, 3, {5, 12, 6, 0}, 1, 1},
      {"8 in. base on 6 in. subbase", 0, 3, {5, 8, 6, 0}, 1, 2},
      {"4 + 4 + 3 in.: the fifth layer in the last row", 0, 4, {5, 4, 4, 3}, 1, 3},
      {"thin base on the subgrade", 0, 2, {5, 6, 0, 0}, 1, 2},
      {"two asphalt layers", 1, 3, {2, 3, 10, 0}, 2, 3},
      {"asphalt to the bottom row", 2, 4, {2, 3, 4, 5}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseCompressionRows rows = BaseCompressionRowsOf(c.lastAsphalt, c.lastLayer, c.h);
    EXPECT_EQ(rows.base, c.base);
    EXPECT_EQ(rows.depth12, c.depth12);
  }
}

// A frame of 80 x 130 pixels at (300, 20): margin 16; columns 316, 358 (6
// pixels in from the margin) and their mean 337; rows 44 (8 below the
// margin), 134, their mean 89 and the means 66.5 and 111.5 rounded up.
TEST(LoadPositionGrid, LayoutFromTheFrame) {
  const LoadGrid g = LayOutLoadGrid({300, 20, 380, 150});
  EXPECT_EQ(g.margin, 16);
  EXPECT_EQ(std::vector<int>(g.x, g.x + 3), (std::vector<int>{316, 337, 358}));
  EXPECT_EQ(std::vector<int>(g.y, g.y + 5), (std::vector<int>{44, 67, 89, 112, 134}));
}

TEST(LoadPositionGrid, KindsOfLoadPositionsByAxle) {
  // The codes 0..14 of each axle type: '.' cannot be loaded, digits the kind.
  struct Case {
    int type;
    const char* kinds;
  } cases[] = {
      {PlanAxle::DualTire, "......010......"},   {PlanAxle::Esal, "......010......"},
      {PlanAxle::DualTandem, "......010232010"}, {PlanAxle::DualTridem, "454232010232454"},
      {PlanAxle::Steer, "......0........"},      {PlanAxle::SingleTire, "......0........"},
      {PlanAxle::SingleTandem, "......0..2..0.."}, {PlanAxle::SingleTridem, "4..2..0..2..4.."},
      {PlanAxle::UserDefined, "4..2..0..2..4.."},
  };
  for (const Case& c : cases) {
    std::string kinds;
    for (int code = 0; code < 15; ++code) {
      const int k = LoadPositionKind(c.type, code);
      kinds += k < 0 ? '.' : static_cast<char>('0' + k);
    }
    EXPECT_EQ(kinds, c.kinds) << c.type;
  }
}

TEST(LoadPositionGrid, PointsSnapToTheGridBelowAndLeft) {
  const LoadGrid g = LayOutLoadGrid({300, 20, 380, 150});
  // The snapping rectangle runs from (316, 44) to (342, 118): 26 x 74.
  struct Case {
    int x, y, axle;
    int code, kind, gx, gy;
  } cases[] = {
      {316, 89, PlanAxle::DualTire, 6, 0, 316, 89},
      {330, 90, PlanAxle::DualTire, 7, 1, 337, 89},    // column (14 x 2) / 26 = 1, row (46 x 4) / 74 = 2
      {379, 140, PlanAxle::DualTandem, 14, 0, 358, 134},  // beyond the grid: last column and row
      {250, 10, PlanAxle::DualTridem, 0, 4, 316, 44},   // before it: first column and row
      {340, 40, PlanAxle::DualTire, 1, -1, 337, 44},    // snapped, but the axle cannot be loaded there
  };
  for (const Case& c : cases) {
    platform::Point p{c.x, c.y};
    int code = -1;
    EXPECT_EQ(ClassifyLoadPoint(g, c.axle, p, code), c.kind) << c.x << "," << c.y;
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(p, (platform::Point{c.gx, c.gy}));
  }
  // A frame too small for a grid snaps nothing (and divides by nothing).
  const LoadGrid tiny = LayOutLoadGrid({10, 10, 14, 12});
  platform::Point p{11, 11};
  int code = 99;
  EXPECT_EQ(ClassifyLoadPoint(tiny, PlanAxle::DualTire, p, code), -1);
  EXPECT_EQ(code, 99);
  EXPECT_EQ(p, (platform::Point{11, 11}));
}

TEST(LoadPositionGrid, SensitiveAreasAndWheels) {
  const platform::Rect frame{300, 20, 380, 150};  // cells 26 x 26
  EXPECT_EQ(LoadPointArea(frame, PlanAxle::DualTire), (platform::Rect{300, 72, 380, 98}));
  EXPECT_EQ(LoadPointArea(frame, PlanAxle::DualTridem), (platform::Rect{300, 20, 380, 150}));
  EXPECT_EQ(LoadPointArea(frame, PlanAxle::SingleTandem), (platform::Rect{300, 72, 326, 150}));
  EXPECT_TRUE(LoadPointArea(frame, PlanAxle::Steer).IsEmpty());
  EXPECT_EQ(WheelGridPoints(PlanAxle::Steer).size(), 1u);
  EXPECT_EQ(WheelGridPoints(PlanAxle::Esal).size(), 2u);
  EXPECT_EQ(WheelGridPoints(PlanAxle::DualTridem).size(), 6u);
  EXPECT_EQ(WheelGridPoints(PlanAxle::SingleTridem).size(), 3u);
}

TEST(OutputPointSelector, ClicksCycleTheRowsChoices) {
  LayrixDocData d;  // row 0: strain (kind 2), direction y, location bottom
  ASSERT_EQ(d.nResponse[0], ResponseKind::Strain);
  ASSERT_EQ(OutputPointDigit(d.nLocation[0], ResponseKind::Strain), 2);
  ASSERT_EQ(OutputPointDigit(d.nDirection[0], ResponseKind::Strain), 1);
  int step = 1;
  // Location: bottom, middle, top, middle, bottom, middle.
  std::string walk;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(ClickOutputPoint(d, 0, SelectorColumn::Location, 3, step));
    walk += static_cast<char>('0' + OutputPointDigit(d.nLocation[0], ResponseKind::Strain));
  }
  EXPECT_EQ(walk, "10121");
  // The other kinds keep their own locations.
  EXPECT_EQ(OutputPointDigit(d.nLocation[0], ResponseKind::NormalStress), 2);

  // The last layer's row always takes the top.
  d.nLocation[3] = 18;  // digit 2 of kind 2
  EXPECT_TRUE(ClickOutputPoint(d, 3, SelectorColumn::Location, 3, step));
  EXPECT_EQ(d.nLocation[3], 0);
  EXPECT_FALSE(ClickOutputPoint(d, 3, SelectorColumn::Location, 3, step));

  // Direction of the row's kind, and round.
  ClickOutputPoint(d, 0, SelectorColumn::Direction, 3, step);
  EXPECT_EQ(OutputPointDigit(d.nDirection[0], ResponseKind::Strain), 2);
  ClickOutputPoint(d, 0, SelectorColumn::Direction, 3, step);
  EXPECT_EQ(OutputPointDigit(d.nDirection[0], ResponseKind::Strain), 0);
  EXPECT_STREQ(DirectionLabel(ResponseKind::Strain, 0), "x");
  EXPECT_STREQ(DirectionLabel(ResponseKind::ShearStress, 2), "yz");

  // Units: not on a strain row; elsewhere the whole project switches.
  EXPECT_FALSE(ClickOutputPoint(d, 0, SelectorColumn::Units, 3, step));
  EXPECT_EQ(d.SIUnits, 0);
  EXPECT_TRUE(ClickOutputPoint(d, 0, SelectorColumn::Response, 3, step));
  EXPECT_EQ(d.nResponse[0], ResponseKind::Deflection);
  EXPECT_TRUE(ClickOutputPoint(d, 0, SelectorColumn::Units2, 3, step));
  EXPECT_EQ(d.SIUnits, 1);
  d.nResponse[0] = ResponseKind::PrincipalStress;
  ClickOutputPoint(d, 0, SelectorColumn::Response, 3, step);
  EXPECT_EQ(d.nResponse[0], ResponseKind::NormalStress);

  // Rows below the structure take no clicks.
  EXPECT_FALSE(ClickOutputPoint(d, 2, SelectorColumn::Response, 1, step));
}

TEST(OverlayServiceability, AgeSpinStaysWithinOneToTwentyYears) {
  EXPECT_EQ(StepPsrAge(5, 1), 6);
  EXPECT_EQ(StepPsrAge(5, -1), 4);
  EXPECT_EQ(StepPsrAge(1, -1), 1);
  EXPECT_EQ(StepPsrAge(20, 1), 20);
  EXPECT_EQ(StepPsrAge(35, -1), 20);
}

TEST(OverlayServiceability, PsrAtTheAgeFromTheDesignAndNoDivisionByAZeroDesignPeriod) {
  LayrixDocData d;
  d.m_ExtraInt13 = 10;                       // age
  d.m_SetupValue3 = 3;                       // HMA thickness, in.
  d.m_LevelProps[0][4][0][d.m_EvalLayer] = 10000;  // 10 ksi
  d.ESAL = 365 * 100 * 20;                   // 100 a day over 20 years
  const OverlayPsrInputs in = OverlayPsrInputsOfDesign(d);
  EXPECT_EQ(in.soilModulusKsi, 10);
  EXPECT_NEAR(in.dailyEsal, 100, 1e-9);
  const std::optional<double> psr = OverlayPsrAtAge(d);
  ASSERT_TRUE(psr.has_value());
  EXPECT_EQ(*psr, *ComputeOverlayPsr(in).psr);
  d.m_EsalDesignLife = 0;
  EXPECT_TRUE(std::isfinite(OverlayPsrInputsOfDesign(d).dailyEsal));
}

}  // namespace
