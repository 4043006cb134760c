#pragma once
// The project stores every value in US customary units; windows and reports
// show them in SI when the project's SI flag is set. Each converter takes that
// flag first and returns its argument unchanged (bit for bit) when it is false.
// Each inverse factor is the exact double reciprocal of its forward factor.

#include <string>

double FahrenheitToCelsius(bool si, double x);      // (x - 32) * 5/9
double CelsiusToFahrenheit(bool si, double x);      // x * 1.8 + 32
double FahrenheitSpanToCelsius(bool si, double x);  // a difference: x * 5/9
double InchToMm(bool si, double x);
double MmToInch(bool si, double x);
double InchToMeter(bool si, double x);
double MeterToInch(bool si, double x);
double FootToMeter(bool si, double x);
double MileToKm(bool si, double x);  // also mph to km/h
double KmToMile(bool si, double x);
double PsiToKPa(bool si, double x);  // also ksi to MPa
double KPaToPsi(bool si, double x);
double KipToKN(bool si, double x);   // also lbf to N
double KNToKip(bool si, double x);
double NoUnitConversion(bool si, double x);  // weights in tons: the same in both systems
double PcfToKgPerM3(bool si, double x);
double KgPerM3ToPcf(bool si, double x);

// A quantity's pair of converters: stored (US customary) to shown, and back.
// Windows that bind a value to a control name its conversion once, and the
// data exchange applies it both ways.
struct UnitConversion {
  double (*toShown)(bool si, double x);
  double (*toStored)(bool si, double x);
};
inline constexpr UnitConversion kNoUnit{NoUnitConversion, NoUnitConversion};
inline constexpr UnitConversion kTemperatureUnit{FahrenheitToCelsius, CelsiusToFahrenheit};  // °F / °C
inline constexpr UnitConversion kThicknessUnit{InchToMm, MmToInch};                           // in. / mm
inline constexpr UnitConversion kInchMeterUnit{InchToMeter, MeterToInch};                     // in. / m
inline constexpr UnitConversion kSpeedUnit{MileToKm, KmToMile};                               // mph / km/h
inline constexpr UnitConversion kPressureUnit{PsiToKPa, KPaToPsi};  // psi / kPa, also ksi / MPa
inline constexpr UnitConversion kLoadUnit{KipToKN, KNToKip};        // kips / kN, also lbf / N
inline constexpr UnitConversion kDensityUnit{PcfToKgPerM3, KgPerM3ToPcf};                     // pcf / kg/m³

// Unit labels (UTF-8).
std::string TempUnitLabel(bool si);        // "°F" / "°C"
std::string LengthUnitLabel(bool si);      // "in." / "mm"
std::string FootUnitLabel(bool si);        // "ft." / "m"
std::string LoadUnitLabel(bool si);        // "kips" / "kN"
std::string PressureUnitLabel(bool si);    // "psi" / "kPa"
std::string ModulusUnitLabel(bool si);     // "ksi" / "MPa"
std::string DeflectionUnitLabel(bool si);  // "mils" / "µm"
std::string SpeedUnitLabel(bool si);       // "mph" / "km/h"
std::string WeightUnitLabel(bool si);      // "tons" in both

// Decimals in which thicknesses and depths are shown: 0 in mm, 2 in inches.
int LengthDecimals(bool si);

// A latitude or longitude as degrees, degree sign, minutes and an apostrophe
// (46°14'). A single-digit degree count gets a blank in front and a
// single-digit minute count a blank after the degree sign, so that columns of
// them line up.
std::string FormatDegMin(int degrees, int minutes);
