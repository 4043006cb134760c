#pragma once
// The shapes every load-spectrum routine shares: axle types, load levels,
// seasons and a spectrum of axle counts.

#include <array>

// AxleType: the axle groups of a load spectrum.
struct AxleType {
  enum : int {
    DualTire = 0,
    DualTandem = 1,
    DualTridem = 2,
    Steer = 3,
    SingleTire = 4,
    SingleTandem = 5,
    SingleTridem = 6,
    UserDefined = 7,
    Count = 8
  };
};

// Load level l (0..44) stands for an axle load of 2 (l + 1) kips.
inline constexpr int kLoadLevels = 45;
// Seasons 0..4 (Fall, Winter, Early Spring, Late Spring, Summer); index 5 is
// "All Seasons" (the sum of the seasons, or the all-year values).
inline constexpr int kSeasons = 5;
inline constexpr int kAllSeasons = 5;

// Axle counts [axle type][load level].
using Spectrum = std::array<std::array<int, kLoadLevels>, AxleType::Count>;

// Wheels on one side of an axle group: Dual Tire 2, Dual Tandem 4, Dual
// Tridem 6, Steer 1, Single Tire 1, Single Tandem 2, Single Tridem 3; the
// User Defined type has none (it carries no load of its own and takes no part
// in the tallies and load lists). 0 for any other index.
int WheelsPerSide(int axleType);

// The names of the axle types ("Dual Tire" .. "User Defined"); empty for any
// other index.
const char* AxleTypeName(int axleType);

// The output's selected-axle point: a point of the plan view's grid of three
// columns (0 and 2 the wheel lines of a dual pair, 1 between the duals) and
// five rows (0, 2 and 4 axle lines, 1 and 3 between axles), code = row x 3 +
// column. Code 6 is the wheel of the first axle.
inline constexpr int kFirstWheelCode = 6;

// The kind of load position grid point `code` is for the axle type (-1 when
// the axle cannot be loaded there): 0 under a wheel of an inner axle, 1
// between its duals, 2 between axles in line with a wheel, 3 between axles
// and duals, 4 under a wheel of an outer tridem axle, 5 between its duals.
// The standard axle of an ESAL traffic (8) counts as a Dual Tire. The same
// code is another kind on another axle (code 12 is under the second axle of
// a tandem, under the outer axle of a tridem), so a point kept when the axle
// changes takes its kind again.
int LoadPositionKind(int axleType, int code);

// Whether the output may keep its selected-axle point `code` for axle group
// `axleType`: a point the axle has a kind for. A Steer axle (the custom
// truck's type) and a Single Tire offer no code at all, not even the first
// wheel's centre: with one wheel to load, the point is always brought back
// to that centre (code 6, sub-index 0, at 353, 103).
bool AxleOffersLoadPoint(int axleType, int code);

// The traffic types of SpecTrafficType 0..8 ("Urban Interstate" .. "MEPDG
// Default"); the three entries after them, and any other index, are empty.
const char* TrafficTypeName(int trafficType);
inline constexpr int kCustomTrafficType = 5;
inline constexpr int kRuralHighwayTrafficType = 3;
inline constexpr int kFirstTrtableTrafficType = 6;  // Druvo WIM Average, Heavy, MEPDG Default

// A computed axle count as the spectra keep it: rounded half away from zero
// and held within the int range (a count beyond it keeps the largest int,
// never wraps).
int RoundToCount(double x);
