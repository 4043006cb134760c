#include "inputs/AxleConfiguration.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"

namespace {

constexpr double kPi = 3.141592654;  // the value the overlap rules were written with
constexpr int kTires[kEsalAxleChoices] = {4, 8, 12, 2, 4, 6};

// By AxleQuantity.
constexpr QuantityInfo kQuantities[] = {
    {"Tire pressure ", 25, 250},
    {"Axle weight ", 1, 100},
    {"Wheel spacing ", 6, 36},
    {"Axle spacing ", 18, 120},
};
// The order in which stored inputs are brought into range: the axle spacing
// before the wheel spacing, whose maximum it is, so that one pass leaves
// every value within the range the others give it.
constexpr AxleQuantity kClampOrder[] = {AxleQuantity::TirePressure, AxleQuantity::AxleWeight,
                                        AxleQuantity::AxleSpacing, AxleQuantity::WheelSpacing};


double ToShown(AxleQuantity q, bool si, double english) {
  switch (q) {
    case AxleQuantity::TirePressure: return PsiToKPa(si, english);
    case AxleQuantity::AxleWeight: return KipToKN(si, english);
    default: return InchToMm(si, english);
  }
}

std::string UnitLabel(AxleQuantity q, bool si, double limit) {
  switch (q) {
    case AxleQuantity::TirePressure: return PressureUnitLabel(si);
    case AxleQuantity::AxleWeight: {
      std::string label = LoadUnitLabel(si);
      if (limit <= 1 && !label.empty() && label.back() == 's') label.pop_back();
      return label;
    }
    default: return LengthUnitLabel(si);
  }
}

bool InUse(AxleQuantity q, int choice) {
  switch (q) {
    case AxleQuantity::WheelSpacing: return UsesWheelSpacing(choice);
    case AxleQuantity::AxleSpacing: return UsesAxleSpacing(choice);
    default: return true;
  }
}

// The range step: a value outside becomes the limit, with the message.
EditResult ApplyRange(AxleInputs& a, AxleQuantity q) {
  const AxleLimit limit = AxleInputLimit(a, q);
  double& value = a[q];
  EditResult r;
  double bound;
  const char* rule;
  if (std::isnan(value) || value < limit.low) {
    bound = limit.low;
    rule = "must be at least ";
  } else if (value > limit.high) {
    bound = limit.high;
    rule = "must be no greater than ";
  } else {
    return r;
  }
  value = bound;
  r.adjusted = true;
  r.message = std::string(AxleQuantityInfo(q).name) + rule + DoubleToText(false, bound, 2, true, false) +
              " " + UnitLabel(q, a.si, bound);
  return r;
}

// The spacing across which two neighbouring contact areas face each other.
double OverlapSpacing(const AxleInputs& a) {
  return UsesWheelSpacing(a.choice) ? a.wheelSpacing : a.axleSpacing;
}

// The overlap step of quantity q, once the range step has made s and p
// positive.
EditResult ApplyOverlap(AxleInputs& a, AxleQuantity q) {
  EditResult r;
  if (a.choice == kSingleTire) return r;
  const double s = OverlapSpacing(a);
  const double wheel = WheelWeight(a);
  const double p = a.si ? a.tirePressure * 0.001 : a.tirePressure;  // psi, or MPa
  if (!(s > 0) || !(p > 0)) return r;  // out of range: nothing to compare with
  double& value = a[q];
  switch (q) {
    case AxleQuantity::TirePressure: {
      const double pMin = 4000 * wheel / (kPi * s * s);
      const double least = a.si ? std::ceil(100 * pMin) * 10 : std::ceil(pMin);
      if (value < least) {
        value = least;
        r.message = "Tire pressure was adjusted to avoid overlapping loads";
      }
      break;
    }
    case AxleQuantity::AxleWeight: {
      const double most = RoundTo(true, TiresPerAxle(a.choice) * p * s * s * 0.0007853981635, 3);
      if (value > most) {
        value = most;
        r.message = "Weight was adjusted to avoid overlapping loads";
      }
      break;
    }
    case AxleQuantity::WheelSpacing:
    case AxleQuantity::AxleSpacing: {
      // The contact diameter, rounded up to the step the check and the
      // adjusted value share, so that the adjusted value is the least one the
      // check accepts.
      const double diameter = 2 * std::sqrt(1000 * wheel / (kPi * p));
      const double least = a.si ? std::ceil(diameter / 10) * 10 : std::ceil(diameter * 10) / 10;
      if (value < least) {
        value = least;
        r.message = q == AxleQuantity::WheelSpacing ? "Wheel spacing was adjusted to avoid overlapping loads"
                                                    : "Axle spacing was adjusted to avoid overlapping loads";
      }
      break;
    }
  }
  r.adjusted = !r.message.empty();
  return r;
}

void AppendLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  if (!text.empty()) text += '\n';
  text += line;
}

bool IsEsalLoad(const LayrixDocData& d) { return d.m_EsalLoadMode == 0; }

