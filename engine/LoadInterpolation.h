#pragma once
// Reference-load interpolation of a load-spectrum run: the engine runs at the
// three strain-estimation loads of an axle type, and every traffic item of
// that type takes its critical strains from the straight line through them,
// at its own wheel load. The line's slope is taken between the first and
// third reference loads and anchored at the second.

struct OutputWork;

// Axle types with strain-estimation loads (Dual Tire .. Single Tridem).
inline constexpr int kReferenceLoadTypes = 7;

// The engine's critical strains at the three reference loads of one axle
// type in one step (in./in., as the engine gives them).
struct ReferenceLoadStrains {
  double critH[3][4] = {};
  double critV[3][4] = {};
};

// Whether the items of axle entry `entry` in a step of season `season` take
// interpolated strains: the run interpolates and the spectrum marks the type
// present in that season (four or more loaded levels). Other items run the
// engine at their own load.
bool InterpolatesItem(const OutputWork& w, int season, int entry);

// The wheel load (lb) the item puts on the engine when it runs at its own
// load: the integer part of its axle load over the axle's wheels. The axle
// load m_nAxleLoad is already the whole axle's in kips (twice the level
// number), so it is taken at 1000 lb a kip: the load the design load list's
// contact radius stands for, the level number x 2000 lb over 2 x wheels per
// side, of the same kind as the reference loads. Taken at 2000 lb a kip it would
// place every item on the line at twice its load.
int ItemWheelLoad(const OutputWork& w, int item);

// Sets the engine's radius of every wheel to reference load k of `entry`.
void SetReferenceLoadRadius(OutputWork& w, int entry, int k);

// The critical strains of an item of wheel load `wheelLoad`: for each lift
// the horizontal strain and for each layer below the lifts the vertical
// strain, ((W - load2) slope + mu2) x 1e-6 with mu the reference strains in
// microstrain and slope = (mu3 - mu1) / (load3 - load1); every other entry 0.
// Every lift and every layer below them is interpolated, not one lift and
// the evaluation layer alone with the rest at 0: the damage reads the strain
// of every lift (each fatigue model at its own critical lift) and of every
// layer below, as after a run at the item's own load, and an entry left at 0
// would count as no damage there.
void SetInterpolatedStrains(OutputWork& w, int entry, const ReferenceLoadStrains& ref, int wheelLoad);
