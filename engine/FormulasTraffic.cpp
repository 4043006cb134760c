#include "engine/FormulasTraffic.h"

#include <cmath>

#include "base/Numbers.h"

namespace {

struct FactorDigits {
  bool significant;
  int digits;
};

// Three significant digits from 0.1 up (0.658 for the 30-kip tandem of SN 5),
// three decimals below 0.1, four below 0.001. Between 0.1 and 1 three decimals
// are the three significant digits: RoundTo's significant-digit rule keeps
// one digit fewer there and would give 0.66.
FactorDigits DigitsOf(double factor) {
  if (factor < 0.001) return {false, 4};
  if (factor < 1.0) return {false, 3};
  return {true, 3};
}

double UnroundedFactor(int group, double sn, double pt, double load) {
  if (group == 1 && load == 18.0) return 1.0;  // the reference axle itself
  if (group < 1 || group > 3 || !(pt < kInitialServiceability) || !(sn > -1.0) || !(load + group > 0.0))
    return 0.0;
  const double l2 = group;
  const double g = std::log10((4.2 - pt) / 2.7);
  const double s = std::pow(sn + 1.0, 5.19);
  const double betaX = 0.4 + 0.081 * std::pow(load + l2, 3.23) / (std::pow(l2, 3.23) * s);
  const double beta18 = 0.4 + 0.081 * std::pow(19.0, 3.23) / s;
  const double logRatio = 4.79 * std::log10(19.0) - 4.79 * std::log10(load + l2) +
                          4.33 * std::log10(l2) + g / betaX - g / beta18;
  return 1.0 / std::pow(10.0, logRatio);
}

}  // namespace

double LoadEquivalencyFactor(int axleGroup, double structuralNumber, double terminalServiceability,
                             double load) {
  const double f = UnroundedFactor(axleGroup, structuralNumber, terminalServiceability, load);
  const FactorDigits d = DigitsOf(f);
  return RoundTo(d.significant, f, d.digits);
}

std::string FormatLoadEquivalencyFactor(int axleGroup, double structuralNumber,
                                        double terminalServiceability, double load) {
  const double f = UnroundedFactor(axleGroup, structuralNumber, terminalServiceability, load);
  const FactorDigits d = DigitsOf(f);
  return DoubleToText(d.significant, f, d.digits, false, true);
}

double AadtFromEsal(double value, int trafficTypeRow, double x) {
  static constexpr double kRows[5][4] = {
      {38.673, 12.988, -3.7136, 0.2998},  // Urban Interstate
      {27.009, 9.4509, -2.6968, 0.2174},  // Rural Interstate
      {20.455, 7.3056, -2.0847, 0.1681},  // Urban Highway
      {20.326, 7.132, -2.0361, 0.1642},   // Rural Highway
      {4.6108, 2.5403, -0.7204, 0.0578},  // Low Volume
  };
  if (trafficTypeRow < 0 || trafficTypeRow > 4) return value;
  const double* c = kRows[trafficTypeRow];
  const double f = c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
  return f == 0.0 ? value : value / f;
}
