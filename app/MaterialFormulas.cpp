#include "app/MaterialFormulas.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/CrtFormat.h"
#include "base/Numbers.h"

double RValueGranularEquivalent(double t, double rValue, bool trafficOnly) {
  const double l = t > 0.0 ? std::log10(t) + 6.0 : -HUGE_VAL;  // log of the ESAL count
  if (trafficOnly) return t < 450000.0 ? 10.0 : RoundTo(false, 7.2639 * l - 34.08712663, 2);

  // Beyond the chart: above its traffic limit for the R-value. Below R of
  // about 3.6 the limit's argument is 0 or negative: no traffic is on the chart.
  if (rValue < 15.0) {
    const double argument = (1700.0 - 20.0 * rValue) * rValue - 6000.0;
    if (argument <= 0.0) return 99.0;
    if (l > std::log10(argument) + 3.0) return 99.0;
  }
  const double r = std::log10(rValue);
  if (rValue >= 15.0) {
    const double limit = rValue < 60.0 ? 7.176091 : 1.289224 * r + 4.883656;
    if (l > limit) return 99.0;
  }

  // The floor line reaches 10.0 at about 170,000 ESALs, so that is where the
  // floor leaves 10.0: the threshold is an ESAL count (t is in millions).
  const double floor = t * 1e6 < 170000.0 ? 10.0 : 7.2614 * l - 27.97575169;
  const double curve = rValue < 10.0   ? 0.736966 * r + 3.439126
                       : rValue < 15.0 ? 4.176091
                                       : std::log10(0.9694 * rValue * rValue - 37.977 * rValue +
                                                    390.17) + 3.0;
  double p = floor;
  if (l >= curve) {
    p = ((((0.395323639938795 - 0.0586045746059582 * l) * r + 0.270621724569724 * l -
           7.25318215594769) * l + 7.9782190246236 * r + 66.643265690311) * l -
         85.1176333318364 * r - 240.712702411223) * l + 191.205082850099 * r + 316.559571551089;
  } else if (rValue < 20.0) {
    p = 11.786 * r * r * r - 29.842 * r * r + 11.629 * r + 19.426;
  }
  return RoundTo(false, p > floor ? p : floor, 2);
}

namespace {

// The value in exactly `width` characters, right-aligned: 5 significant
// digits as the records were always written; when that is too wide, the most
// decimals that fit; then a short exponent form. Empty when nothing fits.
std::string FitValue(double value, int width) {
  if (!std::isfinite(value)) return {};
  const auto fits = [width](const std::string& text) { return static_cast<int>(text.size()) <= width; };
  const auto aligned = [width](const std::string& text) {
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
  };
  std::string text = DoubleToText(true, value, 5, false, false);
  if (fits(text)) return aligned(text);
  for (int decimals = 4; decimals >= 0; --decimals) {
    if (value != 0.0 && RoundTo(false, value, decimals) == 0.0) break;  // every digit lost
    text = DoubleToText(false, value, decimals, false, false);
    if (fits(text)) return aligned(text);
  }
  for (int decimals = 4; decimals >= 0; --decimals) {
    text = CrtFormat("%.*e", decimals, value);  // "1.23e+006"
    const std::size_t e = text.find('e');
    text = text.substr(0, e + 1) + std::to_string(std::stoi(text.substr(e + 1)));  // "1.23e6"
    if (fits(text)) return aligned(text);
  }
  return {};
}

}  // namespace

int UpsertKeyedValue(int key, int keyWidth, int valueWidth, std::string& text, double value) {
  if (keyWidth < 1 || valueWidth < 1) return 0;
  const std::size_t recordWidth = static_cast<std::size_t>(keyWidth) + valueWidth;
  std::vector<std::pair<int, double>> records;
  for (std::size_t at = 0; at + recordWidth <= text.size(); at += recordWidth) {
    std::string keyText = text.substr(at, static_cast<std::size_t>(keyWidth));
    std::string valueText = text.substr(at + keyWidth, static_cast<std::size_t>(valueWidth));
    const int k = TextToInt(false, keyText);
    records.emplace_back(k, TextToDouble(false, valueText, 5, false, false));
  }
  const int count = static_cast<int>(records.size());

  // The old writer let a value run past its field ("0.85000" in six places),
  // which shifted every later record; each field now keeps its width.
  const std::string keyText = IntToText(false, key, keyWidth);
  const std::string valueText = FitValue(value, valueWidth);
  if (key < 0 || static_cast<int>(keyText.size()) != keyWidth || valueText.empty()) return count;

  bool replaced = false;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->first == key) {
      it->second = value;
      replaced = true;
      break;
    }
  }
  if (!replaced) records.emplace_back(key, value);

  std::string rewritten;
  for (const auto& [k, v] : records) {
    std::string field = FitValue(v, valueWidth);
    if (field.empty()) field = std::string(static_cast<std::size_t>(valueWidth - 1), ' ') + "0";
    rewritten += IntToText(false, k, keyWidth) + field;
  }
  text = std::move(rewritten);
  return static_cast<int>(records.size());
}

double InterpolateStep(float a, float b, int n, int i) {
  if (n == 0) return a;
  return a + (b - a) / static_cast<float>(n) * static_cast<float>(i);
}

double MoistureAdjustedModulus(double modulus, double dS, bool coarse) {
  if (dS == 0.0) return modulus;
  const double a = coarse ? -0.3123 : -0.5934;
  const double b = coarse ? 0.3 : 0.4;
  const double k = coarse ? 6.8157 : 6.1324;
  return modulus * std::pow(10.0, a + (b - a) / (1.0 + std::exp(std::log(-b / a) + k * dS)));
}

double SemiLogInterpolate(int n, double v, const double xs[], const double ys[], bool inverse) {
  const double* keys = inverse ? ys : xs;
  const double* partners = inverse ? xs : ys;
  int upper = -1;
  int lower = -1;
  for (int i = 0; i < n; ++i) {
    if (keys[i] == v) return partners[i];
    if (keys[i] > v) {
      upper = i;
    } else {
      lower = i;
      break;
    }
  }
  // Above the first key there is no upper point to interpolate from.
  if (upper < 0) return n > 0 ? partners[0] : 0.0;

  const double xlo = lower < 0 ? 0.001 : xs[lower];
  const double ylo = lower < 0 ? 0.0 : ys[lower];
  const double xhi = xs[upper];
  const double yhi = ys[upper];
  if (inverse) {
    const double logX = std::log10(xlo) + (std::log10(xhi) - std::log10(xlo)) * (v - ylo) / (yhi - ylo);
    return std::pow(10.0, logX);
  }
  if (v <= 0.0) return ylo;
  return ylo + (std::log10(v) - std::log10(xlo)) * (yhi - ylo) / (std::log10(xhi) - std::log10(xlo));
}
