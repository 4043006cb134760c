// Which units a designer looks at moves no input of the runs. Each case is
// one designer's step taken in the program on a design whose output was
// shown, once with English units shown and once with SI: the ESAL traffic
// finished again, the climate's pavement temperature equation looked at and
// closed with OK, the FWD data's units switched there and back. What the
// runs read afterwards (the design load's contact radius, the seasonal air
// temperatures, the FWD data's air temperatures) and the damage the output
// computes are the same to the bit in both units, and as the case expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>
#include <string>

#include "app/EsalAxle.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "tools/FwdTable.h"
#include "tools/ui/FWDDataDialog.h"

namespace {

// What the runs read that a view shows in the project's units, and the
// damages the output computed from them.
struct RunInputs {
  double radius = 0;
  std::array<double, 5> air{};
  std::array<double, 2> fwdAir{};  // the FWD data's previous-day low and high
  double fatigue = 0, rutting = 0;
  bool operator==(const RunInputs&) const = default;
};

void PrintTo(const RunInputs& r, std::ostream* os) {
  *os << std::setprecision(17) << "radius " << r.radius << ", air";
  for (double t : r.air) *os << " " << t;
  *os << ", FWD air " << r.fwdAir[0] << " " << r.fwdAir[1] << ", damages " << r.fatigue << " " << r.rutting;
}

// The first design with its ESAL traffic finished (the standard axle) in
// research mode, where the views offer the units, the custom axles and the
// temperatures; the structure is the designer's own; the FWD data keeps
// BELLS3 air temperatures of 45.3 and 70.3 F.
LayrixDocData Design() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.UserStruc() = 1;
  d.ResearchMode = 1;
  d.FWD_BELLS3 = 1;
  d.m_ExtraValueList8[kFwdLowAirTemp] = 45.3;
  d.m_ExtraValueList8[kFwdHighAirTemp] = 70.3;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  return d;
}

// A custom Dual Tandem of `kips` at 100 psi, finished.
LayrixDocData DualTandem(double kips) {
  LayrixDocData d = Design();
  d.m_EsalLoadMode = 1;
  d.AxleSelection = kDualTandem;
  d.m_AxleWt = kips * 1000;
  CompleteEsalTraffic(d);
  return d;
}

// Seasonal air temperatures with decimals, which the Details page shows in
// whole degrees.
LayrixDocData DecimalTemperatures() {
  LayrixDocData d = Design();
  const double air[5] = {42.4, 14.6, 34.5, 53.2, 70.3};
  std::copy_n(air, 5, d.userAirT);
  return d;
}

// The design at the Intermediate structure level, which opening the FWD
// data sets.
LayrixDocData IntermediateDesign() {
  LayrixDocData d = Design();
  d.StrucMode = 1;
  return d;
}

class UnitsShownTest : public OutputViewTest {
 public:
  // ---- the designer's steps, from the control panel back to it

  // The traffic view opened and "Finished Traffic".
  void FinishTraffic(bool) {
    Press(dlg::ControlPanel::kTrafficButton);
    auto* traffic = dynamic_cast<CESALView*>(Active());
    ASSERT_NE(traffic, nullptr);
    UiDriver(*traffic).Click(dlg::EsalTraffic::kFinishedTraffic);
  }
  // The Details page's "View Pavement Temperature Equation", OK with nothing
  // changed in it, then "Finished Climate".
  void LookAtTheTemperatureEquation(bool si) { TemperatureEquationOk(si, false); }
  // The same after Summer's air temperature was typed: 77 F, or 25 C.
  void TypeSummerAirThenLook(bool si) { TemperatureEquationOk(si, true); }
  // The FWD data opened in its units, switched to the others and back, OK.
  void SwitchFwdUnitsBackAndForth(bool si) {
    using Ids = dlg::FwdData;
    platform::ScopedModalHook hook([si](QDialog& d) {
      UiDriver dialog(dynamic_cast<CFWDDataDialog&>(d));
      EXPECT_EQ(dialog.Text(Ids::kLowTemp), si ? "7.4" : "45.3");
      dialog.Click(si ? Ids::kEnglish : Ids::kSI);
      EXPECT_EQ(dialog.Text(Ids::kHighTemp), si ? "70.3" : "21.3");
      dialog.Click(si ? Ids::kSI : Ids::kEnglish);
      dialog.Click(cmd::kOk);
    });
    EXPECT_TRUE(OpenFWDData(*doc));
  }

