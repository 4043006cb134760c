/*
 * Answers questions about axle types, grid codes and traffic types from constant tables indexed by
 * those values, so the entries must stay in the order of the indices. Each index is checked before
 * its table is read.
 */
#include "inputs/SpectrumTypes.h"

#include <vector>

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

int LoadPositionKind(int axleType, int code) {
  // Answered before the type is looked at, so code 6 gives kind 0 for every type and the tables
  // leave it out.
  if (code == kFirstWheelCode) return 0;
  struct KindEntry {
    int code, kind;
  };
  // A code without an entry gives -1: code 10 (row 3, column 1) is kind 3 on a Dual Tandem but -1
  // on a Single Tandem.
  static const std::vector<KindEntry> kTables[AxleType::Count] = {
      /* Dual Tire */ {{8, 0}, {7, 1}},
      /* Dual Tandem */ {{8, 0}, {7, 1}, {9, 2}, {11, 2}, {10, 3}, {12, 0}, {14, 0}, {13, 1}},
      /* Dual Tridem */
      {{8, 0}, {7, 1}, {9, 2}, {11, 2}, {10, 3}, {0, 4}, {2, 4}, {12, 4}, {14, 4}, {1, 5}, {13, 5}, {3, 2},
       {5, 2}, {4, 3}},
      /* Steer */ {},
      /* Single Tire */ {},
      /* Single Tandem */ {{9, 2}, {12, 0}},
      /* Single Tridem */ {{9, 2}, {3, 2}, {0, 4}, {12, 4}},
      /* User Defined */ {{9, 2}, {3, 2}, {0, 4}, {12, 4}},
  };
  constexpr int kStandardAxle = 8;
  // 8 equals AxleType::Count, so it must be mapped before the range check, which would refuse it.
  const int type = axleType == kStandardAxle ? static_cast<int>(AxleType::DualTire) : axleType;
  if (type < 0 || type >= AxleType::Count) return -1;
  for (const KindEntry& e : kTables[type])
    if (e.code == code) return e.kind;
  return -1;
}

bool AxleOffersLoadPoint(int axleType, int code) {
  // The two types are excluded by name because LoadPositionKind returns 0 for code 6 despite their
  // empty tables.
  return axleType != AxleType::Steer && axleType != AxleType::SingleTire && LoadPositionKind(axleType, code) >= 0;
}

const char* TrafficTypeName(int trafficType) {
  static constexpr const char* kNames[] = {
      "Urban Interstate",  "Rural Interstate", "Urban Highway",      "Rural Highway",
      "Low Volume",        "Custom Traffic",   "Druvo WIM Average", "Druvo WIM Heavy",
      "MEPDG Default",     "",                 "",                   ""};
  return trafficType >= 0 && trafficType < static_cast<int>(std::size(kNames)) ? kNames[trafficType] : "";
}

// Rounding comes first, since truncation alone would turn 2.6 into 2 instead of 3.
int RoundToCount(double x) { return TruncToInt32(RoundTo(false, x, 0)); }
