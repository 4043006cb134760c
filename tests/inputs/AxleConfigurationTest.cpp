// The axle inputs of the ESAL traffic view: their limits, the overlap
// adjustment and what an edit stores. Expected values by hand or with Python.
#include <gtest/gtest.h>

#include "inputs/AxleConfiguration.h"

namespace {

AxleInputs Axle(int choice, double pressure, double weight, double wheel, double axle, bool si = false) {
  AxleInputs a;
  a.si = si;
  a.choice = choice;
  a.tirePressure = pressure, a.axleWeight = weight, a.wheelSpacing = wheel, a.axleSpacing = axle;
  return a;
}

// A typed value of one quantity, and what the check leaves of it.
struct AxleCase {
  AxleInputs a;
  AxleQuantity which;
  double typed, stored;
  const char* message;
};

TEST(ValidateAxleInput, RangesWithTheirMessages) {
  const AxleCase cases[] = {
      // A single tire: no overlap step after the range.
      {Axle(kSingleTire, 100, 18, 0, 0), AxleQuantity::TirePressure, 20, 25, "Tire pressure must be at least 25 psi"},
      {Axle(kSingleTire, 100, 18, 0, 0), AxleQuantity::TirePressure, 300, 250,
       "Tire pressure must be no greater than 250 psi"},
      // At most one kip: the unit loses its "s".
      {Axle(kSingleTire, 100, 18, 0, 0), AxleQuantity::AxleWeight, 0.5, 1, "Axle weight must be at least 1 kip"},
      {Axle(kSingleTire, 100, 18, 0, 0), AxleQuantity::AxleWeight, 120, 100,
       "Axle weight must be no greater than 100 kips"},
      {Axle(kSingleTire, 100, 18, 0, 0, true), AxleQuantity::AxleWeight, 1, 4, "Axle weight must be at least 4 kN"},
      {Axle(kDualTandem, 100, 36, 13.5, 54), AxleQuantity::AxleSpacing, 10, 18, "Axle spacing must be at least 18 in."},
      {Axle(kDualTandem, 100, 36, 13.5, 54, true), AxleQuantity::AxleSpacing, 4000, 3048,
       "Axle spacing must be no greater than 3048 mm"},
      // The axle spacing of a tandem is the wheel spacing's maximum.
      {Axle(kDualTandem, 100, 18, 13.5, 20), AxleQuantity::WheelSpacing, 30, 20,
       "Wheel spacing must be no greater than 20 in."},
      {Axle(kDualTire, 100, 18, 13.5, 20), AxleQuantity::WheelSpacing, 30, 30, ""},  // a single axle: 36
      {Axle(kDualTandem, 100, 18, 13.5, 54), AxleQuantity::WheelSpacing, 40, 36,
       "Wheel spacing must be no greater than 36 in."},
  };
  for (AxleCase c : cases) {
    c.a[c.which] = c.typed;
    const EditResult r = ValidateAxleInput(c.a, c.which);
    EXPECT_EQ(c.a[c.which], c.stored) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.adjusted, *c.message != 0) << c.message;
  }
}

TEST(ValidateAxleInput, OverlappingContactAreasAreAvoided) {
  const AxleCase cases[] = {
      // 4.5-kip wheels 6 in. apart: 4000 x 4.5 / (pi x 36) = 159.2, up to 160 psi.
      {Axle(kDualTire, 100, 18, 6, 0), AxleQuantity::TirePressure, 100, 160,
       "Tire pressure was adjusted to avoid overlapping loads"},
      // SI: 80.1 kN / 4 = 20.0 kN, 152 mm: 1.1022 MPa, up to 1110 kPa.
      {Axle(kDualTire, 689, 80.1, 152, 0, true), AxleQuantity::TirePressure, 689, 1110,
       "Tire pressure was adjusted to avoid overlapping loads"},
      // 4 x 100 psi x 36 in.^2 x pi / 4000 = 11.3 kips.
      {Axle(kDualTire, 100, 18, 6, 0), AxleQuantity::AxleWeight, 18, 11.3,
       "Weight was adjusted to avoid overlapping loads"},
      // Contact diameter 2 sqrt(4500 / (100 pi)) = 7.569 in.: up to 7.6 in.
      {Axle(kDualTire, 100, 18, 13.5, 0), AxleQuantity::WheelSpacing, 6, 7.6,
       "Wheel spacing was adjusted to avoid overlapping loads"},
      {Axle(kDualTire, 100, 18, 13.5, 0), AxleQuantity::WheelSpacing, 7.6, 7.6, ""},
      // SI: 2 sqrt(20000 / (0.689 pi)) = 192.2 mm: up to 200 mm.
      {Axle(kDualTire, 689, 80.1, 343, 0, true), AxleQuantity::WheelSpacing, 160, 200,
       "Wheel spacing was adjusted to avoid overlapping loads"},
      // Single-tire tandems overlap along the axle: 9-kip tires at 100 psi need
      // 10.8 in.; 25-kip tires at 30 psi 2 sqrt(25000 / (30 pi)) = 32.57 in.
      {Axle(kSingleTandem, 100, 36, 0, 54), AxleQuantity::AxleSpacing, 18, 18, ""},
      {Axle(kSingleTandem, 30, 100, 0, 54), AxleQuantity::AxleSpacing, 18, 32.6,
       "Axle spacing was adjusted to avoid overlapping loads"},
      // A single-tire single axle is never adjusted.
      {Axle(kSingleTire, 25, 100, 0, 0), AxleQuantity::TirePressure, 25, 25, ""},
  };
  for (AxleCase c : cases) {
    c.a[c.which] = c.typed;
    const EditResult r = ValidateAxleInput(c.a, c.which);
    EXPECT_DOUBLE_EQ(c.a[c.which], c.stored) << c.typed << " " << c.message;
    EXPECT_EQ(r.message, c.message) << c.typed;
  }
}

