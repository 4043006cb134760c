#pragma once
// What the Advanced load-spectrum page checks and derives from what is typed:
// the load levels at which neighbouring tires would overlap, the axle
// geometry limits, the axle counts of the spectrum cells and the WIM
// duration.

#include <array>
#include <string>

#include "app/LayrixDocData.h"
#include "inputs/SpectrumTypes.h"

// ---- Tire overlap

// The number of load levels an axle type carries before the contact circles
// of neighbouring tires overlap: floor(k x P x S^2 x pi / 8000), at most 45,
// with P the tire pressure (psi) and S the tire spacing of the dual types
// (k = 4, 8, 12) or the axle spacing of the single-tire tandem and tridem
// (k = 4, 6); Steer, Single Tire and User Defined have no limit (45). An
// input that is not a positive number gives 0.
int OverlapLevelCount(int axleType, double pressure, double tireSpacing, double axleSpacing);
// The same with the project's Pressure, xSpace and ySpace of the type.
int OverlapLevelCount(const LayrixDocData& d, int axleType);

// Whether the type carries all 45 levels without overlap.
bool IsFreeOfOverlap(const LayrixDocData& d, int axleType);

using LevelMask = std::array<std::array<bool, kLoadLevels>, AxleType::Count>;

struct OverlapResult {
  LevelMask enabled{};              // levelEnabled: false where the type's tires overlap
  int zeroedCounts = 0;             // counts that were above 0 and are now 0
  bool typesChanged[AxleType::Count] = {};
  std::string message;              // for the user, when counts were zeroed
  bool Changed() const { return zeroedCounts > 0; }
};

// The overlap rule on every spectrum the project keeps, whatever the page
// shows: for each type the levels from OverlapLevelCount on are disabled, and
// their counts set to 0 in each season's spectrum where the type is checked in
// that season (nSeasRange[0..4], m_SeasonAxleFlags) and in the all-year
// spectrum where it is checked there (nLoadRange, bAxle). The All Seasons sums
// are left to SpectrumTotals. When counts change, the project has changed and
// the user is told once which types lost axles: the caller marks the project
// modified and shows `message`.
OverlapResult ApplyOverlap(LayrixDocData& d);

// ---- Axle geometry (the geometry grid)

enum class GeometryRow : int { TirePressure = 0, TireSpacing = 1, AxleSpacing = 2 };

struct GeometryEntry {
  double value = 0;     // psi or inches, within the row's limits
  std::string message;  // why the value differs from the one typed
};

// Limits in psi and inches: tire pressure 25-250, wheel spacing 6-36, axle
// spacing 18-120. A value outside becomes the limit it passed; the message
// names it in the shown units ("Wheel spacing must be no greater than 36 in.").
GeometryEntry ValidateAxleGeometry(GeometryRow row, double value, bool si);

// ---- Spectrum cells and WIM duration

struct CountEntry {
  bool ok = false;
  int value = 0;
  std::string message;  // why the text was refused
};

// An axle count typed into a spectrum cell: a whole number, thousands commas
// and blanks allowed, a fraction rounded half up. A negative number, or one
// beyond 2,147,483,647, is refused with a message and changes nothing; so is
// a text with a comma that cannot separate thousands, with a message naming
// the cell as `cell` gives it (SpectrumCellName) and the text.
CountEntry ReadSpectrumCount(const std::string& text, const std::string& cell);

struct WimDurationEntry {
  bool ok = false;
  double days = 0;      // days + hours / 24, the hours to 2 decimals
  std::string message;  // why the duration was refused
};

// The WIM duration from its days and hours: days at least 0, hours from 0 to
// below 24.
WimDurationEntry ReadWimDuration(int days, double hours);
