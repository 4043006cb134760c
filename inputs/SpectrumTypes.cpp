#include "inputs/SpectrumTypes.h"

#include "base/Numbers.h"

int WheelsPerSide(int axleType) {
  static constexpr int kWheels[AxleType::Count] = {2, 4, 6, 1, 1, 2, 3, 0};
  return axleType >= 0 && axleType < AxleType::Count ? kWheels[axleType] : 0;
}

const char* AxleTypeName(int axleType) {
  static constexpr const char* kNames[AxleType::Count] = {
      "Dual Tire",   "Dual Tandem",   "Dual Tridem",   "Steer",
      "Single Tire", "Single Tandem", "Single Tridem", "User Defined"};
  return axleType >= 0 && axleType < AxleType::Count ? kNames[axleType] : "";
}

bool AxleOffersLoadPoint(int axleType, int code) {
  constexpr int kStandardAxle = 8;
  const int t = axleType == kStandardAxle ? static_cast<int>(AxleType::DualTire) : axleType;
  using A = AxleType;
  return !(t == A::Steer || t == A::SingleTire || ((t == A::DualTire || t == A::DualTandem) && code < 6) ||
           (t == A::DualTire && code > 8) || (t >= A::SingleTandem && code % 3 != 0) ||
           (t == A::SingleTandem && code < 6));
}

const char* TrafficTypeName(int trafficType) {
  static constexpr const char* kNames[] = {
      "Urban Interstate",  "Rural Interstate", "Urban Highway",      "Rural Highway",
      "Low Volume",        "Custom Traffic",   "Druvo WIM Average", "Druvo WIM Heavy",
      "MEPDG Default",     "",                 "",                   ""};
  return trafficType >= 0 && trafficType < static_cast<int>(std::size(kNames)) ? kNames[trafficType] : "";
}

int RoundToCount(double x) { return TruncToInt32(RoundTo(false, x, 0)); }