// Stores a shown value of quantity q into the project's member for the load.
void Store(LayrixDocData& d, AxleQuantity q, bool si, double shown) {
  const int entry = IsEsalLoad(d) ? 8 : 9;
  switch (q) {
    case AxleQuantity::TirePressure: d.Pressure[entry] = KPaToPsi(si, shown); break;
    case AxleQuantity::AxleWeight: d.m_AxleWt = KNToKip(si, shown) * 1000; break;
    case AxleQuantity::WheelSpacing: d.xSpace[entry] = MmToInch(si, shown); break;
    case AxleQuantity::AxleSpacing: d.ySpace[entry] = MmToInch(si, shown); break;
  }
}

// The standard axle's weight is fixed; every other quantity in use can be
// edited and stored.
bool Editable(const LayrixDocData& d, AxleQuantity q, int choice) {
  if (IsEsalLoad(d) && q == AxleQuantity::AxleWeight) return false;
  return InUse(q, choice);
}

// The range step over the stored inputs other than `except`; changed values
// are stored.
std::string ClampStored(LayrixDocData& d, AxleInputs& a, const AxleQuantity* except) {
  std::string messages;
  for (AxleQuantity q : kClampOrder) {
    if ((except && q == *except) || !Editable(d, q, a.choice)) continue;
    const EditResult r = ApplyRange(a, q);
    if (!r.adjusted) continue;
    Store(d, q, a.si, a[q]);
    AppendLine(messages, r.message);
  }
  return messages;
}

}  // namespace

const QuantityInfo& AxleQuantityInfo(AxleQuantity q) { return kQuantities[static_cast<int>(q)]; }

int TiresPerAxle(int choice) { return choice >= 0 && choice < kEsalAxleChoices ? kTires[choice] : 0; }

double& AxleInputs::operator[](AxleQuantity q) {
  switch (q) {
    case AxleQuantity::TirePressure: return tirePressure;
    case AxleQuantity::AxleWeight: return axleWeight;
    case AxleQuantity::WheelSpacing: return wheelSpacing;
    default: return axleSpacing;
  }
}
double AxleInputs::operator[](AxleQuantity q) const { return const_cast<AxleInputs&>(*this)[q]; }

double WheelWeight(const AxleInputs& a) {
  const int tires = TiresPerAxle(a.choice);
  return tires > 0 ? RoundTo(true, a.axleWeight / tires, 3) : 0;
}

AxleLimit AxleInputLimit(const AxleInputs& a, AxleQuantity q) {
  const QuantityInfo& info = AxleQuantityInfo(q);
  AxleLimit limit{RoundTo(false, ToShown(q, a.si, info.low), 0), RoundTo(false, ToShown(q, a.si, info.high), 0)};
  if (q == AxleQuantity::WheelSpacing && UsesAxleSpacing(a.choice) && a.axleSpacing > 0 &&
      a.axleSpacing < limit.high)
    limit.high = a.axleSpacing;
  return limit;
}

EditResult ValidateAxleInput(AxleInputs& a, AxleQuantity which) {
  EditResult range = ApplyRange(a, which);
  EditResult overlap = ApplyOverlap(a, which);
  return overlap.adjusted ? overlap : range;
}

AxleInputs EsalAxleInputs(const LayrixDocData& d) { return EsalAxleInputs(d, d.SIUnits != 0); }

AxleInputs EsalAxleInputs(const LayrixDocData& d, bool si) {
  AxleInputs a;
  a.si = si;
  const bool esal = IsEsalLoad(d);
  const int entry = esal ? 8 : 9;
  a.choice = esal ? kDualTire : std::clamp(d.AxleSelection, 0, kEsalAxleChoices - 1);
  a.tirePressure = RoundTo(false, PsiToKPa(a.si, d.Pressure[entry]), 0);
  a.axleWeight = RoundTo(true, KipToKN(a.si, esal ? 18.0 : d.m_AxleWt / 1000), 3);
  a.wheelSpacing = RoundTo(false, InchToMm(a.si, d.xSpace[entry]), LengthDecimals(a.si));
  a.axleSpacing = RoundTo(false, InchToMm(a.si, d.ySpace[entry]), LengthDecimals(a.si));
  return a;
}

EditResult SetAxleInput(LayrixDocData& d, AxleQuantity which, double shown) {
  return EditEsalTraffic(d, [&] {
    AxleInputs a = EsalAxleInputs(d);
    EditResult result;
    if (!Editable(d, which, a.choice)) return result;  // the view neither shows nor uses it
    result.message = ClampStored(d, a, &which);
    a[which] = shown;
    const EditResult own = ValidateAxleInput(a, which);
    Store(d, which, a.si, a[which]);
    AppendLine(result.message, own.message);
    // A new axle spacing may lower the wheel spacing's maximum.
    AppendLine(result.message, ClampStored(d, a, &which));
    result.adjusted = !result.message.empty();
    return result;
  });
}

std::string ClampStoredAxleInputs(LayrixDocData& d) {
  AxleInputs a = EsalAxleInputs(d);
  return ClampStored(d, a, nullptr);
}
