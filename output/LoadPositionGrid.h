#pragma once
// The plan view of the selected axle on the Basic output page, without its
// window: the grid of load positions laid over the drawing frame, the
// wheels drawn at its points, the area the pointer can pick from, the
// snapping of a pointer position to a grid point and the kind of load
// position that point is for the axle; and the output-point selector, whose
// cells choose each table row's depth location, response, direction and
// units.
//
// Grid points: three columns (0 and 2 the wheel lines of a dual pair, 1
// between the duals) and five rows (0, 2 and 4 axle lines, 1 and 3 between
// axles); code = row x 3 + column. Code 6 is the wheel of the first axle.
// The kind of load position each point is for an axle is LoadPositionKind
// (inputs/SpectrumTypes.h), which the traffic view reads as well.

#include <vector>

#include "app/LayrixDocData.h"
#include "inputs/SpectrumTypes.h"
#include "platform/DeviceContext.h"

// Axle types as the load lists hold them (8: the standard ESAL axle, drawn
// and classified as Dual Tire).
struct PlanAxle {
  enum : int {
    DualTire = 0, DualTandem = 1, DualTridem = 2, Steer = 3, SingleTire = 4,
    SingleTandem = 5, SingleTridem = 6, UserDefined = 7, Esal = 8
  };
};

struct LoadGrid {
  platform::Rect frame;
  int x[3] = {};
  int y[5] = {};
  int margin = 0;  // the frame's width / 5; also the wheels' radius
};
LoadGrid LayOutLoadGrid(const platform::Rect& frame);

// Snaps p to the nearest grid point below and left of it (points beyond the
// grid reach its last column and row): p becomes that grid point and `code`
// its code; returns its kind for the axle type, or -1 when the axle cannot
// be loaded there. A frame too small to hold a grid snaps nothing (-1, p and
// code unchanged).
int ClassifyLoadPoint(const LoadGrid& grid, int axleType, platform::Point& p, int& code);

// The Basic page's axle combo: entry `axle` of the selected-axle list, an
// axle of type `axleType`, becomes the project's selected load. The load
// position stays where it is when that axle can be loaded there, taking the
// kind of load position it is on that axle; otherwise it goes back to the
// first axle's wheel.
void ChooseSelectedAxle(LayrixDocData& d, const LoadGrid& grid, int axle, int axleType);

// The part of the frame the pointer picks load positions from (empty for
// axles with a single wheel).
platform::Rect LoadPointArea(const platform::Rect& frame, int axleType);

// The grid points the axle's wheels stand on, as (column, row).
std::vector<platform::Point> WheelGridPoints(int axleType);

// ---- The output-point selector: 5 columns (location, response, direction,
// and two of units) by 5 rows (table rows 0..3 and the week note).
struct SelectorColumn {
  enum : int { Location = 0, Response = 1, Direction = 2, Units = 3, Units2 = 4 };
};

// A click on the selector's cell (column, row) for table row `row` of a
// structure whose last layer is `lastLayer`; changes the project:
//   location: the row's depth location for its response moves one step
//     along top, middle, bottom, middle, top (`step` carries the direction
//     between clicks); the row of the last layer always takes the top;
//   response: the next response kind (normal stress, shear stress, strain,
//     deflection, principal stress, and round);
//   direction: the row's next direction for its response;
//   units: unless the row shows a strain, the project switches between
//     English and SI units.
// Returns true when the project changed.
bool ClickOutputPoint(LayrixDocData& d, int row, int column, int lastLayer, int& step);

// A row's digit (0..2) of a packed base-3 code for response kind `kind`.
int OutputPointDigit(int packed, int kind);

// Response kinds of an output point (nResponse).
struct ResponseKind {
  enum : int { NormalStress = 0, ShearStress = 1, Strain = 2, Deflection = 3, PrincipalStress = 4 };
};
// The direction subscript of a response kind's direction digit: "x", "y",
// "z"; "xy", "xz", "yz" for shear; "1", "2", "3" for principal stresses.
const char* DirectionLabel(int responseKind, int direction);
