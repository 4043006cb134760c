// SI values are the textbook conversions (1 in. = 25.4 mm, 1 psi = 6.894757
// kPa, 1 kip = 4.448222 kN, 1 pcf = 16.01846 kg/m3, 1 mile = 1.609344 km).

#include "base/Units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "app/Sieves.h"
#include "base/TextEncoding.h"

namespace {

using Converter = double (*)(bool, double);

// The two values are argument and expected result, whatever their names: for MmToInch, english
// holds 50.8 mm and si holds 2 in.
struct ConverterCase {
  const char* name;
  Converter f;
  double english;
  double si;
};

// A temperature and a temperature span need separate converters: 212 degrees becomes 100 with the
// offset of 32 taken off, while a span of 18 becomes 10 by the factor alone.
const ConverterCase kConverters[] = {
    {"FahrenheitToCelsius", FahrenheitToCelsius, 212.0, 100.0},
    {"CelsiusToFahrenheit", CelsiusToFahrenheit, 100.0, 212.0},
    {"FahrenheitSpanToCelsius", FahrenheitSpanToCelsius, 18.0, 10.0},
    {"InchToMm", InchToMm, 2.0, 50.8},
    {"MmToInch", MmToInch, 50.8, 2.0},
    {"InchToMeter", InchToMeter, 0.5, 0.0127},
    {"MeterToInch", MeterToInch, 0.0127, 0.5},
    {"FootToMeter", FootToMeter, 10.0, 3.048},
    {"MileToKm", MileToKm, 60.0, 96.56064},
    {"KmToMile", KmToMile, 96.56064, 60.0},
    {"PsiToKPa", PsiToKPa, 100.0, 689.4757},
    {"KPaToPsi", KPaToPsi, 689.4757, 100.0},
    {"KipToKN", KipToKN, 10.0, 44.48222},
    {"KNToKip", KNToKip, 44.48222, 10.0},
    {"NoUnitConversion", NoUnitConversion, 20.0, 20.0},
    {"PcfToKgPerM3", PcfToKgPerM3, 100.0, 1601.846},
    {"KgPerM3ToPcf", KgPerM3ToPcf, 1601.846, 100.0},
};

TEST(Units, ConvertersApplyTheirFactorOnlyInSi) {
  // An odd last bit makes a stray multiply and divide likely to show. The results are compared as
  // bits because -0.0 equals 0.0 as a double, so a lost sign would pass an ordinary comparison.
  const double odd = std::bit_cast<double>(std::uint64_t{0x400921FB54442D19});  // pi, last bit flipped
  for (const ConverterCase& c : kConverters) {
    // The tolerance grows with the expected value, from about 1e-12 at 0.0127 to about 1.6e-9 at
    // 1601.846.
    EXPECT_NEAR(c.f(true, c.english), c.si, 1e-12 * (1 + c.si)) << c.name;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.f(false, odd)), std::bit_cast<std::uint64_t>(odd))
        << c.name;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.f(false, -0.0)), std::bit_cast<std::uint64_t>(-0.0))
        << c.name;
  }
  EXPECT_EQ(NoUnitConversion(true, odd), odd);
}

TEST(Units, InverseFactorsAreExactReciprocals) {
  struct Pair {
    Converter forward, inverse;
    double listedInverse;
  } pairs[] = {
      {InchToMm, MmToInch, 0.03937007874015748},   {InchToMeter, MeterToInch, 39.37007874015748},
      {MileToKm, KmToMile, 0.621371192237334},     {PsiToKPa, KPaToPsi, 0.1450377438972831},
      {KipToKN, KNToKip, 0.22480892365533914},     {PcfToKgPerM3, KgPerM3ToPcf, 0.06242797372531442},
  };
  for (const Pair& p : pairs) {
    // The comparison is exact, so an inverse factor rounded by hand to fewer digits fails. The
    // listed literal is a second guard: it catches a change to the forward factor that the inverse
    // follows.
    EXPECT_EQ(p.inverse(true, 1.0), 1.0 / p.forward(true, 1.0));
    EXPECT_EQ(p.inverse(true, 1.0), p.listedInverse);
  }
}

TEST(Units, LabelsInBothSystems) {
  using Label = std::string (*)(bool);
  struct Case {
    Label f;
    const char* english;
    const char* si;
  } cases[] = {
      {TempUnitLabel, "\u00B0F", "\u00B0C"},  {LengthUnitLabel, "in.", "mm"},
      {FootUnitLabel, "ft.", "m"},            {LoadUnitLabel, "kips", "kN"},
      {PressureUnitLabel, "psi", "kPa"},      {ModulusUnitLabel, "ksi", "MPa"},
      {DeflectionUnitLabel, "mils", "\u00B5m"}, {SpeedUnitLabel, "mph", "km/h"},
      {WeightUnitLabel, "tons", "tons"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.f(false), c.english);
    EXPECT_EQ(c.f(true), c.si);
  }
  // In a file the degree and micro signs are the single bytes 0xB0 and 0xB5.
  EXPECT_EQ(Utf8ToWindows1252(TempUnitLabel(false)), "\xB0" "F");
  EXPECT_EQ(Utf8ToWindows1252(DeflectionUnitLabel(true)), "\xB5m");
  EXPECT_EQ(LengthDecimals(true), 0);
  EXPECT_EQ(LengthDecimals(false), 2);
}

TEST(Units, DegreesAndMinutesLineUp) {
  EXPECT_EQ(FormatDegMin(46, 14), "46\u00B014'");
  // Degrees are padded to two places and minutes likewise, so 6 and 5 each get a leading space.
  // Three-digit degrees widen the text instead of being cut.
  EXPECT_EQ(FormatDegMin(6, 5), " 6\u00B0 5'");
  EXPECT_EQ(FormatDegMin(104, 0), "104\u00B0 0'");
}

TEST(Sieves, NamesAndOpenings) {
  EXPECT_EQ(SieveName(false, 0), "2\u00BD\"");
  EXPECT_EQ(Utf8ToWindows1252(SieveName(false, 3)), "1\xBC\"");
  EXPECT_EQ(SieveName(false, 9), "5/16\"");
  EXPECT_EQ(SieveName(false, 21), "#200");
  // Metric names are fixed texts with their trailing zeros, so 9.50 and 0.850 must not be
  // shortened to 9.5 and 0.85.
  EXPECT_EQ(SieveName(true, 8), "9.50");
  EXPECT_EQ(SieveName(true, 15), "0.850");
  EXPECT_EQ(SieveName(true, 25), "0.038");
  EXPECT_EQ(SieveOpeningMm(11), 4.75);
  EXPECT_EQ(SieveOpeningMm(0), 62.5);
  EXPECT_EQ(SieveOpeningMm(25), 0.038);
  // Index 25 is the last sieve. An index on either side of the range gives an empty name, and an
  // opening of 0.0 below, rather than an error.
  for (int index : {26, -1, 27}) {
    EXPECT_EQ(SieveName(true, index), "");
    EXPECT_EQ(SieveName(false, index), "");
  }
  EXPECT_EQ(SieveOpeningMm(26), 0.0);
  EXPECT_EQ(SieveOpeningMm(-3), 0.0);
}

}  // namespace