// A project whose load is a custom axle.
LayrixDocData CustomAxle(int choice, double pounds, double wheelSpacing, double axleSpacing = 54) {
  LayrixDocData d;
  d.m_EsalLoadMode = 1;
  d.AxleSelection = choice;
  d.m_AxleWt = pounds;
  d.xSpace[9] = wheelSpacing, d.ySpace[9] = axleSpacing;
  return d;
}

TEST(SetAxleInput, StoresInTheProjectsUnitsForTheLoad) {
  LayrixDocData d = CustomAxle(kDualTire, 18000, 6);
  d.Pressure[8] = 80;
  EditResult r = SetAxleInput(d, AxleQuantity::TirePressure, 100);
  EXPECT_EQ(r.message, "Tire pressure was adjusted to avoid overlapping loads");
  EXPECT_EQ(d.Pressure[9], 160);
  EXPECT_EQ(d.Pressure[8], 80);  // the standard axle's stays

  d.SIUnits = 1;
  r = SetAxleInput(d, AxleQuantity::AxleWeight, 50);
  EXPECT_EQ(r.message, "");
  EXPECT_NEAR(d.m_AxleWt, 50 / 4.448222 * 1000, 1e-9);
  r = SetAxleInput(d, AxleQuantity::WheelSpacing, 254);
  EXPECT_NEAR(d.xSpace[9], 10, 1e-12);
}

// The standard axle keeps its own 13.5 in. wheels: 4000 x 4.5 / (pi x 13.5^2)
// = 31.4, so 30 psi becomes 32, whatever the custom axle's spacing.
TEST(SetAxleInput, TheStandardAxleIsCheckedWithItsOwnGeometry) {
  LayrixDocData d;
  d.m_EsalLoadMode = 0;
  d.xSpace[9] = 6;
  const EditResult r = SetAxleInput(d, AxleQuantity::TirePressure, 30);
  EXPECT_EQ(r.message, "Tire pressure was adjusted to avoid overlapping loads");
  EXPECT_EQ(d.Pressure[8], 32);
  EXPECT_EQ(d.xSpace[9], 6);
  EXPECT_TRUE(SetAxleInput(d, AxleQuantity::AxleWeight, 50).message.empty());  // fixed at 18 kips
  EXPECT_EQ(d.m_AxleWt, 18000);
}

// "Finished Traffic" leaves a single tire without wheel spacing; a dual axle
// chosen afterwards starts from a spacing of 0, which must not divide.
TEST(SetAxleInput, AStoredSpacingOfZeroIsBroughtIntoRangeFirst) {
  LayrixDocData d = CustomAxle(kDualTire, 18000, 0);
  const EditResult r = SetAxleInput(d, AxleQuantity::TirePressure, 100);
  EXPECT_EQ(r.message,
            "Wheel spacing must be at least 6 in.\n"
            "Tire pressure was adjusted to avoid overlapping loads");
  EXPECT_EQ(d.xSpace[9], 6);
  EXPECT_EQ(d.Pressure[9], 160);
}

TEST(SetAxleInput, ANewAxleSpacingLowersTheWheelSpacingMaximum) {
  LayrixDocData d = CustomAxle(kDualTandem, 36000, 30);
  const EditResult r = SetAxleInput(d, AxleQuantity::AxleSpacing, 20);
  EXPECT_EQ(r.message, "Wheel spacing must be no greater than 20 in.");
  EXPECT_EQ(d.ySpace[9], 20);
  EXPECT_EQ(d.xSpace[9], 20);
}

}  // namespace