 protected:
  void TemperatureEquationOk(bool si, bool typeSummer) {
    Press(dlg::ControlPanel::kClimateButton);
    auto* climate = dynamic_cast<CEnvirView*>(Active());
    ASSERT_NE(climate, nullptr);
    ASSERT_TRUE(climate->Sheet().SetActivePage(1));
    UiDriver page(climate->Sheet().m_Page2);
    if (typeSummer) page.Type(dlg::ClimateDetails::kSummerAir, si ? "25" : "77");
    bool shown = false;
    {
      platform::ScopedModalHook ok([&](QDialog& d) {
        shown = true;
        UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(cmd::kOk);
      });
      page.Click(dlg::ClimateDetails::kTemperatureEquation);
    }
    EXPECT_TRUE(shown) << "the equation's dialog opened";
    UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
  }
  RunInputs Read() const {
    RunInputs r;
    r.radius = doc->m_TrafficValueList2[0];
    std::copy_n(doc->userAirT, 5, r.air.begin());
    r.fwdAir = {doc->m_ExtraValueList8[kFwdLowAirTemp], doc->m_ExtraValueList8[kFwdHighAirTemp]};
    r.fatigue = view->Work().m_dFatigueDamageResult.at(0);
    r.rutting = view->Work().m_dRutDamageResult.at(0);
    return r;
  }
};

struct UnitsCase {
  const char* name;
  LayrixDocData (*design)();
  void (UnitsShownTest::*step)(bool si);
  double radius;          // the design load's contact radius afterwards
  int typedSeason = -1;   // the season whose air temperature the step types (77 F)
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

// The contact radii of the English wheel weights: 18 kips on 4 tires at
// 80 psi (4.5 kips), 34 and 25 kips on 8 tires at 100 psi (4.25 and 3.13).
constexpr double kStandardRadius = 4.231421876331917;
constexpr double kTandem34Radius = 3.6780660898146857;
constexpr double kTandem25Radius = 3.156437776394735;

class UnitsShownCases : public UnitsShownTest, public testing::WithParamInterface<UnitsCase> {};

TEST_P(UnitsShownCases, NoRunInputMovesWithTheUnitsShown) {
  const UnitsCase& c = GetParam();
  RunInputs after[2];
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "in SI" : "in English units");
    LayrixDocData d = c.design();
    d.SIUnits = si;         // the project's units
    d.m_ExtraInt15 = si;    // the FWD data's own
    OpenOutput(d);
    const RunInputs before = Read();
    UiDriver(*view).Click(Ids::kGoBack);
    UiDriver::Flush();

    (this->*c.step)(si);
    UiDriver::Flush();
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
    after[si] = Read();

    // The inputs as the step leaves them; the damage is kept unless one
    // of them changed.
    RunInputs expected = before;
    expected.radius = c.radius;
    if (c.typedSeason >= 0) expected.air[c.typedSeason] = 77;
    if (!(expected == before)) {
      expected.fatigue = after[si].fatigue;
      expected.rutting = after[si].rutting;
    }
    EXPECT_EQ(after[si], expected);
    app.reset();
    UiDriver::Flush();
  }
  EXPECT_EQ(after[false], after[true]) << "the same in both units";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UnitsShownCases,
    testing::Values(
        // "Finished Traffic" writes the radius the design already has.
        UnitsCase{"StandardAxleFinished", Design, &UnitsShownTest::FinishTraffic, kStandardRadius},
        UnitsCase{"DualTandemOf34KipsFinished", [] { return DualTandem(34); }, &UnitsShownTest::FinishTraffic,
                  kTandem34Radius},
        UnitsCase{"DualTandemOf25KipsFinished", [] { return DualTandem(25); }, &UnitsShownTest::FinishTraffic,
                  kTandem25Radius},
        // A design an earlier build finished in SI, with the radius of the
        // wheel weight in kN (20.0 kN), gets the English one.
        UnitsCase{"StandardAxleFinishedInSiByAnEarlierBuild",
                  [] {
                    LayrixDocData d = Design();
                    d.m_TrafficValueList2[0] = 4.2296247733246926;
                    return d;
                  },
                  &UnitsShownTest::FinishTraffic, kStandardRadius},
        UnitsCase{"TemperatureEquationOfWholeDegrees", Design, &UnitsShownTest::LookAtTheTemperatureEquation,
                  kStandardRadius},
        UnitsCase{"TemperatureEquationOfDecimalDegrees", DecimalTemperatures,
                  &UnitsShownTest::LookAtTheTemperatureEquation, kStandardRadius},
        UnitsCase{"SummerAirTypedThenTemperatureEquation", DecimalTemperatures,
                  &UnitsShownTest::TypeSummerAirThenLook, kStandardRadius, 4},
        UnitsCase{"FwdDataUnitsThereAndBack", IntermediateDesign, &UnitsShownTest::SwitchFwdUnitsBackAndForth,
                  kStandardRadius}),
    [](const testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

}  // namespace
