/*
 * Converts quantities between US customary and SI units and supplies the matching labels and
 * number formats. Each pair of converters shares one constant, multiplying by it one way and by
 * its reciprocal the other. Temperature differs: it also shifts by 32, and its way back uses a
 * literal 1.8.
 */
#include "base/Units.h"

namespace {

constexpr double kCelsiusPerFahrenheit = 0.5555555555555556;
constexpr double kMmPerInch = 25.4;
constexpr double kMeterPerInch = 0.0254;
constexpr double kMeterPerFoot = 0.3048;
constexpr double kKmPerMile = 1.609344;
constexpr double kKPaPerPsi = 6.894757;
constexpr double kKNPerKip = 4.448222;
constexpr double kKgPerM3PerPcf = 16.01846;

}  // namespace

double FahrenheitToCelsius(bool si, double x) { return si ? (x - 32.0) * kCelsiusPerFahrenheit : x; }
double CelsiusToFahrenheit(bool si, double x) { return si ? x * 1.8 + 32.0 : x; }
// No shift by 32, since it cancels in a difference: a span of 18 °F is 10 °C, whereas
// FahrenheitToCelsius would make it about -7.8.
double FahrenheitSpanToCelsius(bool si, double x) { return si ? x * kCelsiusPerFahrenheit : x; }
double InchToMm(bool si, double x) { return si ? x * kMmPerInch : x; }
// Multiplies by the reciprocal; dividing by the constant instead could change the last bit of a
// result.
double MmToInch(bool si, double x) { return si ? x * (1.0 / kMmPerInch) : x; }
double InchToMeter(bool si, double x) { return si ? x * kMeterPerInch : x; }
double MeterToInch(bool si, double x) { return si ? x * (1.0 / kMeterPerInch) : x; }
double FootToMeter(bool si, double x) { return si ? x * kMeterPerFoot : x; }
double MileToKm(bool si, double x) { return si ? x * kKmPerMile : x; }
double KmToMile(bool si, double x) { return si ? x * (1.0 / kKmPerMile) : x; }
double PsiToKPa(bool si, double x) { return si ? x * kKPaPerPsi : x; }
double KPaToPsi(bool si, double x) { return si ? x * (1.0 / kKPaPerPsi) : x; }
double KipToKN(bool si, double x) { return si ? x * kKNPerKip : x; }
double KNToKip(bool si, double x) { return si ? x * (1.0 / kKNPerKip) : x; }
// Takes the unused flag so that its signature fits the function pointers of UnitConversion.
double NoUnitConversion(bool, double x) { return x; }
double PcfToKgPerM3(bool si, double x) { return si ? x * kKgPerM3PerPcf : x; }
double KgPerM3ToPcf(bool si, double x) { return si ? x * (1.0 / kKgPerM3PerPcf) : x; }

std::string TempUnitLabel(bool si) { return si ? "\u00B0C" : "\u00B0F"; }
std::string LengthUnitLabel(bool si) { return si ? "mm" : "in."; }
std::string FootUnitLabel(bool si) { return si ? "m" : "ft."; }
std::string LoadUnitLabel(bool si) { return si ? "kN" : "kips"; }
std::string PressureUnitLabel(bool si) { return si ? "kPa" : "psi"; }
std::string ModulusUnitLabel(bool si) { return si ? "MPa" : "ksi"; }
std::string DeflectionUnitLabel(bool si) { return si ? "\u00B5m" : "mils"; }
std::string SpeedUnitLabel(bool si) { return si ? "km/h" : "mph"; }
std::string WeightUnitLabel(bool) { return "tons"; }

int LengthDecimals(bool si) { return si ? 0 : 2; }

std::string FormatDegMin(int degrees, int minutes) {
  std::string text;
  // Pads 0 to 9 only; a negative number gets no blank. FormatDegMin(5, 7) gives " 5° 7'".
  if (degrees >= 0 && degrees < 10) text += ' ';
  text += std::to_string(degrees);
  text += "\u00B0";
  if (minutes >= 0 && minutes < 10) text += ' ';
  text += std::to_string(minutes);
  text += '\'';
  return text;
}
